#include "content/ChapterSelect.h"

#include <exception>
#include <string>

#include "content/Icons.h"
#include "content/Ingame.h"
#include "content/JsonExtension.h"
#include "content/MenuWidgets.h"
#include "content/UiNodes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/TravelerRefs.h"
#include "match/MissionController.h"
#include "match/MissionInfoLoad.h"
#include "menus/AnimatedButton.h"
#include "menus/AsyncLoad.h"
#include "menus/ChapterItem.h"
#include "menus/ConfirmInfoLoad.h"
#include "menus/HiddenStuffs.h"
#include "menus/LevelItem.h"
#include "menus/MenuRefs.h"
#include "menus/PopUpEvent.h"
#include "menus/RateUsController.h"
#include "menus/ScreenMask.h"
#include "menus/SelectChapterGridItemEvent.h"
#include "menus/SelectLevelGridItemEvent.h"
#include "menus/SettingEvent.h"
#include "menus/StarVoteEvent.h"
#include "menus/UIConfigManager.h"
#include "menus/UIScreen.h"
#include "menus/UIScreenManager.h"
#include "profile/Background.h"

namespace content {

using brawlix::UIScreen;
using engine::Color;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vec2;
namespace mc = menu_colors;

namespace {

// Card and button sizes, authored for the 1400 x 700 screen panel.
constexpr Vec2 kCard{520, 600};
constexpr float kCardSpacing = 90;
constexpr Vec2 kLevelView{1300, 560};
constexpr Vec2 kLevelButton{180, 160};

Color BackgroundColor(brawlix::Background b) {
  switch (b) {
    case brawlix::Background::City:
      return Color::Hex(0xe0734a);
    case brawlix::Background::Universe:
      return Color::Hex(0x4a3f9e);
    case brawlix::Background::Forest:
      return Color::Hex(0x3c8f5a);
  }
  return mc::kPanelLight;
}

RectTransform* Center(const std::string& name, engine::Transform* parent, Vec2 pos, Vec2 size) {
  return Node(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
}

// The lock over a card or button: a dark veil, the word and (for chapters) the price.
engine::GameObject* Locker(engine::Transform* parent, float radius, engine::Text** price) {
  RectTransform* lock = StretchNode("Locker", parent);
  FillRect(lock, Color(0.05f, 0.06f, 0.1f, 0.72f), radius);
  if (price) {
    AddLabel(Center("Locked", lock->transform(), {0, 40}, {400, 70}), "LOCKED", 48, mc::kMuted,
             TextAnchor::MiddleCenter, true);
    RectTransform* coin = Center("Coin", lock->transform(), {-90, -50}, {70, 70});
    FillRect(coin, mc::kGold)->SetIcon(CoinIcon(Color::Hex(0xffe08a)));
    *price = AddLabel(Center("Price", lock->transform(), {40, -50}, {220, 80}), "", 56, mc::kGold,
                      TextAnchor::MiddleLeft, true);
  } else {
    RectTransform* bar = Center("Shackle", lock->transform(), {0, 18}, {56, 50});
    FillRect(bar, Color(0, 0, 0, 0), 24)->SetOutline(9, mc::kMuted);
    bar->gameObject()->GetComponent<engine::Image>()->SetRaycastTarget(false);
    FillRect(Center("Body", lock->transform(), {0, -20}, {80, 60}), mc::kMuted, 10)->SetRaycastTarget(false);
  }
  return lock->gameObject();
}

engine::GameObject* BuildChapterCard(engine::Transform* parent) {
  RectTransform* card = Node("Chapter Card", parent, {0, 1}, {0, 1}, {0.5f, 0.5f}, {}, kCard);
  FillRect(card, mc::kPanelLight, 36)->SetOutline(5, Color::Hex(0x45527a));
  auto* item = card->gameObject()->AddComponent<brawlix::ChapterItem>();
  item->selfImg = card->gameObject()->GetComponent<engine::Image>();
  RectTransform* hid = StretchNode("Hider", card->transform());
  auto* hider = hid->gameObject()->AddComponent<brawlix::HiddenStuffs>();
  RectTransform* main = StretchNode("Main", hid->transform());
  RectTransform* bg = Node("Bg", main->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -24}, {-48, 340});
  FillRect(bg, mc::kPanel, 26)->SetRaycastTarget(false);
  item->bg = bg;
  item->textName = AddLabel(Node("Name", main->transform(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 150}, {-40, 80}), "", 50,
                            mc::kText, TextAnchor::MiddleCenter, true);
  RectTransform* star = Node("Star", main->transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {-70, 50}, {70, 70});
  FillRect(star, mc::kGold)->SetIcon(StarIcon);
  star->gameObject()->GetComponent<engine::Image>()->SetRaycastTarget(false);
  item->textStar = AddLabel(Node("Stars", main->transform(), {0.5f, 0}, {0.5f, 0}, {0, 0}, {-20, 50}, {220, 70}), "",
                            46, mc::kGold, TextAnchor::MiddleLeft, true);
  engine::Text* price = nullptr;
  engine::GameObject* locker = Locker(hid->transform(), 36, &price);
  item->textPrice = price;
  hider->list = {main->gameObject(), locker};
  item->hider = hider;
  return card->gameObject();
}

engine::GameObject* BuildComingSoon(engine::Transform* parent) {
  RectTransform* card = Node("Coming Soon", parent, {0, 1}, {0, 1}, {0.5f, 0.5f}, {}, kCard);
  FillRect(card, mc::kPanel, 36)->SetOutline(5, mc::kPanelLight);
  AddLabel(Center("Text", card->transform(), {0, 30}, {440, 120}), "More chapters", 50, mc::kText,
           TextAnchor::MiddleCenter, true);
  AddLabel(Center("Soon", card->transform(), {0, -60}, {440, 80}), "coming soon", 40, mc::kMuted,
           TextAnchor::MiddleCenter);
  return card->gameObject();
}

engine::GameObject* BuildLevelPage(engine::Transform* parent) {
  RectTransform* page = Node("Level Page", parent, {0, 1}, {0, 1}, {0.5f, 0.5f}, {}, kLevelView);
  auto* layout = page->gameObject()->AddComponent<engine::GridLayoutGroup>();
  layout->cellSize = kLevelButton;
  layout->spacing = {30, 30};
  layout->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  layout->constraintCount = 6;
  layout->padding.left = 40;
  layout->padding.top = 10;
  return page->gameObject();
}

engine::GameObject* BuildLevelButton(engine::Transform* parent) {
  RectTransform* root = Node("Level", parent, {0, 1}, {0, 1}, {0.5f, 0.5f}, {}, kLevelButton);
  engine::Image* img = FillRect(root, mc::kBlue, 28);
  img->SetOutline(4, Color::Hex(0x2a63c0));
  auto* item = root->gameObject()->AddComponent<brawlix::LevelItem>();
  item->image = img;
  RectTransform* hid = StretchNode("Hider", root->transform());
  auto* hider = hid->gameObject()->AddComponent<brawlix::HiddenStuffs>();
  RectTransform* text = StretchNode("Text", hid->transform());
  item->textLevel = AddLabel(Node("Number", text->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 14}, {0, -40}), "", 64,
                             mc::kText, TextAnchor::MiddleCenter, true);
  engine::GameObject* locker = Locker(hid->transform(), 28, nullptr);
  hider->list = {text->gameObject(), locker};
  item->hider = hider;
  for (int i = 0; i < 3; ++i) {
    RectTransform* s = Node("Star " + std::to_string(i), root->transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0},
                            {-44.0f + 44 * i, 8}, {40, 40});
    FillRect(s, mc::kGold)->SetIcon(StarIcon);
    s->gameObject()->GetComponent<engine::Image>()->SetRaycastTarget(false);
    item->starList.emplace_back(s->gameObject());
  }
  return root->gameObject();
}

// A paged view on the panel: the holder (tagged so its own background is no item), its clipped
// content and the content's grid.
template <typename Grid>
Grid* PagedView(RectTransform* panel, Vec2 pos, Vec2 viewSize, Vec2 cell, float spacing, float sidePad) {
  RectTransform* view = Center("View", panel->transform(), pos, viewSize);
  FillRect(view, Color(0, 0, 0, 0));
  view->gameObject()->SetTag("EventHolder");
  view->gameObject()->AddComponent<engine::RectMask2D>();
  // Stretched to the view's height: the grid's resize sets only the width.
  RectTransform* pages = Node("Pages", view->transform(), {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
  auto* layout = pages->gameObject()->AddComponent<engine::GridLayoutGroup>();
  layout->cellSize = cell;
  layout->spacing = {spacing, 0};
  layout->padding.left = sidePad;
  layout->padding.right = sidePad;
  layout->padding.top = (viewSize.y - cell.y) / 2;
  layout->constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
  layout->constraintCount = 1;
  layout->startAxis = engine::GridLayoutGroup::StartAxis::Vertical;
  auto* grid = view->gameObject()->AddComponent<Grid>();
  grid->horizontalGrid = pages;
  grid->horizontalGridProp = layout;
  return grid;
}

// The pop-up's play button: the level as the fight reads it, then scene flow with level -1 so the
// missions the pop-up set stay as they are.
void StartChosenLevel(std::shared_ptr<const brawlix::Chapter> chapter, int levelIndex) {
  if (!chapter) return;
  try {
    ChooseStoryLevel(chapter, levelIndex);
  } catch (const std::exception& e) {
    engine::Log::Warning("{}", e.what());
    return;
  }
  if (auto* a = brawlix::AsyncLoad::Instance()) a->LoadStoryMode(-1, chapter->id);
}

}  // namespace

void InstallChapterReader() {
  brawlix::SelectChapterGridItemEvent::chapterReader = [](const std::string& fileName, const std::string& path) {
    return JsonExtension::Load<brawlix::Chapter>(fileName, path);
  };
}

void BuildStoryScreens(engine::Transform* canvas, const StoryScreens& s, brawlix::MenuRefs* refs) {
  static const engine::Template& cardT = engine::Templates::Register("Chapter Card", BuildChapterCard);
  static const engine::Template& soonT = engine::Templates::Register("Chapter Coming Soon", BuildComingSoon);
  static const engine::Template& pageT = engine::Templates::Register("Level Page", BuildLevelPage);
  static const engine::Template& levelT = engine::Templates::Register("Level Button", BuildLevelButton);
  brawlix::ChapterItem::backgroundTints = {BackgroundColor(brawlix::Background::City),
                                           BackgroundColor(brawlix::Background::Universe),
                                           BackgroundColor(brawlix::Background::Forest)};
  auto* manager = brawlix::UIScreenManager::Instance();
  auto* travellerRefs = brawlix::TravelerRefs::Instance();

  // The mask sits between the chapter and level screens: a lifted card and the zoom cover the
  // chapter screen, and the level screen opens above them.
  RectTransform* maskRt = StretchNode("Screen Mask", canvas);
  engine::Image* maskImg = FillRect(maskRt, Color(0, 0, 0, 0.3f));
  maskImg->SetEnabled(false);
  maskRt->gameObject()->SetTag("EventHolder");
  auto* mask = maskRt->gameObject()->AddComponent<brawlix::ScreenMask>();
  mask->image = maskImg;
  if (s.level) maskRt->transform()->SetSiblingIndex(s.level->transform()->GetSiblingIndex());
  if (travellerRefs) travellerRefs->hidertonList.emplace_back(maskRt->gameObject());
  if (s.level) {
    engine::Ref<brawlix::ScreenMask> maskRef(mask);
    s.level->closedEvent += [maskRef] {
      if (maskRef) maskRef->DestroyTempBG();
    };
  }

  brawlix::SelectLevelGridItemEvent* levels = nullptr;
  if (RectTransform* panel = ScreenContent(s.level)) {
    auto* name = AddLabel(Node("Chapter Name", panel->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -14}, {-80, 90}), "",
                          56, mc::kGold, TextAnchor::MiddleCenter, true);
    levels = PagedView<brawlix::SelectLevelGridItemEvent>(panel, {0, -40}, kLevelView, kLevelView, 0, 0);
    levels->textChapterName = name;
    levels->subGridTemplate = &pageT;
    levels->levelTemplate = &levelT;
    levels->postEventID = brawlix::EventID::None;
    levels->ComputePageWidth();
  }

  if (RectTransform* panel = ScreenContent(s.chapter)) {
    const float side = (1400 - kCard.x) / 2;
    auto* chapters =
        PagedView<brawlix::SelectChapterGridItemEvent>(panel, {0, 0}, {1400, 680}, kCard, kCardSpacing, side);
    chapters->chapterTemplate = &cardT;
    chapters->comingSoonTemplate = &soonT;
    chapters->wipingType = brawlix::WipeListGridItemEvent::Constrain::Unconstrained;
    chapters->mask = mask;
    chapters->levelGridEvent = levels;
    chapters->postEventID = brawlix::EventID::ChapterTabChanged;
    chapters->ComputePageWidth();
    if (manager) manager->eventHolderList.emplace_back(chapters);
  }

  // The mission pop-up: the level's name, its three missions with the stars already won, and the
  // button that starts it. The menu has its own mission controller for the pop-up to fill.
  if (RectTransform* card = ScreenContent(s.mission)) {
    engine::GameObject::Create("Missions")->AddComponent<brawlix::MissionController>();
    auto* info = card->gameObject()->AddComponent<brawlix::MissionInfoLoad>();
    info->missionPopUp = s.mission;
    if (engine::Transform* title = card->transform()->Find("Title"))
      info->textLevelName = title->gameObject()->GetComponentInChildren<engine::Text>(true);
    RectTransform* list = Center("Missions", card->transform(), {0, 40}, {860, 270});
    for (int i = 0; i < 3; ++i) {
      RectTransform* row = Node("Mission " + std::to_string(i), list->transform(), {0, 1}, {1, 1}, {0.5f, 1},
                                {0, -90.0f * static_cast<float>(i)}, {0, 84});
      RectTransform* star = Node("Star", row->transform(), {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {40, 0}, {72, 72});
      FillRect(star, mc::kPanelLight)->SetIcon(StarIcon);
      RectTransform* fill = StretchNode("Fill", star->transform(), 5);
      FillRect(fill, mc::kGold)->SetIcon(StarIcon);
      info->starList.emplace_back(fill->gameObject());
      RectTransform* text = Node("Text", row->transform(), {0, 0}, {1, 1}, {0, 0.5f}, {100, 0}, {-110, 0});
      info->textMissions.emplace_back(AddLabel(text, "", 40, mc::kText, TextAnchor::MiddleLeft, true));
    }
    ButtonLook play;
    play.color = mc::kOrange;
    play.label = "Fight!";
    play.labelSize = 52;
    play.icon = SwordsIcon;
    brawlix::AnimatedButton* start = MakeButton("Play", card->transform(), {0.5f, 0}, {240, 90}, {360, 120}, play);
    engine::Ref<brawlix::MissionInfoLoad> infoRef(info);
    start->clickEvent += [infoRef] {
      if (infoRef) infoRef->StartStoryMode();
    };
    brawlix::MissionInfoLoad::startStoryLevel = StartChosenLevel;
    if (engine::Transform* close = card->transform()->Find("Close"))
      if (auto* c = RectTransform::Of(close->gameObject())) c->SetAnchoredPosition({-240, 90});
    if (refs) refs->startStoryBtn = start;
    if (levels)
      levels->missionInfoLoad = [infoRef](const brawlix::MissionLoad& load) {
        if (!infoRef) return;
        infoRef->Load(load.chapter, load.levelIndex, load.bestStars, load.levelName, load.background, load.mission2,
                      load.mission3Type, load.mission3);
        if (auto* p = brawlix::PopUpEvent::Instance(); p && infoRef->missionPopUp)
          p->OnOpenClick(infoRef->missionPopUp.Get());
      };
  }

  // The confirmation pop-up: the message and the two answers, above every screen that asks.
  if (s.confirm) s.confirm->transform()->SetAsLastSibling();
  if (RectTransform* card = ScreenContent(s.confirm)) {
    auto* confirm = card->gameObject()->AddComponent<brawlix::ConfirmInfoLoad>();
    confirm->confirmPopUp = s.confirm;
    confirm->message = AddLabel(Center("Message", card->transform(), {0, 40}, {860, 260}), "", 50, mc::kText,
                                TextAnchor::MiddleCenter, true);
    if (engine::Transform* close = card->transform()->Find("Close")) close->gameObject()->SetActive(false);
    for (int i = 0; i < 2; ++i) {
      RectTransform* b = Node(i == 0 ? "Yes" : "No", card->transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f},
                              {i == 0 ? 190.0f : -190.0f, 100}, {320, 120});
      FillRect(b, i == 0 ? mc::kGreen : mc::kRed, 36);
      b->gameObject()->SetTag(i == 0 ? "FirstItem" : "SecondItem");
      auto* label = AddLabel(StretchNode("Label", b->transform()), i == 0 ? "Yes" : "No", 46, mc::kText,
                             TextAnchor::MiddleCenter, true);
      label->SetRaycastTarget(false);
    }
    if (travellerRefs) travellerRefs->hidertonList.emplace_back(card->gameObject());
  }
}

void BuildSettingsPanel(UIScreen* setting) {
  RectTransform* card = ScreenContent(setting);
  if (!card) return;
  card->SetSizeDelta({960, 820});
  if (engine::Transform* close = card->transform()->Find("Close"))
    if (auto* c = RectTransform::Of(close->gameObject())) c->SetAnchoredPosition({0, 70});
  auto* panel = card->gameObject()->AddComponent<brawlix::SettingEvent>();
  RectTransform* rows = Node("Rows", card->transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -140}, {800, 520});
  static const char* kNames[] = {"Sound", "Music", "Vibration", "Joystick on the right"};
  for (int i = 0; i < 4; ++i) {
    RectTransform* row =
        Node(std::string("Row ") + kNames[i], rows->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -104.0f * i}, {0, 96});
    AddLabel(Node("Label", row->transform(), {0, 0}, {1, 1}, {0, 0.5f}, {20, 0}, {-240, 0}), kNames[i], 44, mc::kText,
             TextAnchor::MiddleLeft, true);
    RectTransform* track = Node("Switch", row->transform(), {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-10, 0}, {170, 80});
    FillRect(track, mc::kGreen, 40)->SetRaycastTarget(false);
    // First child: the shade shown while the switch is off.
    FillRect(StretchNode("Off", track->transform()), Color::Hex(0x4b5675), 40)->SetRaycastTarget(false);
    RectTransform* knob = Node("Knob", track->transform(), {1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {}, {76, 76});
    FillRect(knob, mc::kText)->SetShape(engine::Image::Shape::Ellipse);
    knob->SetPivot({0.5f, 0.5f});
    knob->gameObject()->SetTag("FirstItem");
    panel->rectBtnList.emplace_back(knob);
  }
  // Knobs sit at their track's ends: the pivot and offset keep them inside.
  panel->anchorLeft = {0.25f, 0.5f};
  panel->anchorRight = {0.75f, 0.5f};
  panel->indexPrefix = 0;
  RectTransform* bloodRow = Node("Row Blood", rows->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -416}, {0, 96});
  AddLabel(Node("Label", bloodRow->transform(), {0, 0}, {1, 1}, {0, 0.5f}, {20, 0}, {-240, 0}), "Blood colour", 44,
           mc::kText, TextAnchor::MiddleLeft, true);
  RectTransform* swatch = Node("Swatch", bloodRow->transform(), {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-10, 0}, {170, 80});
  FillRect(swatch, mc::kRed, 40)->SetRaycastTarget(false);
  RectTransform* btn = StretchNode("Blood", swatch->transform());
  FillRect(btn, Color(0, 0, 0, 0), 40);
  btn->gameObject()->SetTag("SecondItem");
  // First child: the "off" mark shown while blood is switched off.
  AddLabel(StretchNode("Off", btn->transform()), "OFF", 40, mc::kText, TextAnchor::MiddleCenter, true)
      ->SetRaycastTarget(false);
  panel->btnBlood = btn;
  panel->panelColor = mc::kPanelLight;
  // The fight's blood colours, in the same order (0 switches blood off).
  panel->bloodColors = {Color::Clear(), Color::Hex(0xc8102e), Color::Hex(0x5fd33a), Color::Hex(0x2f7dff),
                        Color::Hex(0x1a1a1a)};
  panel->Init();
}

UIScreen* BuildRateUs(engine::Transform* canvas) {
  UIScreen* rate = PlainPopUp("Rate Us", canvas, "Enjoying the fights?", brawlix::MenuScreenName::NotInMenu);
  rate->OnGameStart();
  RectTransform* card = ScreenContent(rate);
  auto* holder = canvas->gameObject();
  auto* controller = holder->AddComponent<brawlix::RateUsController>();
  controller->rateUs = rate;
  auto* config = holder->AddComponent<brawlix::UIConfigManager>();
  config->mainPaneRateUs = card;
  card->SetSizeDelta({790, 675});
  RectTransform* row = Center("Stars", card->transform(), {0, 60}, {600, 110});
  auto* stars = row->gameObject()->AddComponent<brawlix::StarVoteEvent>();
  stars->rateUs = rate;
  for (int i = 0; i < 5; ++i) {
    RectTransform* star = Node("Star " + std::to_string(i), row->transform(), {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f},
                               {60.0f + 120 * i, 0}, {104, 104});
    FillRect(star, mc::kPanelLight)->SetIcon(StarIcon);
    FillRect(StretchNode("Fill", star->transform(), 6), mc::kGold)->SetIcon(StarIcon);
    star->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>()->SetRaycastTarget(false);
  }
  RectTransform* prize = Center("Prize", card->transform(), {0, -60}, {500, 70});
  AddLabel(prize, "+500 gold for your rating", 40, mc::kGold, TextAnchor::MiddleCenter, true);
  prize->gameObject()->SetActive(false);
  config->rateUsPrize = prize->gameObject();
  ButtonLook look;
  look.color = mc::kGreen;
  look.label = "Rate";
  brawlix::AnimatedButton* rateBtn = MakeButton("Rate", card->transform(), {0.5f, 0}, {220, 90}, {320, 110}, look);
  engine::Ref<brawlix::RateUsController> ctrl(controller);
  engine::Ref<UIScreen> rateRef(rate);
  rateBtn->clickEvent += [ctrl, rateRef] {
    if (ctrl) ctrl->Rate();
    if (auto* p = brawlix::PopUpEvent::Instance(); p && rateRef) p->OnExitClick(rateRef.Get());
  };
  if (engine::Transform* close = card->transform()->Find("Close"))
    if (auto* c = RectTransform::Of(close->gameObject())) c->SetAnchoredPosition({-220, 90});
  return rate;
}

}  // namespace content
