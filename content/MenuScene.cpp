/*
 * Registers the menu and fight scenes and builds the menu: backdrop, camera, services, main screen
 * and the list of the other screens. RegisterMenuScenes stores BuildMenu under the scene's name,
 * and the building happens when that function is run for a scene. BuildMenu creates its service
 * objects, finds or builds the Traveler, and then passes the shared events, refs and controller
 * objects to the screen builders, which fill in their fields. The click handlers capture nothing;
 * those that need a live object look it up at the tap. Creation order matters, because waking
 * follows it.
 */
#include "content/MenuScene.h"

#include <exception>
#include <string>

#include "content/AudioRig.h"
#include "content/ChapterSelect.h"
#include "content/DailyScreens.h"
#include "content/Fighters.h"
#include "content/GameLayers.h"
#include "content/Icons.h"
#include "content/Ingame.h"
#include "content/IngameScene.h"
#include "content/MenuWidgets.h"
#include "content/Sandbox.h"
#include "content/ShopCatalog.h"
#include "content/ShopScreen.h"
#include "content/TutorialCanvas.h"
#include "content/UiNodes.h"
#include "content/Weapons.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Shape.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "fighters/Player.h"
#include "fighters/StickmanSkin.h"
#include "foundation/AudioController.h"
#include "foundation/EventDispatcher.h"
#include "foundation/TravelerRefs.h"
#include "menus/AnimatedButton.h"
#include "menus/AsyncLoad.h"
#include "menus/BackAction.h"
#include "menus/CurrencyPaneEvent.h"
#include "menus/MenuController.h"
#include "menus/MenuRefs.h"
#include "menus/PopUpEvent.h"
#include "menus/Traveler.h"
#include "menus/UIScreen.h"
#include "menus/UIScreenEvent.h"
#include "menus/UIScreenManager.h"
#include "profile/CurrencyPane.h"

namespace content {

using brawlix::AnimatedButton;
using brawlix::MenuScreenName;
using brawlix::UIScreen;
using engine::Color;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vec2;
namespace mc = menu_colors;

namespace {

// Used both to register a template and to fill the Traveler's playerTemplates, so the names in the
// two places cannot drift apart.
std::string CarriedPlayerTemplate(brawlix::StickmanSkin skin) { return "Carried " + PlayerTemplateName(skin); }

void RegisterCarriedPlayers() {
  // BuildMenu and BuildTraveler both call this, and the menu can be built again; the flag makes
  // every call after the first return at once, so no template is registered twice.
  static bool done = false;
  if (done) return;
  done = true;
  RegisterFighterTemplates();
  RegisterWeaponTemplates();
  for (int s = 0; s < brawlix::kStickmanSkinCount; ++s) {
    auto skin = static_cast<brawlix::StickmanSkin>(s);
    // skin is captured by value because the builder runs later, when the template is used, and the
    // loop variable is gone by then.
    engine::Templates::Register(CarriedPlayerTemplate(skin), [skin](engine::Transform* parent) {
      engine::GameObject* root = nullptr;
      {
        // The inner braces close the build scope before AddFighterEffects runs, so the effects go
        // onto a fighter whose own build is finished.
        engine::BuildScope scope;
        root = BuildPlayer(parent, skin);
      }
      if (auto* p = root->GetComponent<brawlix::Player>()) AddFighterEffects(p);
      return root;
    });
  }
}

// Fills two balance boxes, index 0 for gold and 1 for diamonds; texts and panes of the
// CurrencyPane share that order. The boxes are 235 wide at x 0 and 255, which leaves a gap of 20
// and adds up to the pane's width of 490.
void BuildCurrencyPane(engine::Transform* canvas, brawlix::TravelerRefs* refs) {
  RectTransform* pane = Node("Currency Pane", canvas, {0.95f, 0.93f}, {0.95f, 0.93f}, {1, 0.5f}, {0, 0}, {490, 96});
  auto* cp = pane->gameObject()->AddComponent<brawlix::CurrencyPane>();
  cp->paneRect = pane;
  // A tap on a balance opens the shop's currency tab.
  pane->gameObject()->AddComponent<brawlix::CurrencyPaneEvent>();
  // One place on every screen that shows it: the right end of the header band, clear of the edge,
  // so the counters never jump between screens nor leave the view.
  for (auto& entry : cp->anchorMap) entry.second = {0.985f, 0.93f};
  struct Box {
    const char* name;
    float x;
    engine::Image::IconDrawer icon;
    Color color;
  };
  const Box boxes[] = {{"Gold", 0, CoinIcon(Color::Hex(0xd9921c)), mc::kGold}, {"Diamond", 255, GemIcon, mc::kCyan}};
  for (size_t i = 0; i < 2; ++i) {
    RectTransform* box =
        Node(boxes[i].name, pane->transform(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {boxes[i].x, 0}, {235, 80});
    FillRect(box, Color(0.05f, 0.07f, 0.12f, 0.78f), 40)->SetOutline(3, mc::kPanelLight);
    RectTransform* ic = Node("Icon", box->transform(), {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {40, 0}, {70, 70});
    auto* img = ic->gameObject()->AddComponent<engine::Image>();
    img->SetIcon(boxes[i].icon);
    img->SetColor(boxes[i].color);
    // The icon takes no taps itself, so a tap on it still lands on the balance behind it.
    img->SetRaycastTarget(false);
    // The label stretches with its box: 235 - 106 = 129 wide, starting at 86, just past the icon
    // that ends at 40 + 35 = 75, and stopping 20 short of the right edge.
    RectTransform* label = Node("Amount", box->transform(), {0, 0}, {1, 1}, {0, 0.5f}, {86, 0}, {-106, 0});
    cp->texts[i] = AddLabel(label, "0", 40, mc::kText, TextAnchor::MiddleLeft, true);
    cp->panes[i] = box->gameObject();
  }
  refs->hidertonList.emplace_back(pane->gameObject());
}

// Asks for the instance at every tap and does nothing when there is none, so a button never holds
// a pointer to an object from an earlier scene.
void ToMenuScreen(MenuScreenName name) {
  if (auto* e = brawlix::UIScreenEvent::Instance()) e->OnOpenClick(name);
}

// A round edge button with a caption under it.
AnimatedButton* EdgeButton(const std::string& name, engine::Transform* parent, Vec2 anchor, Vec2 pos, Color color,
                           engine::Image::IconDrawer icon, const std::string& caption) {
  // With no label set, MakeButton centres the icon and gives it a side of 150 * 0.66 = 99. The
  // caption is a child tied to the button's bottom edge with its own top, so it hangs 6 units
  // below and moves along with the button.
  ButtonLook look;
  look.color = color;
  look.icon = std::move(icon);
  look.radius = 44;
  look.iconScale = 0.66f;
  AnimatedButton* b = MakeButton(name, parent, anchor, pos, {160, 150}, look);
  RectTransform* cap = Node("Caption", b->transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {0, -6}, {240, 50});
  AddLabel(cap, caption, 34, mc::kText, TextAnchor::MiddleCenter, true)->SetShadow({0, -3}, Color{0, 0, 0, 0.6f});
  return b;
}

// The world behind the menu's fighter: a dusk sky, a glow and a lit stage it hangs over.
void BuildBackdrop(engine::Vec3 at) {
  auto* root = engine::GameObject::Create("Menu Backdrop");
  // Only x and y of the view point are used; the pieces stay at z 0, which the camera at z -50
  // looks at.
  root->transform()->SetPosition({at.x, at.y, 0});
  struct Piece {
    Vec2 centre, size;
    unsigned color;
    float alpha;
    bool round;
  };
  // Centres are offsets from the view point in world units. List order is drawing order: sky,
  // glow, stage with its lit top, then the side pillars. A new piece belongs after whatever it
  // should cover.
  const Piece pieces[] = {
      {{0, 1}, {60, 30}, 0x1c2238, 1, false},
      {{0, 4.5f}, {60, 10}, 0x232a45, 1, false},
      {{0, 0.6f}, {9.5f, 9.5f}, 0x3a3f7a, 0.55f, true},
      {{0, 0.6f}, {6.5f, 6.5f}, 0x5a4f9a, 0.45f, true},
      {{0, -2.55f}, {7.5f, 1.1f}, 0x0e121e, 0.6f, true},
      {{0, -2.3f}, {6.2f, 0.5f}, 0xff9f2e, 0.9f, true},
      {{-9, -1}, {1.2f, 9}, 0x262e4b, 1, false},
      {{9, -1}, {1.2f, 9}, 0x262e4b, 1, false},
  };
  // The eight pieces take the orders -200 to -193, each one step above the piece before it.
  int order = -200;
  for (const Piece& p : pieces) {
    auto* go = engine::GameObject::Create("Piece", root->transform());
    go->transform()->SetLocalPosition({p.centre.x, p.centre.y, 0});
    // A round piece starts as a circle of diameter 1 and is stretched by its size, so 7.5 by 1.1
    // becomes a flat ellipse. A box already has its size and must not be scaled as well.
    engine::Shape shape = p.round ? engine::Shape::Circle(0.5f) : engine::Shape::Box(p.size);
    if (p.round) go->transform()->SetLocalScale({p.size.x, p.size.y, 1});
    auto* s = go->AddComponent<engine::SpriteRenderer>(shape);
    s->color = Color::Hex(p.color, p.alpha);
    s->SetSortingOrder(order++);
  }
}

void BuildMenuCamera(engine::Vec3 at) {
  auto* cam = engine::GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  // Distance and field of view work together: 50 units away at 10.5 degrees the view is 2 * 50 *
  // tan(5.25 degrees), about 9.2 units high. Changing one alone changes how large the fighter
  // appears.
  cam->transform()->SetPosition({at.x, at.y, -50});
  auto* c = cam->AddComponent<engine::Camera>();
  c->backgroundColor = Color::Hex(0x151a2b);
  // About nine units of height: the fighter fills the middle third of the screen.
  c->fieldOfView = 10.5f;
}

UIScreen* BuildChapterScreen(engine::Transform* canvas) {
  // The cards and their grid come with the story screens' content (BuildStoryScreens).
  return PlainScreen("Select Chapter", canvas, "Story", MenuScreenName::SelectChapter);
}

// Builds the main screen and stores the handles that other objects need: the screen, its areas and
// the two fight buttons in events, the booster badge and texts in controller, the spin notice and
// story button in refs. All three pointers are used unchecked, so they must be set.
void BuildMainScreen(engine::Transform* canvas, brawlix::UIScreenEvent* events, brawlix::MenuRefs* refs,
                     brawlix::MenuController* controller) {
  RectTransform* main = StretchNode("Main", canvas);
  auto* screen = main->gameObject()->AddComponent<UIScreen>();
  screen->screenName = MenuScreenName::Main;
  events->menuScreen = screen;

  // Each area covers the whole screen, and a widget sits at an edge through its own anchor.
  // Keeping the groups under separate nodes lets a side be moved as one without touching the
  // others.
  RectTransform* top = StretchNode("Top", main->transform());
  RectTransform* left = StretchNode("Left", main->transform());
  RectTransform* right = StretchNode("Right", main->transform());
  RectTransform* below = StretchNode("Below", main->transform());
  events->topArea = top;
  events->leftArea = left;
  events->rightArea = right;
  events->belowArea = below;

  // Top: the title and the settings.
  RectTransform* title = Node("Title", top->transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -28}, {900, 140});
  AddLabel(title, "BRAWLIX", 112, mc::kGold, TextAnchor::MiddleCenter, true)->SetShadow({0, -7}, Color::Hex(0x8a3b12));
  RectTransform* sub = Node("Tagline", top->transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -160}, {900, 50});
  AddLabel(sub, "RAGDOLL STICKMAN FIGHTS", 32, mc::kMuted, TextAnchor::MiddleCenter, true);
  ButtonLook gear;
  gear.color = mc::kPanelLight;
  gear.icon = GearIcon(mc::kPanelLight);
  gear.radius = 34;
  AnimatedButton* settings = MakeButton("Settings", top->transform(), {0, 1}, {100, -95}, {120, 120}, gear);
  // The settings pop-up lives on the Traveler's canvas and not among the menu's screens, so this
  // tap goes to the Traveler instead of through ToMenuScreen.
  settings->clickEvent += [] {
    if (auto* t = brawlix::Traveler::Instance()) t->OpenSetting();
  };

  // Left: the daily reward and the lucky wheel.
  AnimatedButton* daily =
      EdgeButton("Daily Reward", left->transform(), {0, 0.5f}, {130, 170}, mc::kGreen, GiftIcon(mc::kGold), "Daily");
  daily->clickEvent += [] { ToMenuScreen(MenuScreenName::DailyReward); };
  AnimatedButton* wheel = EdgeButton("Lucky Wheel", left->transform(), {0, 0.5f}, {130, -90}, mc::kViolet,
                                     WheelIcon(Color::Hex(0xffd166)), "Spin");
  wheel->clickEvent += [] { ToMenuScreen(MenuScreenName::LuckyWheel); };
  RectTransform* noti = Node("Free Spin", wheel->transform(), {1, 1}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {44, 44});
  // The notice overlaps the wheel button's corner, so its fill must let taps through to the
  // button.
  FillRect(noti, mc::kRed, 22)->SetRaycastTarget(false);
  AddLabel(StretchNode("Mark", noti->transform()), "!", 32, mc::kText, TextAnchor::MiddleCenter, true);
  // Hidden from the start; refs->spinNotice is the handle through which it can be shown.
  noti->gameObject()->SetActive(false);
  refs->spinNotice = noti->gameObject();

  // Right: the shop.
  ButtonLook shopLook;
  shopLook.color = mc::kOrange;
  shopLook.icon = CartIcon;
  shopLook.radius = 50;
  shopLook.iconScale = 0.6f;
  // The icon comes out at 200 * 0.6 = 120 units square, centred because the look has no label.
  AnimatedButton* shop = MakeButton("Shop", right->transform(), {1, 0.5f}, {-160, 40}, {210, 200}, shopLook);
  AddLabel(Node("Caption", shop->transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {0, -6}, {240, 50}), "Shop", 36,
           mc::kText, TextAnchor::MiddleCenter, true)
      ->SetShadow({0, -3}, Color{0, 0, 0, 0.6f});
  shop->clickEvent += [] { OpenShop(); };

  // Below: the training-boost badge and a tip.
  RectTransform* badge = Node("Booster", below->transform(), {0, 0}, {0, 0}, {0, 0}, {40, 36}, {330, 84});
  FillRect(badge, Color(0.05f, 0.07f, 0.12f, 0.78f), 42)->SetRaycastTarget(false);
  RectTransform* bolt = Node("Icon", badge->transform(), {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {44, 0}, {60, 60});
  auto* boltImg = bolt->gameObject()->AddComponent<engine::Image>();
  boltImg->SetIcon(BoltIcon);
  boltImg->SetColor(mc::kGold);
  boltImg->SetRaycastTarget(false);
  controller->boosterIcon = badge->gameObject();
  // Time runs from x 86 to 206 and Stats from 206 to 326, side by side inside the badge's width of
  // 330. Widening one means shifting the other.
  controller->boosterDurationTxt =
      AddLabel(Node("Time", badge->transform(), {0, 0}, {0, 1}, {0, 0.5f}, {86, 0}, {120, 0}), "00:00", 34, mc::kText,
               TextAnchor::MiddleLeft, true);
  controller->boosterDurationStats =
      AddLabel(Node("Stats", badge->transform(), {0, 0}, {0, 1}, {0, 0.5f}, {206, 0}, {120, 0}), "+0%", 34, mc::kGreen,
               TextAnchor::MiddleLeft, true);

  // The middle: the two ways into a fight.
  ButtonLook story;
  story.color = mc::kOrange;
  story.label = "STORY";
  story.labelSize = 60;
  story.icon = SwordsIcon;
  story.radius = 48;
  // Story and Survival are 500 wide and centred at -280 and 280, so they run from -530 to -30 and
  // from 30 to 530, with a gap of 60 in the middle.
  AnimatedButton* storyBtn = MakeButton("Story", main->transform(), {0.5f, 0}, {-280, 130}, {500, 160}, story);
  storyBtn->clickEvent += [] { ToMenuScreen(MenuScreenName::SelectChapter); };
  ButtonLook survival;
  survival.color = mc::kRed;
  survival.label = "SURVIVAL";
  survival.labelSize = 56;
  survival.icon = SkullIcon(mc::kRed);
  survival.radius = 48;
  AnimatedButton* survivalBtn = MakeButton("Survival", main->transform(), {0.5f, 0}, {280, 130}, {500, 160}, survival);
  survivalBtn->clickEvent += [] {
    try {
      // The survival level is chosen before the load is asked for. If choosing throws, the warning
      // is logged and the early return leaves the player in the menu; without the catch the
      // exception would leave the click handler.
      ChooseSurvival();
    } catch (const std::exception& e) {
      engine::Log::Warning("{}", e.what());
      return;
    }
    if (auto* a = brawlix::AsyncLoad::Instance()) a->LoadSurvivalMode();
  };
  events->middleButtons = {RectTransform::Of(storyBtn->gameObject()), RectTransform::Of(survivalBtn->gameObject())};
  refs->storyModeButton = storyBtn;
}

// Can run again whenever the menu is loaded, so it copes with what an earlier visit left: template
// registration is guarded, and a living Traveler is reused.
void BuildMenu(engine::Scene&) {
  SetupGameLayers();
  RegisterCarriedPlayers();
  EnsureShopCatalog();
  engine::EventSystem::Ensure();
  brawlix::AsyncLoad::Ensure();
  brawlix::BackAction::Ensure();

  // Everything wakes once the scene is built, in creation order: the menu controller's
  // first-launch wipe comes before anything else reads the profile in this scene.
  engine::BuildScope scope;
  auto* services = engine::GameObject::Create("Menu Services");
  auto* controller = services->AddComponent<brawlix::MenuController>();
  services->AddComponent<brawlix::EventDispatcher>();
  // A new Traveler is built only when none is alive; otherwise the existing one keeps its canvas
  // and whatever it carries. Either way the pointer is set from here on, as the daily screens need
  // its refs.
  brawlix::Traveler* traveler = brawlix::Traveler::Instance();
  if (!traveler) traveler = BuildTraveler();
  BuildAudioController(services->transform())->ChangeBGMusic(true);
  BuildWeaponManager(services->transform());
  // The carried fighter hangs at its puppet's height above the spawn point: the view centres there.
  const engine::Vec3 view{kFightSpawn.x, 1.2f, 0};
  BuildBackdrop(view);
  BuildMenuCamera(view);

  // The manager and events objects must exist before the screens are built, because
  // BuildMainScreen writes its areas into events and the finished list goes into manager.
  auto* manager = services->AddComponent<brawlix::UIScreenManager>();
  auto* events = services->AddComponent<brawlix::UIScreenEvent>();
  services->AddComponent<brawlix::PopUpEvent>();

  engine::Canvas* canvas = engine::Canvas::Create("Menu Canvas");
  canvas->SetSortingLayerName("Low UI");
  events->canvas = canvas;
  auto* refsObject = engine::GameObject::Create("Menu Refs");
  auto* refs = refsObject->AddComponent<brawlix::MenuRefs>();
  refs->menuCanvas = canvas;

  // Has to run before the list below is filled: it sets events->menuScreen, which is the list's
  // first entry.
  BuildMainScreen(canvas->transform(), events, refs, controller);
  engine::Transform* ct = canvas->transform();
  StoryScreens story;
  // TravelerRefs sits on the same object as the Traveler, where BuildTraveler put it.
  DailyScreens daily = BuildDailyScreens(ct, events, refs, traveler->GetComponent<brawlix::TravelerRefs>());
  // Entries in braces are evaluated left to right, so the screens built here are created in this
  // order. The assignments inside fill story on the way, which is why BuildStoryScreens can only
  // come after this statement. The settings pop-up is not in the list; BuildTraveler starts it
  // itself.
  manager->screens = {events->menuScreen,
                      BuildShopScreen(ct),
                      story.confirm = PlainPopUp("Confirm", ct, "Are you sure?", MenuScreenName::ConfirmPopUp),
                      story.chapter = BuildChapterScreen(ct),
                      story.level = PlainScreen("Select Level", ct, "Levels", MenuScreenName::SelectLevel),
                      story.mission = PlainPopUp("Missions", ct, "Missions", MenuScreenName::MissionPopUp),
                      daily.reward,
                      daily.wheel};
  BuildStoryScreens(ct, story, refs);
}

}  // namespace

// Does not rely on BuildMenu having run: it registers the templates itself, a no-op when that is
// already done. The canvas is a child of the Traveler object, so the currency pane, the settings
// and the mask go wherever the Traveler goes.
brawlix::Traveler* BuildTraveler() {
  RegisterCarriedPlayers();
  engine::BuildScope scope;
  auto* go = engine::GameObject::Create("Traveler");
  go->transform()->SetPosition(kFightSpawn);
  auto* traveler = go->AddComponent<brawlix::Traveler>();
  auto* refs = go->AddComponent<brawlix::TravelerRefs>();
  // Entry s is the template of skin number s; keep the loop in the enumeration's numeric order so
  // that index and skin agree.
  for (int s = 0; s < brawlix::kStickmanSkinCount; ++s)
    traveler->playerTemplates.push_back(CarriedPlayerTemplate(static_cast<brawlix::StickmanSkin>(s)));

  engine::Canvas* canvas =
      engine::Canvas::Create("Traveling Canvas", engine::Canvas::RenderMode::ScreenSpaceOverlay, go->transform());
  canvas->SetSortingLayerName("Beyond UI");
  traveler->travelingCanvas = canvas;
  BuildCurrencyPane(canvas->transform(), refs);
  UIScreen* setting = PlainPopUp("Setting", canvas->transform(), "Settings", MenuScreenName::NotInMenu);
  // This pop-up is not among the manager's screens in BuildMenu, so its start hook is called here
  // by hand.
  setting->OnGameStart();
  traveler->settingPopUp = setting;
  BuildSettingsPanel(setting);
  BuildRateUs(canvas->transform());
  // Added as the last child, after the pane, the settings and the rating panel. It starts
  // inactive, since an active mask would darken and cover the whole canvas.
  RectTransform* mask = StretchNode("Blocking Mask", canvas->transform());
  FillRect(mask, Color(0, 0, 0, 0.25f));
  mask->gameObject()->SetActive(false);
  traveler->blockingMask = mask->gameObject();
  return traveler;
}

// Call this before loading either scene, as a scene is found by its registered name. The chapter
// reader and tutorial canvas are set up here too, ahead of any scene build.
void RegisterMenuScenes() {
  InstallChapterReader();
  RegisterTutorialCanvas();
  engine::SceneManager::Register(kMenuScene, BuildMenu);
  RegisterIngameScene();
}

}  // namespace content
