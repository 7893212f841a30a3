/*
 * Builds the fight scene: the player and the level fight first, then a canvas with the heads-up,
 * pause, win, lose and revive screens. The small helpers make a screen or hook one action to a
 * button, and the scene builder strings them together. Click handlers look up the shared
 * controllers when pressed, not when built, and do nothing if one is absent. The order counts: a
 * traveler must exist before it can make a player, the fight takes that player, and the level flow
 * receives the screens only when they are complete.
 */
#include "content/IngameScene.h"

#include <string>

#include "content/ChapterSelect.h"
#include "content/Icons.h"
#include "content/Ingame.h"
#include "content/MenuScene.h"
#include "content/MenuWidgets.h"
#include "content/Sandbox.h"
#include "content/UiNodes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "fighters/Player.h"
#include "match/IngameController.h"
#include "match/IngameRefs.h"
#include "menus/AnimatedButton.h"
#include "menus/AsyncLoad.h"
#include "menus/BackAction.h"
#include "menus/PopUpEvent.h"
#include "menus/Traveler.h"
#include "menus/UIScreen.h"
#include "menus/UIScreenEvent.h"
#include "menus/UIScreenManager.h"

namespace content {

using brawlix::AnimatedButton;
using brawlix::IngameScreenName;
using brawlix::MenuScreenName;
using brawlix::UIScreen;
using engine::Color;
using engine::RectTransform;
using engine::Vec2;
namespace mc = menu_colors;

namespace {

// Anchors the button to the bottom centre of the screen's content, so x is an offset from the
// middle. Buttons are 460 wide: offsets of -250 and 250 leave a gap of 40, while -470 and 0 leave
// only 10, so a wider button would make neighbours overlap.
AnimatedButton* ScreenButton(UIScreen* screen, const std::string& name, float x, Color color, const std::string& label,
                             engine::Image::IconDrawer icon) {
  ButtonLook look;
  look.color = color;
  look.label = label;
  look.labelSize = 48;
  look.icon = std::move(icon);
  return MakeButton(name, ScreenContent(screen)->transform(), {0.5f, 0}, {x, 150}, {460, 150}, look);
}

void Home(AnimatedButton* b) {
  b->clickEvent += [] {
    if (auto* i = brawlix::IngameController::Instance()) i->Home();
  };
}

void Replay(AnimatedButton* b) {
  b->clickEvent += [] {
    if (auto* a = brawlix::AsyncLoad::Instance()) a->ReloadGameplay();
  };
}

// Starts from the same plain screen as the pause, then takes its way back out. A screen made this
// way can be left only through the buttons its caller adds.
UIScreen* EndScreen(engine::Transform* canvas, const std::string& name, const std::string& title, Color titleColor) {
  UIScreen* s = PlainScreen(name, canvas, title, MenuScreenName::NotInMenu);
  // The end of a fight has no way back into it: home or replay only.
  if (s->backButton) {
    // Hiding the button is not enough on its own: the screen's popped list is emptied with it.
    s->backButton->gameObject()->SetActive(false);
    s->poppedList.clear();
  }
  engine::Transform* t = s->transform()->Find("Header/Title");
  // The title is found by its node path; if the node or its text is missing, the colour is
  // silently left as it was.
  if (auto* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr) text->SetColor(titleColor);
  return s;
}

void BuildIngame(engine::Scene&) {
  brawlix::Traveler* traveler = brawlix::Traveler::Instance();
  // Started here directly (no menu before): a carrier of its own.
  if (!traveler) traveler = BuildTraveler();
  brawlix::AsyncLoad::Ensure();
  brawlix::BackAction::Ensure();
  // A player carried over from the menu is kept; a new one is made only when there is none, as in
  // a direct start.
  if (!brawlix::Player::instance) traveler->MakeNewPlayer();

  BuildLevelFight(brawlix::Player::instance.Get());

  engine::BuildScope scope;
  auto* services = engine::GameObject::Create("Screen Services");
  auto* manager = services->AddComponent<brawlix::UIScreenManager>();
  auto* events = services->AddComponent<brawlix::UIScreenEvent>();
  services->AddComponent<brawlix::PopUpEvent>();

  engine::Canvas* canvas = engine::Canvas::Create("Ingame Screens");
  canvas->SetSortingLayerName("UI");
  canvas->SetSortingOrder(10);
  engine::Transform* ct = canvas->transform();

  // The heads-up screen: its top area slides away while another screen is open.
  RectTransform* hud = StretchNode("Hud", ct);
  auto* hudScreen = hud->gameObject()->AddComponent<UIScreen>();
  hudScreen->screenName = MenuScreenName::NotInMenu;
  events->menuScreen = hudScreen;
  RectTransform* top = StretchNode("Top", hud->transform());
  events->topArea = top;
  ButtonLook pauseLook;
  pauseLook.color = mc::kPanelLight;
  pauseLook.icon = PauseIcon;
  pauseLook.radius = 30;
  // Child of the top area, so it slides away together with it.
  AnimatedButton* pause = MakeButton("Pause", top->transform(), {1, 1}, {-90, -80}, {110, 110}, pauseLook);
  pause->clickEvent += [] {
    auto* m = brawlix::UIScreenManager::Instance();
    auto* e = brawlix::UIScreenEvent::Instance();
    if (m && e) e->OnOpenClick(m->GetScreen(IngameScreenName::Setting));
  };

  UIScreen* setting = PlainScreen("Setting", ct, "Paused", MenuScreenName::NotInMenu);
  AnimatedButton* resume = ScreenButton(setting, "Resume", -250, mc::kGreen, "Resume", PlayIcon);
  // The handler keeps its own copy of this reference and resolves it at the click, after this
  // function has returned.
  engine::Ref<UIScreen> settingRef(setting);
  resume->clickEvent += [settingRef] {
    if (auto* e = brawlix::UIScreenEvent::Instance()) e->OnExitClick(settingRef.Get());
  };
  Home(ScreenButton(setting, "Home", 250, mc::kBlue, "Home", HomeIcon));
  BuildPauseSettings(setting);

  UIScreen* win = EndScreen(ct, "Endgame Win", "Victory!", mc::kGold);
  AnimatedButton* winHome = ScreenButton(win, "Home", -470, mc::kBlue, "Home", HomeIcon);
  Home(winHome);
  // The tutorial points at it once a card is open.
  winHome->gameObject()->SetTag("FirstItem");
  if (auto* refs = brawlix::IngameRefs::Instance()) refs->winGameHomeBtn = winHome;
  Replay(ScreenButton(win, "Replay", 0, mc::kOrange, "Again", ReplayIcon));

  UIScreen* lose = EndScreen(ct, "Endgame Lose", "Knocked Out", mc::kRed);
  AnimatedButton* loseHome = ScreenButton(lose, "Home", -470, mc::kBlue, "Home", HomeIcon);
  Home(loseHome);
  Replay(ScreenButton(lose, "Replay", 0, mc::kOrange, "Retry", ReplayIcon));
  // Back to the menu and straight on: into the shop to get stronger, or into a survival run.
  struct Onward {
    const char* name;
    float x;
    Color color;
    const char* label;
    // A pointer to member function, so one loop can build both buttons and the handler calls the
    // chosen load on the current instance.
    void (brawlix::AsyncLoad::*load)();
  };
  for (const Onward& o : {Onward{"Shop", -560, mc::kOrange, "Shop", &brawlix::AsyncLoad::LoadMenuToShop},
                          Onward{"Survival", 560, mc::kRed, "Survival", &brawlix::AsyncLoad::LoadMenuToSurvival}}) {
    ButtonLook look;
    look.color = o.color;
    look.label = o.label;
    look.labelSize = 38;
    AnimatedButton* b = MakeButton(o.name, ScreenContent(lose)->transform(), {0.5f, 1}, {o.x, -70}, {230, 96}, look);
    // Copied out because o refers to a list element that is gone after the loop, while the handler
    // lives on with the button.
    auto load = o.load;
    b->clickEvent += [load] {
      if (auto* a = brawlix::AsyncLoad::Instance()) (a->*load)();
    };
  }

  UIScreen* revive = EndScreen(ct, "Revive", "Second Chance?", mc::kCyan);
  // The only button added to this screen here; it sits right of centre and has no icon.
  AnimatedButton* giveUp = ScreenButton(revive, "Give Up", 260, mc::kPanelLight, "No, thanks", nullptr);
  giveUp->clickEvent += [] {
    if (auto* i = brawlix::IngameController::Instance()) i->GiveUpRevive();
  };

  manager->screens = {setting, win, lose, revive, hudScreen};
  // The values fill the struct by position, and the first four share one type: swapping two would
  // still compile but bind the wrong screen's events. The heads-up screen is not handed over.
  AttachLevelScreens({setting, win, lose, revive, loseHome});
}

}  // namespace

void RegisterIngameScene() { engine::SceneManager::Register(kIngameScene, BuildIngame); }

}  // namespace content
