/*
 * Builds the story part of the menu in code: paged chapter cards, paged level buttons, the mission
 * and confirmation pop-ups, the settings rows and the rating pop-up. Item builders are registered
 * once as named templates, and the paged grids receive pointers to them. A chosen level reaches
 * the mission pop-up through the level grid's missionInfoLoad callback, and the pop-up's play
 * button leads to StartChosenLevel, which prepares the fight and asks for the scene.
 * BuildStoryScreens makes the level grid first, because the chapter grid and the mission pop-up
 * are both wired to it. Settings panels need their rows in place before Init runs, and click
 * handlers hold a Ref that they test before use.
 */
#include "content/ChapterSelect.h"

#include <exception>
#include <string>

#include "content/Backdrops.h"
#include "content/Icons.h"
#include "content/Ingame.h"
#include "content/JsonExtension.h"
#include "content/MenuWidgets.h"
#include "content/UiNodes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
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
#include "menus/UIArrow.h"
#include "menus/UIConfigManager.h"
#include "menus/UIDotTab.h"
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
// Serves both as the visible window of the level screen and as the size of one level page, so
// exactly one page fills the window. Changing it moves the page step as well as the clipping.
constexpr Vec2 kLevelView{1300, 560};
constexpr Vec2 kLevelButton{170, 150};
constexpr float kLevelSpacing = 30;
constexpr int kLevelColumns = 6;
// Page arrows stand beside the panel, on the screen's backdrop.
constexpr float kArrowX = 775;
// Shared by the dot template and by UIDotTab's originalColor. The two must agree, or a dot would
// change shade once its page had been shown and left.
constexpr Color kDotColor = Color::Hex(0x4b5675);

// The return after the switch covers a value outside the three enumerators, so an odd number cast
// to Background still gets a neutral panel colour.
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

// Anchors and pivot are all at the middle, so `pos` is the distance from the parent's centre to
// the node's own centre, whatever the parent's size.
RectTransform* Center(const std::string& name, engine::Transform* parent, Vec2 pos, Vec2 size) {
  return Node(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
}

// The lock over a card or button: a dark veil, the shackle or the word, and the price. On a card
// it covers the picture, clear of the chapter's name below it.
engine::GameObject* Locker(engine::Transform* parent, float radius, bool card, engine::Text** price) {
  // Stretched over the parent, so the veil takes the size of whatever it locks. The price label is
  // handed back through `price`, still empty, because a level's price is a constant while a
  // chapter's differs from card to card.
  RectTransform* lock = StretchNode("Locker", parent);
  // The veil takes the tap of a locked item: it offers the item for gold.
  FillRect(lock, Color(0.05f, 0.06f, 0.1f, 0.72f), radius);
  // On a card the picture spans y -64 to 276 from the centre, so the word at 160 and the price at
  // 60 both lie over it. On a button the shackle fills the upper half and the price goes to -36.
  const float priceY = card ? 60 : -36;
  const float coinSide = card ? 70 : 38;
  if (card) {
    AddLabel(Center("Locked", lock->transform(), {0, 160}, {400, 70}), "LOCKED", 48, mc::kMuted,
             TextAnchor::MiddleCenter, true);
  } else {
    // The shackle is a transparent box with only an outline. It spans y 14 to 54 and the body -17
    // to 29, so the body has to be added after it to cover the lower end of the loop.
    RectTransform* bar = Center("Shackle", lock->transform(), {0, 34}, {44, 40});
    FillRect(bar, Color(0, 0, 0, 0), 20)->SetOutline(8, mc::kMuted);
    // The parts drawn on the veil give up their raycasts so that a tap on them still lands on the
    // veil.
    bar->gameObject()->GetComponent<engine::Image>()->SetRaycastTarget(false);
    FillRect(Center("Body", lock->transform(), {0, 6}, {64, 46}), mc::kMuted, 8)->SetRaycastTarget(false);
  }
  RectTransform* coin = Center("Coin", lock->transform(), {card ? -100.0f : -42.0f, priceY}, {coinSide, coinSide});
  FillRect(coin, mc::kGold)->SetIcon(CoinIcon(Color::Hex(0xffe08a)));
  coin->gameObject()->GetComponent<engine::Image>()->SetRaycastTarget(false);
  *price = AddLabel(Center("Price", lock->transform(), {card ? 55.0f : 30.0f, priceY}, {card ? 220.0f : 100.0f, 60}),
                    "", card ? 56 : 34, mc::kGold, TextAnchor::MiddleLeft, true);
  return lock->gameObject();
}

// Template for one chapter. Name, star count and price start empty, and the references stored on
// ChapterItem are what it has to fill them in for a particular chapter.
engine::GameObject* BuildChapterCard(engine::Transform* parent) {
  RectTransform* card = Node("Chapter Card", parent, {0, 1}, {0, 1}, {0.5f, 0.5f}, {}, kCard);
  FillRect(card, mc::kPanelLight, 36)->SetOutline(5, Color::Hex(0x45527a));
  auto* item = card->gameObject()->AddComponent<brawlix::ChapterItem>();
  item->selfImg = card->gameObject()->GetComponent<engine::Image>();
  // A tap on the card the tutorial lifts opens its levels.
  card->gameObject()->SetTag("FirstItem");
  // The hider holds two alternatives as siblings, the normal contents and the locker. The card's
  // own background and outline stay outside it, so they are there in both states.
  RectTransform* hid = StretchNode("Hider", card->transform());
  auto* hider = hid->gameObject()->AddComponent<brawlix::HiddenStuffs>();
  RectTransform* main = StretchNode("Main", hid->transform());
  // Anchored to both top corners, so -48 is taken off the card's width: 520 - 48 = 472 wide, 340
  // high, starting 24 below the top edge. Its lower edge is 236 above the card's bottom, just over
  // the name line, which ends at 230.
  RectTransform* bg = Node("Bg", main->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -24}, {-48, 340});
  FillRect(bg, mc::kPanel, 26)->SetRaycastTarget(false);
  item->bg = bg;
  // Room to spare on its line: small screens round the letters up.
  item->textName = AddLabel(Node("Name", main->transform(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 150}, {-30, 80}), "", 44,
                            mc::kText, TextAnchor::MiddleCenter, true);
  RectTransform* star = Node("Star", main->transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {-70, 50}, {70, 70});
  FillRect(star, mc::kGold)->SetIcon(StarIcon);
  star->gameObject()->GetComponent<engine::Image>()->SetRaycastTarget(false);
  item->textStar = AddLabel(Node("Stars", main->transform(), {0.5f, 0}, {0.5f, 0}, {0, 0}, {-20, 50}, {220, 70}), "",
                            46, mc::kGold, TextAnchor::MiddleLeft, true);
  engine::Text* price = nullptr;
  engine::GameObject* locker = Locker(hid->transform(), 36, true, &price);
  item->textPrice = price;
  // The order counts: contents first, locker second, the same as on a level button, since both use
  // the same HiddenStuffs component.
  hider->list = {main->gameObject(), locker};
  item->hider = hider;
  return card->gameObject();
}

// Same size and anchors as a chapter card, so it fits a cell of the same grid. It carries no
// ChapterItem, which leaves it a plain picture with no chapter behind it.
engine::GameObject* BuildComingSoon(engine::Transform* parent) {
  RectTransform* card = Node("Coming Soon", parent, {0, 1}, {0, 1}, {0.5f, 0.5f}, {}, kCard);
  FillRect(card, mc::kPanel, 36)->SetOutline(5, mc::kPanelLight);
  AddLabel(Center("Text", card->transform(), {0, 30}, {440, 120}), "More chapters", 50, mc::kText,
           TextAnchor::MiddleCenter, true);
  AddLabel(Center("Soon", card->transform(), {0, -60}, {440, 80}), "coming soon", 40, mc::kMuted,
           TextAnchor::MiddleCenter);
  return card->gameObject();
}

// An empty grid the size of the level view. The buttons come from a separate template that the
// level grid is given together with this one.
engine::GameObject* BuildLevelPage(engine::Transform* parent) {
  RectTransform* page = Node("Level Page", parent, {0, 1}, {0, 1}, {0.5f, 0.5f}, {}, kLevelView);
  auto* layout = page->gameObject()->AddComponent<engine::GridLayoutGroup>();
  // Six buttons of 170 and five gaps of 30 take 1170 of the 1300 width, which leaves a left
  // padding of 65. The sum below uses the same constants, so a new button size or column count
  // stays centred.
  layout->cellSize = kLevelButton;
  layout->spacing = {kLevelSpacing, 24};
  layout->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  layout->constraintCount = kLevelColumns;
  // Centred across the page.
  layout->padding.left = (kLevelView.x - kLevelColumns * kLevelButton.x - (kLevelColumns - 1) * kLevelSpacing) / 2;
  // Three rows need 6 + 3 * 150 + 2 * 24 = 504 of the 560 height. A fourth would need 678 and be
  // cut off by the view's mask, so a page holds at most 18 levels.
  layout->padding.top = 6;
  return page->gameObject();
}

// Template for one level. The number and the locker are the hider's two alternatives, while the
// stars hang directly under the root, outside the hider, and LevelItem reaches them through
// starList.
engine::GameObject* BuildLevelButton(engine::Transform* parent) {
  RectTransform* root = Node("Level", parent, {0, 1}, {0, 1}, {0.5f, 0.5f}, {}, kLevelButton);
  engine::Image* img = FillRect(root, mc::kBlue, 28);
  img->SetOutline(4, Color::Hex(0x2a63c0));
  auto* item = root->gameObject()->AddComponent<brawlix::LevelItem>();
  item->image = img;
  RectTransform* hid = StretchNode("Hider", root->transform());
  auto* hider = hid->gameObject()->AddComponent<brawlix::HiddenStuffs>();
  RectTransform* text = StretchNode("Text", hid->transform());
  // Stretched over the button but 40 shorter and moved up by 14, so the number's box runs from 34
  // to 144 above the bottom edge and its centre clears the stars below.
  item->textLevel = AddLabel(Node("Number", text->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 14}, {0, -40}), "", 64,
                             mc::kText, TextAnchor::MiddleCenter, true);
  engine::Text* price = nullptr;
  engine::GameObject* locker = Locker(hid->transform(), 28, false, &price);
  // Level prices are all alike, so the text can be set in the template. A chapter card leaves its
  // price empty here.
  price->SetText(std::to_string(brawlix::LevelItem::LEVEL_PRICE));
  hider->list = {text->gameObject(), locker};
  item->hider = hider;
  // The star centres fall at -44, 0 and 44. With a width of 40 that leaves gaps of 4, and starList
  // keeps them from left to right.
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
  // The nesting is view, then pages: the view stays put and clips, and the pages node inside it is
  // the part that grows sideways. The grid component sits on the view and is given the pages node
  // and its layout. The caller still has to set the templates and postEventID.
  RectTransform* view = Center("View", panel->transform(), pos, viewSize);
  FillRect(view, Color(0, 0, 0, 0));
  view->gameObject()->SetTag("EventHolder");
  view->gameObject()->AddComponent<engine::RectMask2D>();
  // Stretched to the view's height: the grid's resize sets only the width.
  RectTransform* pages = Node("Pages", view->transform(), {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
  auto* layout = pages->gameObject()->AddComponent<engine::GridLayoutGroup>();
  layout->cellSize = cell;
  layout->spacing = {spacing, 0};
  // Equal padding at both ends lets the first and the last cell stand in the middle of the view.
  // Chapters pass 440 for this; level pages are as wide as the view and pass 0.
  layout->padding.left = sidePad;
  layout->padding.right = sidePad;
  // Centres the single row vertically: (680 - 600) / 2 = 40 for chapter cards, 0 for level pages.
  layout->padding.top = (viewSize.y - cell.y) / 2;
  layout->constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
  layout->constraintCount = 1;
  layout->startAxis = engine::GridLayoutGroup::StartAxis::Vertical;
  auto* grid = view->gameObject()->AddComponent<Grid>();
  grid->horizontalGrid = pages;
  grid->horizontalGridProp = layout;
  return grid;
}

// A chevron pointing right, or left when mirrored.
engine::Image::IconDrawer ChevronIcon(bool right) {
  // `right` is captured by value, since the drawer runs long after this call has returned. In a
  // 100 x 100 rectangle the right chevron goes through (-14, 26), (14, 0) and (-14, -26) from the
  // centre; s = -1 flips only the x values.
  return [right](engine::DrawList& dl, engine::Rect r, Color c) {
    const float s = right ? 1.0f : -1.0f;
    const Vec2 m = r.center();
    const Vec2 pts[3] = {m + Vec2{-0.14f * s * r.width, 0.26f * r.height}, m + Vec2{0.14f * s * r.width, 0},
                         m + Vec2{-0.14f * s * r.width, -0.26f * r.height}};
    dl.Polyline(pts, r.width * 0.12f, c);
  };
}

engine::GameObject* BuildPageDot(engine::Transform* parent) {
  RectTransform* dot = Node("Dot", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {28, 28});
  // Made in the colour of a page not shown; the dot tab whitens the one that is.
  FillRect(dot, kDotColor)->SetShape(engine::Image::Shape::Ellipse);
  dot->gameObject()->GetComponent<engine::Image>()->SetRaycastTarget(false);
  return dot->gameObject();
}

// The arrows beside a paged view and the row of dots under it, all listening for its page posts.
void PageControls(RectTransform* panel, brawlix::WipeListGridItemEvent* grid, float dotsY) {
  // A function-local static, so the template is registered on the first call and the second paged
  // view reuses it. Callers must have set the grid's postEventID before this, because the arrows
  // and the dots read it here.
  static const engine::Template& dotT = engine::Templates::Register("Page Dot", BuildPageDot);
  for (auto d : {brawlix::HorizontalDirection::Left, brawlix::HorizontalDirection::Right}) {
    const bool right = d == brawlix::HorizontalDirection::Right;
    ButtonLook look;
    look.color = mc::kPanelLight;
    look.icon = ChevronIcon(right);
    look.radius = 55;
    look.iconScale = 0.8f;
    // At 775 with a width of 110 the button starts 720 from the centre, 20 outside the 1400 wide
    // panel's edge.
    brawlix::AnimatedButton* b = MakeButton(right ? "Next Page" : "Previous Page", panel->transform(), {0.5f, 0.5f},
                                            {right ? kArrowX : -kArrowX, 0}, {110, 110}, look);
    b->soundType = brawlix::ClickSoundType::None;  // the page move plays the swipe
    auto* arrow = b->gameObject()->AddComponent<brawlix::UIArrow>();
    arrow->direction = d;
    arrow->registeredEvent = grid->postEventID;
    arrow->targetGridItemEvent = grid;
    arrow->targetDisplay = b->gameObject();
    arrow->eventImg = b->gameObject()->GetComponent<engine::Image>();
    // The handler keeps a Ref and tests it instead of holding the raw pointer, so a click after
    // the arrow is gone does nothing.
    engine::Ref<brawlix::UIArrow> ref(arrow);
    b->clickEvent += [ref] {
      if (ref) ref->ChangePage();
    };
  }
  RectTransform* dots =
      Node("Dots", panel->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, dotsY}, {600, 30});
  auto* row = dots->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
  row->spacing = 22;
  row->childAlignment = TextAnchor::MiddleCenter;
  auto* tab = dots->gameObject()->AddComponent<brawlix::UIDotTab>();
  tab->registeredEvent = grid->postEventID;
  tab->targetGridItemEvent = grid;
  tab->dotTemplate = &dotT;
  tab->originalColor = kDotColor;
}

// The pop-up's play button: the level as the fight reads it, then scene flow with level -1 so the
// missions the pop-up set stay as they are.
void StartChosenLevel(std::shared_ptr<const brawlix::Chapter> chapter, int levelIndex) {
  // Choosing the level comes before loading the scene, and a failure stops in between: the
  // exception's text is logged and the menu stays where it is rather than opening a fight without
  // its level.
  if (!chapter) return;
  try {
    ChooseStoryLevel(chapter, levelIndex);
  } catch (const std::exception& e) {
    engine::Log::Warning("{}", e.what());
    return;
  }
  // The chapter is still needed here for its id, which tells the loader which chapter the fight
  // belongs to.
  if (auto* a = brawlix::AsyncLoad::Instance()) a->LoadStoryMode(-1, chapter->id);
}

}  // namespace

// Sets a static hook, so one call serves each chapter grid made afterwards. It has to be in place
// before a grid first asks for a chapter.
void InstallChapterReader() {
  brawlix::SelectChapterGridItemEvent::chapterReader = [](const std::string& fileName, const std::string& path) {
    return JsonExtension::Load<brawlix::Chapter>(fileName, path);
  };
}

// Wires the screens in dependency order: mask, level grid, chapter grid, mission pop-up,
// confirmation. A screen without a content panel is skipped, and what would have linked to it is
// left null or unset. The templates are statics, so building the menu again registers nothing
// twice.
void BuildStoryScreens(engine::Transform* canvas, const StoryScreens& s, brawlix::MenuRefs* refs) {
  static const engine::Template& cardT = engine::Templates::Register("Chapter Card", BuildChapterCard);
  static const engine::Template& soonT = engine::Templates::Register("Chapter Coming Soon", BuildComingSoon);
  static const engine::Template& pageT = engine::Templates::Register("Level Page", BuildLevelPage);
  static const engine::Template& levelT = engine::Templates::Register("Level Button", BuildLevelButton);
  // This list and the tints after it both run City, Universe, Forest. They are static and replaced
  // whole on each build, and a new background needs an entry in the same place in both.
  brawlix::ChapterItem::backgroundPictures = {BackdropPicture(brawlix::Background::City),
                                              BackdropPicture(brawlix::Background::Universe),
                                              BackdropPicture(brawlix::Background::Forest)};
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
  // The mask was added as the canvas's last child. Taking the level screen's index pushes that
  // screen one place on: with the level screen at 3, the mask becomes 3 and the level screen 4, so
  // it draws just above the mask.
  if (s.level) maskRt->transform()->SetSiblingIndex(s.level->transform()->GetSiblingIndex());
  if (travellerRefs) travellerRefs->hidertonList.emplace_back(maskRt->gameObject());
  if (s.level) {
    // Closing the level screen also removes the temporary background held by the mask, which would
    // otherwise stay over the chapter screen.
    engine::Ref<brawlix::ScreenMask> maskRef(mask);
    s.level->closedEvent += [maskRef] {
      if (maskRef) maskRef->DestroyTempBG();
    };
  }

  brawlix::SelectLevelGridItemEvent* levels = nullptr;
  if (RectTransform* panel = ScreenContent(s.level)) {
    auto* name = AddLabel(Node("Chapter Name", panel->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -14}, {-80, 90}), "",
                          56, mc::kGold, TextAnchor::MiddleCenter, true);
    // Cell and view have the same size and there is no spacing, so a swipe moves by exactly one
    // view width. The view's top edge is at 240, just under the chapter name, which ends at 246.
    levels = PagedView<brawlix::SelectLevelGridItemEvent>(panel, {0, -40}, kLevelView, kLevelView, 0, 0);
    levels->textChapterName = name;
    levels->subGridTemplate = &pageT;
    levels->levelTemplate = &levelT;
    // Set before PageControls, which copies the event into the arrows and the dots. Each grid has
    // its own event, so the level arrows don't react to chapter pages.
    levels->postEventID = brawlix::EventID::LevelTabChanged;
    levels->ComputePageWidth();
    // The third row of buttons ends at 240 - 504 = -264, so the dots at -312 lie clear below it
    // although they are still inside the view's area.
    PageControls(panel, levels, -312);
  }

  if (RectTransform* panel = ScreenContent(s.chapter)) {
    // (1400 - 520) / 2 = 440 puts the first card in the middle. The next card's centre is 520 + 90
    // = 610 further on, so its near edge is 350 from the middle and part of it shows as a hint to
    // swipe.
    const float side = (1400 - kCard.x) / 2;
    auto* chapters =
        PagedView<brawlix::SelectChapterGridItemEvent>(panel, {0, 0}, {1400, 680}, kCard, kCardSpacing, side);
    chapters->chapterTemplate = &cardT;
    chapters->comingSoonTemplate = &soonT;
    chapters->wipingType = brawlix::WipeListGridItemEvent::Constrain::FixedPageWipe;
    chapters->mask = mask;
    // Null when the level screen has no content panel, since `levels` is set only in the block
    // above.
    chapters->levelGridEvent = levels;
    chapters->postEventID = brawlix::EventID::ChapterTabChanged;
    chapters->ComputePageWidth();
    PageControls(panel, chapters, -322);
    if (manager) manager->eventHolderList.emplace_back(chapters);
  }

  // The mission pop-up: the level's name, its three missions with the stars already won, and the
  // button that starts it. The menu has its own mission controller for the pop-up to fill.
  if (RectTransform* card = ScreenContent(s.mission)) {
    engine::GameObject::Create("Missions")->AddComponent<brawlix::MissionController>();
    auto* info = card->gameObject()->AddComponent<brawlix::MissionInfoLoad>();
    info->missionPopUp = s.mission;
    // Wide enough for the longest chapter name and its level number on one line.
    card->SetSizeDelta({1180, 640});
    if (engine::Transform* title = card->transform()->Find("Title"))
      info->textLevelName = title->gameObject()->GetComponentInChildren<engine::Text>(true);
    // The title is looked up by name and may be missing, in which case textLevelName stays unset
    // and this test skips the font size.
    if (info->textLevelName) info->textLevelName->SetFontSize(54);
    RectTransform* list = Center("Missions", card->transform(), {0, 0}, {900, 270});
    for (int i = 0; i < 3; ++i) {
      RectTransform* row = Node("Mission " + std::to_string(i), list->transform(), {0, 1}, {1, 1}, {0.5f, 1},
                                {0, -90.0f * static_cast<float>(i)}, {0, 84});
      RectTransform* star = Node("Star", row->transform(), {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {40, 0}, {72, 72});
      FillRect(star, mc::kPanelLight)->SetIcon(StarIcon);
      // The gold star lies inset by 5 over a grey one, and starList gets only the gold one. Hiding
      // an entry therefore leaves the grey star standing for a mission not yet won.
      RectTransform* fill = StretchNode("Fill", star->transform(), 5);
      FillRect(fill, mc::kGold)->SetIcon(StarIcon);
      info->starList.emplace_back(fill->gameObject());
      // The text starts 100 from the left, past the star that ends at 76, and the width of -110
      // leaves 10 free on the right.
      RectTransform* text = Node("Text", row->transform(), {0, 0}, {1, 1}, {0, 0.5f}, {100, 0}, {-110, 0});
      info->textMissions.emplace_back(AddLabel(text, "", 40, mc::kText, TextAnchor::MiddleLeft, true));
    }
    ButtonLook play;
    play.color = mc::kOrange;
    play.label = "Fight!";
    play.labelSize = 52;
    play.icon = SwordsIcon;
    // Play stands 240 right of the middle and Close is moved to 240 left of it at the same height,
    // so the two form one row.
    brawlix::AnimatedButton* start = MakeButton("Play", card->transform(), {0.5f, 0}, {240, 85}, {360, 120}, play);
    engine::Ref<brawlix::MissionInfoLoad> infoRef(info);
    start->clickEvent += [infoRef] {
      if (infoRef) infoRef->StartStoryMode();
    };
    // A static hook like the chapter reader: the pop-up class calls out to the code that picks the
    // level and loads the scene.
    brawlix::MissionInfoLoad::startStoryLevel = StartChosenLevel;
    if (engine::Transform* close = card->transform()->Find("Close"))
      if (auto* c = RectTransform::Of(close->gameObject())) c->SetAnchoredPosition({-240, 85});
    if (refs) refs->startStoryBtn = start;
    // The pop-up is filled before it is opened, so it doesn't come up with the previous level's
    // name and missions. Without a PopUpEvent instance the data is loaded but nothing opens.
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
    // Close is hidden, which leaves Yes and No as the ways to answer on the card.
    if (engine::Transform* close = card->transform()->Find("Close")) close->gameObject()->SetActive(false);
    for (int i = 0; i < 2; ++i) {
      RectTransform* b = Node(i == 0 ? "Yes" : "No", card->transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f},
                              {i == 0 ? 190.0f : -190.0f, 100}, {320, 120});
      FillRect(b, i == 0 ? mc::kGreen : mc::kRed, 36);
      // The tags, not the names, mark the answers: FirstItem is yes, SecondItem is no.
      b->gameObject()->SetTag(i == 0 ? "FirstItem" : "SecondItem");
      auto* label = AddLabel(StretchNode("Label", b->transform()), i == 0 ? "Yes" : "No", 46, mc::kText,
                             TextAnchor::MiddleCenter, true);
      // With the label out of the raycast, a tap on the word hits the tagged button beneath it.
      label->SetRaycastTarget(false);
    }
    if (travellerRefs) travellerRefs->hidertonList.emplace_back(card->gameObject());
  }
}

namespace {

// The switch rows and the blood button in `columns` columns from the top of `card`, under one
// container so that each row's sibling index is its setting.
brawlix::SettingEvent* SettingRows(RectTransform* card, float top, float rowWidth, int columns, float labelSize) {
  // Builds the rows but does not call Init, so a caller can still change flags such as
  // applyStored. Columns are filled from top to bottom before the next one starts.
  auto* panel = card->gameObject()->AddComponent<brawlix::SettingEvent>();
  constexpr float kRowStep = 104, kGap = 40;
  // Rounds up the five rows, four switches and blood: one column gives 5 per column, two give (5 +
  // 1) / 2 = 3.
  const int perColumn = (5 + columns - 1) / columns;
  const float width = rowWidth * static_cast<float>(columns) + kGap * static_cast<float>(columns - 1);
  RectTransform* rows = Node("Rows", card->transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, top},
                             {width, kRowStep * static_cast<float>(perColumn)});
  auto row = [&](const std::string& name, const std::string& label, int i) {
    const float x = static_cast<float>(i / perColumn) * (rowWidth + kGap);
    const float y = -kRowStep * static_cast<float>(i % perColumn);
    RectTransform* r = Node("Row " + name, rows->transform(), {0, 1}, {0, 1}, {0, 1}, {x, y}, {rowWidth, 96});
    AddLabel(Node("Label", r->transform(), {0, 0}, {1, 1}, {0, 0.5f}, {20, 0}, {-220, 0}), label, labelSize, mc::kText,
             TextAnchor::MiddleLeft, true);
    return r;
  };
  // Node names and shown labels run in parallel. Their order fixes the sibling index that
  // identifies the setting, so inserting a row in the middle would shift the meaning of the ones
  // after it.
  static const char* kNames[] = {"Sound", "Music", "Vibration", "Joystick on the right"};
  static const char* kLabels[] = {"Sound", "Music", "Vibration", "Stick on the right"};
  for (int i = 0; i < 4; ++i) {
    RectTransform* r = row(kNames[i], kLabels[i], i);
    RectTransform* track = Node("Switch", r->transform(), {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-10, 0}, {170, 80});
    FillRect(track, mc::kGreen, 40)->SetRaycastTarget(false);
    // First child: the shade shown while the switch is off.
    FillRect(StretchNode("Off", track->transform()), Color::Hex(0x4b5675), 40)->SetRaycastTarget(false);
    RectTransform* knob = Node("Knob", track->transform(), {1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {}, {76, 76});
    FillRect(knob, mc::kText)->SetShape(engine::Image::Shape::Ellipse);
    knob->SetPivot({0.5f, 0.5f});
    knob->gameObject()->SetTag("FirstItem");
    // The knobs are stored in row order, so a position in this list matches the row's sibling
    // index.
    panel->rectBtnList.emplace_back(knob);
  }
  // Knobs sit at their track's ends: the pivot and offset keep them inside.
  panel->anchorLeft = {0.25f, 0.5f};
  // On the 170 wide track the two anchors put the knob's centre at 42.5 or 127.5. With a radius of
  // 38 it stays 4.5 inside either end.
  panel->anchorRight = {0.75f, 0.5f};
  panel->indexPrefix = 0;
  RectTransform* bloodRow = row("Blood", "Blood colour", 4);
  RectTransform* swatch = Node("Swatch", bloodRow->transform(), {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-10, 0}, {170, 80});
  FillRect(swatch, mc::kRed, 40)->SetRaycastTarget(false);
  // The clickable part is an invisible layer over the swatch. The swatch itself takes no raycasts,
  // so the tap arrives at the node tagged SecondItem.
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
  return panel;
}

// Every panel shows the stored state when its screen opens: another panel may have changed it.
void RefreshOnOpen(UIScreen* screen, brawlix::SettingEvent* panel) {
  engine::Ref<brawlix::SettingEvent> ref(panel);
  screen->openedEvent += [ref] {
    if (ref) ref->ShowStored();
  };
}

}  // namespace

// The five rows start 140 below the top and take 520, which leaves 160 of the 820 height for the
// close button. Does nothing when the screen has no content panel.
void BuildSettingsPanel(UIScreen* setting) {
  RectTransform* card = ScreenContent(setting);
  if (!card) return;
  card->SetSizeDelta({960, 820});
  if (engine::Transform* close = card->transform()->Find("Close"))
    if (auto* c = RectTransform::Of(close->gameObject())) c->SetAnchoredPosition({0, 70});
  brawlix::SettingEvent* panel = SettingRows(card, -140, 800, 1, 44);
  // Init has to follow SettingRows, which fills the knob list, the blood button and the colours it
  // works with.
  panel->Init();
  RefreshOnOpen(setting, panel);
}

// Uses two columns, 2 * 640 + 40 = 1320 wide, so the rows take only three lines, 312 high.
void BuildPauseSettings(UIScreen* pause) {
  RectTransform* card = ScreenContent(pause);
  if (!card) return;
  // The carried panel has applied the stored switches to this fight already.
  brawlix::SettingEvent* panel = SettingRows(card, -50, 640, 2, 38);
  // Must be cleared before Init; set afterwards it would come too late to keep Init from applying
  // the switches a second time.
  panel->applyStored = false;
  panel->Init();
  RefreshOnOpen(pause, panel);
}

// Returns the pop-up without opening it. The controller and the config component go on the canvas
// object rather than on the pop-up, so they don't depend on it being active.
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
  // The star centres run from 60 to 540 across the 600 wide row. At 104 wide they leave gaps of 16
  // between them.
  for (int i = 0; i < 5; ++i) {
    RectTransform* star = Node("Star " + std::to_string(i), row->transform(), {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f},
                               {60.0f + 120 * i, 0}, {104, 104});
    FillRect(star, mc::kPanelLight)->SetIcon(StarIcon);
    FillRect(StretchNode("Fill", star->transform(), 6), mc::kGold)->SetIcon(StarIcon);
    // Child 0 is the gold fill just added, the star's first child. Without its raycast, a tap goes
    // through to the outer star; a node added before it would break this lookup.
    star->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>()->SetRaycastTarget(false);
  }
  RectTransform* prize = Center("Prize", card->transform(), {0, -60}, {500, 70});
  AddLabel(prize, "+500 gold for your rating", 40, mc::kGold, TextAnchor::MiddleCenter, true);
  // Hidden from the start and handed to the config component, which holds the reference needed to
  // show it.
  prize->gameObject()->SetActive(false);
  config->rateUsPrize = prize->gameObject();
  ButtonLook look;
  look.color = mc::kGreen;
  look.label = "Rate";
  brawlix::AnimatedButton* rateBtn = MakeButton("Rate", card->transform(), {0.5f, 0}, {220, 90}, {320, 110}, look);
  engine::Ref<brawlix::RateUsController> ctrl(controller);
  engine::Ref<UIScreen> rateRef(rate);
  // Rating comes first, then the pop-up closes. The two checks are separate, so it still closes
  // when the controller is gone.
  rateBtn->clickEvent += [ctrl, rateRef] {
    if (ctrl) ctrl->Rate();
    if (auto* p = brawlix::PopUpEvent::Instance(); p && rateRef) p->OnExitClick(rateRef.Get());
  };
  if (engine::Transform* close = card->transform()->Find("Close"))
    if (auto* c = RectTransform::Of(close->gameObject())) c->SetAnchoredPosition({-220, 90});
  return rate;
}

}  // namespace content
