#include "content/TutorialCanvas.h"

#include <string>
#include <vector>

#include "content/MenuWidgets.h"
#include "content/RunSettings.h"
#include "content/UiNodes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/DrawList.h"
#include "engine/render/Shape.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/IngameBaseClasses.h"
#include "menus/AnimatedButton.h"
#include "menus/ClickToContinue.h"
#include "menus/HiddenStuffs.h"
#include "menus/MenuController.h"
#include "menus/MessageBox.h"
#include "menus/UIScreen.h"
#include "profile/DailyTimers.h"
#include "profile/PlayerPersistentData.h"
#include "tutorial/Tutorial.h"
#include "tutorial/TutorialCollisionDetector.h"
#include "tutorial/TutorialWarmUp.h"

namespace content {

using engine::Color;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vec2;
namespace mc = menu_colors;

namespace {

// A hand pointing down, fingertip at the bottom middle of its rectangle.
void HandIcon(engine::DrawList& dl, engine::Rect r, Color c) {
  const float w = r.width, h = r.height;
  auto at = [&](float fx, float fy) { return Vec2{r.x + w * fx, r.y + h * fy}; };
  const Color outline(0.08f, 0.09f, 0.14f, 1);
  // Palm and the curled fingers above the pointing one.
  dl.FillRoundedRect({r.x + w * 0.14f, r.y + h * 0.42f, w * 0.72f, h * 0.5f}, w * 0.2f, outline);
  dl.FillRoundedRect({r.x + w * 0.19f, r.y + h * 0.46f, w * 0.62f, h * 0.42f}, w * 0.16f, c);
  dl.FillCapsule(at(0.5f, 0.12f), at(0.5f, 0.55f), w * 0.14f, outline);
  dl.FillCapsule(at(0.5f, 0.12f), at(0.5f, 0.55f), w * 0.095f, c);
  for (float fx : {0.3f, 0.7f}) dl.Line(at(fx, 0.6f), at(fx, 0.84f), w * 0.03f, outline);
}

engine::GameObject* BuildHand(engine::Transform* parent) {
  RectTransform* hand = Node("Hand", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}, {0, 0}, {110, 140});
  auto* img = hand->gameObject()->AddComponent<engine::Image>();
  img->SetIcon(HandIcon);
  img->SetColor(Color::Hex(0xffe2c4));
  img->SetRaycastTarget(false);
  return hand->gameObject();
}

// The arrows drawn around the player's fighter during the welcome messages.
RectTransform* BuildArrows(engine::Transform* parent) {
  RectTransform* arrows = Node("Arrows On Player", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {340, 340});
  const Vec2 sides[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
  for (int i = 0; i < 4; ++i) {
    RectTransform* a = Node("Arrow " + std::to_string(i), arrows->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                            sides[i] * 170.0f, {70, 70});
    a->SetRotation(90.0f * static_cast<float>(i) + 180);
    auto* img = a->gameObject()->AddComponent<engine::Image>();
    img->SetIcon([](engine::DrawList& dl, engine::Rect r, Color c) {
      const Vec2 pts[3] = {{r.x + r.width * 0.5f, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
      dl.FillConvexPolygon(pts, c);
    });
    img->SetColor(mc::kGold);
    img->SetRaycastTarget(false);
  }
  arrows->gameObject()->SetActive(false);
  return arrows;
}

brawlix::MessageBox* BuildMessageBox(engine::Transform* parent) {
  RectTransform* box = Node("Message Box", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {760, 190});
  // Pivot at a corner: the box mirrors by its directions and so grows away from the screen edge
  // its anchor is near (up and right by default, down and left mirrored).
  box->SetPivot({0, 0});
  FillRect(box, Color(0.97f, 0.96f, 0.92f, 0.96f), 34)->SetRaycastTarget(false);
  auto* message = box->gameObject()->AddComponent<brawlix::MessageBox>();
  message->rect = box;
  RectTransform* text = StretchNode("Text", box->transform(), 26);
  message->mainTxt = AddLabel(text, "", 40, mc::kInk, TextAnchor::MiddleCenter, true);
  message->mainTxt->SetWrap(true);
  return message;
}

// The warm-up screen: three pages over the paused fight; the middle one chooses the stick's side.
brawlix::TutorialWarmUp* BuildWarmUp(engine::Transform* parent, brawlix::Tutorial* tutorial) {
  RectTransform* root = StretchNode("Warm Up", parent);
  auto* screen = root->gameObject()->AddComponent<brawlix::UIScreen>();
  screen->screenName = brawlix::MenuScreenName::NotInMenu;
  tutorial->warmUp = screen;
  // Top right, clear of the welcome messages on the left.
  RectTransform* panel = Node("Panel", root->transform(), {1, 1}, {1, 1}, {1, 1}, {-40, -170}, {820, 280});
  FillRect(panel, Color(0.13f, 0.17f, 0.27f, 0.94f), 40)->SetOutline(4, mc::kPanelLight);
  auto* warmUp = panel->gameObject()->AddComponent<brawlix::TutorialWarmUp>();
  RectTransform* pages = StretchNode("Pages", panel->transform());
  auto* tab = pages->gameObject()->AddComponent<brawlix::HiddenStuffs>();
  warmUp->tab = tab;
  const char* texts[3] = {"Drag the stick to swing your stickman around", "Which side do you want the stick on?",
                          "Your stickman hangs in the middle of the arena"};
  for (int i = 0; i < 3; ++i) {
    RectTransform* page = StretchNode("Page " + std::to_string(i), pages->transform());
    AddLabel(Node("Text", page->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -30}, {-60, 110}), texts[i], 42, mc::kText,
             TextAnchor::MiddleCenter, true);
    tab->list.emplace_back(page->gameObject());
    if (i != 1) continue;
    // The two choices are siblings: index 0 is the right side, 1 the left.
    RectTransform* choices = Node("Choices", page->transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 30}, {640, 110});
    RectTransform* marks = StretchNode("Marks", choices->transform());
    auto* side = marks->gameObject()->AddComponent<brawlix::HiddenStuffs>();
    warmUp->joystickSide = side;
    for (int c = 0; c < 2; ++c) {
      RectTransform* b = Node(c == 0 ? "Right" : "Left", choices->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                              {c == 0 ? 170.0f : -170.0f, 0}, {290, 100});
      FillRect(b, mc::kBlue, 30);
      b->gameObject()->SetTag("FirstItem");
      AddLabel(StretchNode("Label", b->transform()), c == 0 ? "Right" : "Left", 40, mc::kText, TextAnchor::MiddleCenter,
               true);
      RectTransform* mark = Node("Mark " + std::to_string(c), marks->transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                 {0.5f, 0.5f}, {c == 0 ? 170.0f : -170.0f, 0}, {300, 110});
      FillRect(mark, Color(0, 0, 0, 0), 34)->SetOutline(6, mc::kGold);
      mark->GetComponent<engine::Image>()->SetRaycastTarget(false);
      side->list.emplace_back(mark->gameObject());
    }
    // Marks after the buttons, so the choices keep sibling indices 0 and 1.
    marks->SetAsLastSibling();
  }
  return warmUp;
}

// The random-weapon introduction of the first story level; its button gives the tutorial its signal.
brawlix::UIScreen* BuildItemIntroduction(engine::Transform* parent, brawlix::Tutorial* tutorial) {
  brawlix::UIScreen* pop = PlainPopUp("Item Introduction", parent, "Random weapon", brawlix::MenuScreenName::NotInMenu);
  if (RectTransform* card = ScreenContent(pop)) {
    AddLabel(Node("Text", card->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 30}, {820, 220}),
             "Lost your weapon? Tap the dice to fight with a random one for 10 seconds", 42, mc::kText,
             TextAnchor::MiddleCenter, true)
        ->SetWrap(true);
  }
  if (brawlix::AnimatedButton* ok = pop->backButton.Get()) {
    ok->SetClickEvent(engine::Event<>{});
    engine::Ref<brawlix::Tutorial> ref(tutorial);
    ok->clickEvent += [ref] {
      if (ref) ref->TriggerNextAction();
    };
    ok->gameObject()->SetTag("FirstItem");
    if (engine::Transform* label = ok->transform()->Find("Label"))
      if (auto* text = label->gameObject()->GetComponent<engine::Text>()) text->SetText("Got it");
    tutorial->itemIntroductionConfirm = ok;
  }
  pop->gameObject()->SetActive(false);
  return pop;
}

// The marker of a spot to reach: a pulsing ring in the arena.
brawlix::TutorialCollisionDetector* BuildMarker(engine::Transform* parent) {
  auto* go = engine::GameObject::Create("Spot Marker", parent);
  auto* area = go->AddComponent<engine::CircleCollider2D>();
  area->SetRadius(1.1f);
  area->SetIsTrigger(true);
  auto* ring = engine::GameObject::Create("Ring", go->transform());
  auto* outer = ring->AddComponent<engine::SpriteRenderer>(engine::Shape::Circle(1.1f));
  outer->color = Color(1, 0.78f, 0.24f, 0.45f);
  outer->SetSortingOrder(40);
  auto* core = engine::GameObject::Create("Core", ring->transform());
  auto* inner = core->AddComponent<engine::SpriteRenderer>(engine::Shape::Circle(0.45f));
  inner->color = Color(1, 0.9f, 0.5f, 0.8f);
  inner->SetSortingOrder(41);
  auto* marker = go->AddComponent<brawlix::TutorialCollisionDetector>();
  marker->collider = area;
  marker->ring = ring;
  go->SetActive(false);
  return marker;
}

engine::GameObject* BuildTutorialCanvas(engine::Transform* parent) {
  engine::Canvas* canvas =
      engine::Canvas::Create("Tutorial Canvas", engine::Canvas::RenderMode::ScreenSpaceOverlay, parent);
  canvas->SetSortingLayerName("Beyond UI");
  canvas->SetSortingOrder(5);
  engine::Transform* ct = canvas->transform();
  engine::BuildScope scope;
  auto* tutorial = canvas->gameObject()->AddComponent<brawlix::Tutorial>();
  tutorial->tutorialCanvas = canvas;
  tutorial->indicatorTemplate = engine::Templates::Find(kTutorialHandTemplate);

  RectTransform* bg = StretchNode("Background", ct, -400);
  tutorial->bg = FillRect(bg, tutorial->state2);
  tutorial->bg->SetRaycastTarget(false);

  RectTransform* title = Node("Title", ct, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -40}, {900, 90});
  tutorial->titleTxt = AddLabel(title, "TUTORIAL", 64, mc::kGold, TextAnchor::MiddleCenter, true);
  tutorial->arrowsOnPlayer = BuildArrows(ct);

  // Tap anywhere to go on: under the warm-up panel, so its choices stay tappable.
  RectTransform* tap = StretchNode("Tap To Continue", ct);
  FillRect(tap, Color(0, 0, 0, 0));
  auto* click = tap->gameObject()->AddComponent<brawlix::ClickToContinue>();
  // The words take taps too: the hand points at them.
  RectTransform* words = Node("Text", tap->transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 60}, {520, 70});
  words->gameObject()->SetTag("FirstItem");
  click->text = AddLabel(words, "Tap to continue", 44, mc::kText, TextAnchor::MiddleCenter, true);
  click->text->SetRaycastTarget(true);
  tap->gameObject()->SetActive(false);
  tutorial->clickToContinue = click;

  tutorial->warmUpEvent = BuildWarmUp(ct, tutorial);
  tutorial->messageBox = BuildMessageBox(ct);
  RectTransform* shower = StretchNode("Shower Box", ct);
  tutorial->showerBox = shower->transform();
  tutorial->itemIntroduction = BuildItemIntroduction(ct, tutorial);
  tutorial->collisionDetector = BuildMarker(ct);
  tutorial->tutorialChapter = TutorialChapter();
  tutorial->tutorialLevel =
      std::shared_ptr<const brawlix::Level>(tutorial->tutorialChapter, &tutorial->tutorialChapter->levels[0]);
  return canvas->gameObject();
}

}  // namespace

std::shared_ptr<const brawlix::Chapter> TutorialChapter() {
  auto chapter = std::make_shared<brawlix::Chapter>();
  chapter->id = brawlix::Chapter::TUTORIAL_ID;
  chapter->name = "Tutorial";
  chapter->baseReward = 50;
  chapter->reducedBaseReward = 10;
  brawlix::Level level;
  level.id = 0;
  level.mission3Type = brawlix::Mission3::DontUseItem;
  brawlix::EnemyWave wave;
  wave.enemySpawns.push_back(brawlix::EnemySpawn{});
  level.enemyWaves.push_back(wave);
  chapter->levels.push_back(level);
  return chapter;
}

void RegisterTutorialCanvas() {
  // Read at each menu set-up, so a test can ask for it at any time before. Past the tutorial is
  // where its last phase leaves a player (BuyWeapon): no tutorial, no daily reward opening by itself.
  brawlix::MenuController::profileSetUp = [] {
    using brawlix::TutorialState;
    // A profile part-way through it is left to go on where it is.
    if (Settings().tutorialDone && brawlix::PlayerPersistentData::TutorialState() == TutorialState::WarmUp)
      brawlix::PlayerPersistentData::SetTutorialState(TutorialState::BuyWeapon);
  };
  // The second phase waits for a claim only while a day is due.
  brawlix::Tutorial::dailyRewardDue = [] { return brawlix::DailyTimers::RewardDue(); };
  if (engine::Templates::Find(kTutorialCanvasTemplate)) return;
  engine::Templates::Register(kTutorialHandTemplate, BuildHand);
  engine::Templates::Register(kTutorialCanvasTemplate, BuildTutorialCanvas);
}

}  // namespace content
