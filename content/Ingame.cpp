#include "content/Ingame.h"

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/Arena.h"
#include "content/AudioRig.h"
#include "content/Backdrops.h"
#include "content/Effects.h"
#include "content/Fighters.h"
#include "content/GameLayers.h"
#include "content/JsonExtension.h"
#include "content/PowerUpBar.h"
#include "content/RunSettings.h"
#include "content/SlowmoCamera.h"
#include "content/TrainingBoost.h"
#include "content/Traps.h"
#include "content/UiNodes.h"
#include "content/Weapons.h"
#include "content/WinScreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "fighters/BodyPart.h"
#include "fighters/EnemyAI.h"
#include "fighters/EnemyManager.h"
#include "fighters/FightStats.h"
#include "fighters/Player.h"
#include "fighters/Puppeteer.h"
#include "fighters/SmartJoystick.h"
#include "fighters/TrapManager.h"
#include "fighters/Weapon.h"
#include "fighters/WeaponManager.h"
#include "foundation/EventDispatcher.h"
#include "match/BackgroundManager.h"
#include "match/CardOpen_Event.h"
#include "match/Counting.h"
#include "match/HealthBarController.h"
#include "match/IngameController.h"
#include "match/Ingame_Refs.h"
#include "match/LevelController.h"
#include "match/MissionController.h"
#include "match/PowerUp_Event.h"
#include "match/SlowmotionController.h"
#include "match/Wingame_InfoLoad.h"
#include "menus/AudioController.h"
#include "menus/UIScreen.h"
#include "menus/UIScreenEvent.h"
#include "menus/UIScreenManager.h"
#include "profile/PlayerPersistentData.h"
#include "profile/TraningBoostController.h"

namespace content {
namespace {

using brawlix::LevelController;
using engine::Color;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vec2;

// The level the next load plays, counted from 0 (the mission controller takes it at build).
int& ChosenLevelIndex() {
  static int i = 0;
  return i;
}

// Runs an action whenever its object is shown (the screens' "opened" events).
class ScreenHook : public engine::Component {
 public:
  std::vector<brawlix::SuggestedFunction> onShow;

 protected:
  void OnEnable() override {
    for (auto& f : onShow)
      if (f) f();
  }
};

struct Summary {
  std::string outcome;
  double wonAt = -1;
  int playerHealth = 0;
  int playerMaxHealth = 0;
  brawlix::FightStats stats;
};

// Watches the fight for the run: the summary's numbers, and in a headless run the end of the run
// once the win or the lose screen is up.
class IngameDirector : public engine::Component {
 public:
  std::shared_ptr<Summary> summary;
  engine::Ref<brawlix::UIScreen> winScreen;
  engine::Ref<brawlix::UIScreen> loseScreen;
  // A win is over once its card is drawn (by the player or the countdown).
  engine::Ref<brawlix::CardOpen_Event> cards;
  bool endRunOnResult = false;

 protected:
  void Update() override {
    auto* level = LevelController::Instance();
    if (level && level->Result().won && summary->wonAt < 0) summary->wonAt = engine::Time::unscaledTime();
    if (summary->outcome.empty()) {
      summary->stats = brawlix::FightStats::Current();
      if (brawlix::Player* p = brawlix::Player::instance.Get()) {
        summary->playerHealth = p->Health();
        summary->playerMaxHealth = p->MaxHealth();
      }
      const bool cardDrawn = !cards || cards->PickedPrize() >= 0;
      const char* outcome = winScreen && winScreen->isShown && cardDrawn ? "win"
                            : loseScreen && loseScreen->isShown          ? "loss"
                                                                         : nullptr;
      if (outcome) {
        summary->outcome = outcome;
        Report().outcome = outcome;
        engine::Log::Info("Fight over: {}", outcome);
        if (endRunOnResult) Report().ended = true;
      }
    }
    // Desktop keys: Escape is the window's, Tab pauses and resumes.
    if (engine::Input::GetKeyDown(engine::Key::Tab))
      if (auto* ingame = brawlix::IngameController::Instance()) {
        auto* screens = brawlix::UIScreenManager::Instance();
        brawlix::UIScreen* setting = screens ? screens->GetScreen(brawlix::Ingame_ScreenName::Setting) : nullptr;
        if (setting && setting->isShown) {
          brawlix::UIScreenEvent::Instance()->SceneOff(setting);
          ingame->Setting_Exit();
        } else if (setting && summary->outcome.empty()) {
          ingame->Setting_Click();
          brawlix::UIScreenEvent::Instance()->ScreenOn(setting);
        }
      }
  }
};

std::string SummaryFields(const Summary& s) {
  auto* level = LevelController::Instance();
  const bool survival = LevelController::currentMode == brawlix::GameMode::Survival;
  const brawlix::FightResult r = level ? level->Result() : brawlix::FightResult{};
  char buf[640];
  std::snprintf(buf, sizeof buf,
                "\"mode\":\"%s\",\"chapter\":%d,\"level\":%d,\"wavesReached\":%d,\"stars\":%d,\"gold\":%d,"
                "\"replay\":%s,\"bestWave\":%d,\"wonAt\":%.3f,\"levelSeconds\":%d,\"playerHealth\":%d,"
                "\"playerMaxHealth\":%d,\"enemiesKilled\":%d,\"hitsDealt\":%d,\"hitsTaken\":%d",
                survival ? "survival" : "story",
                survival || !LevelController::chapter ? 0 : LevelController::chapter->id + 1,
                survival ? 0 : ChosenLevelIndex() + 1, level ? level->CurrentWave() : 0, r.star, r.gold,
                r.replay ? "true" : "false", brawlix::PlayerPersistentData::BestWave(), s.wonAt, r.seconds,
                s.playerHealth, s.playerMaxHealth, s.stats.enemiesKilled, s.stats.hitsDealt, s.stats.hitsTaken);
  return buf + WinSummaryFields();
}

// --- UI pieces, laid out on the 1920 x 1080 reference ---

RectTransform* Node(const std::string& name, RectTransform* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                    Vec2 pos, Vec2 size) {
  return content::Node(name, parent->transform(), anchorMin, anchorMax, pivot, pos, size);
}
using content::Node;

engine::Image* Panel(RectTransform* rt, Color c, float radius = 0) {
  auto* img = rt->gameObject()->AddComponent<engine::Image>();
  img->SetColor(c);
  if (radius > 0) img->SetRoundedRect(radius);
  return img;
}

engine::Text* Label(RectTransform* rt, const std::string& s, float size, Color c,
                    TextAnchor align = TextAnchor::MiddleCenter, bool bold = false) {
  auto* t = rt->gameObject()->AddComponent<engine::Text>();
  t->SetText(s);
  t->SetFontSize(size);
  t->SetColor(c);
  t->SetAlignment(align);
  t->SetBold(bold);
  t->SetRaycastTarget(false);
  t->SetShadow({0, -3}, Color(0, 0, 0, 0.45f));
  return t;
}

engine::Button* MakeButton(const std::string& name, engine::Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                           const std::string& text, unsigned color, brawlix::SuggestedFunction onClick) {
  RectTransform* rt = Node(name, parent, anchor, anchor, {0.5f, 0.5f}, pos, size);
  Panel(rt, Color::Hex(color), 26);
  RectTransform* label = Node("Label", rt, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  Label(label, text, 46, Color::White(), TextAnchor::MiddleCenter, true);
  auto* b = rt->gameObject()->AddComponent<engine::Button>();
  if (onClick) b->onClick += std::move(onClick);
  return b;
}

// A screen of the stack: a dimmed full-screen layer with a card in the middle.
struct ScreenParts {
  brawlix::UIScreen* screen = nullptr;
  RectTransform* card = nullptr;
};
ScreenParts MakeScreen(const std::string& name, engine::Transform* canvas, const std::string& title,
                       unsigned titleColor, Vec2 cardSize) {
  RectTransform* root = Node(name, canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  Panel(root, Color(0.03f, 0.03f, 0.08f, 0.62f));
  RectTransform* card = Node("Card", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, cardSize);
  Panel(card, Color::Hex(0x242a3d), 40);
  RectTransform* head = Node("Title", card, {0, 1}, {1, 1}, {0.5f, 1}, {0, -30}, {0, 120});
  Label(head, title, 88, Color::Hex(titleColor), TextAnchor::MiddleCenter, true);
  auto* screen = root->gameObject()->AddComponent<brawlix::UIScreen>();
  root->gameObject()->SetActive(false);
  return {screen, card};
}

// A counter's label (and an optional ring that fills once a second).
brawlix::Counting* MakeCounter(const std::string& name, engine::Transform* parent, Vec2 anchor, Vec2 pos,
                               float fontSize, bool ring) {
  RectTransform* rt = Node(name, parent, anchor, anchor, {0.5f, 0.5f}, pos, {fontSize * 2.4f, fontSize * 1.4f});
  auto* counting = rt->gameObject()->AddComponent<brawlix::Counting>();
  if (ring) {
    RectTransform* r =
        Node("Ring", rt, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {fontSize * 1.5f, fontSize * 1.5f});
    auto* img = Panel(r, Color(1, 0.78f, 0.3f, 0.35f));
    img->SetShape(engine::Image::Shape::Ellipse);
    img->SetType(engine::Image::Type::Filled);
    img->SetFillMethod(engine::Image::FillMethod::Radial360);
    img->SetRaycastTarget(false);
    counting->progress = img;
  }
  RectTransform* label = Node("Number", rt, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  counting->textNumber = Label(label, "", fontSize, Color::White(), TextAnchor::MiddleCenter, true);
  rt->gameObject()->SetActive(false);
  return counting;
}

RectTransform* BuildJoystick(engine::Transform* canvas) {
  // A wide area round the point the in-game controller puts 400 x 300 in from a bottom corner:
  // press anywhere in it and drag.
  RectTransform* area = Node("Joystick", canvas, {0, 0}, {0, 0}, {0.5f, 0.5f}, {400, 300}, {800, 600});
  Panel(area, Color::Clear());
  RectTransform* base = Node("Base", area, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {260, 260});
  auto* baseImage = Panel(base, Color(1, 1, 1, 0.12f));
  baseImage->SetShape(engine::Image::Shape::Ellipse);
  baseImage->SetRaycastTarget(false);
  RectTransform* knob = Node("Handle", base, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {120, 120});
  auto* knobImage = Panel(knob, Color(1, 1, 1, 0.45f));
  knobImage->SetShape(engine::Image::Shape::Ellipse);
  knobImage->SetRaycastTarget(false);
  auto* stick = area->gameObject()->AddComponent<engine::Joystick>();
  stick->background = base;
  stick->handle = knob;
  area->gameObject()->AddComponent<brawlix::SmartJoystick>()->handle = knob;
  return area;
}

// Enemies face the player and each hangs at its own height, not the template's.
void DressEnemy(brawlix::EnemyAI* e) {
  brawlix::Player* player = brawlix::Player::instance.Get();
  float playerX = player && player->Head() ? player->Head()->position().x : 0;
  engine::Vec3 at = e->transform()->position();
  if (at.x > playerX) e->transform()->SetLocalEulerAngles({0, 180, 0});
  if (brawlix::Puppeteer* pup = e->GetPuppeteer()) {
    float bob = std::clamp(at.y * 0.6f + 0.9f, -2.0f, 5.5f);
    pup->downValue = bob;
    pup->upValue = bob + 0.5f;
  }
  AddFighterEffects(e);
}

brawlix::Player* MakePlayer(Vec2 at) {
  brawlix::Player* player = nullptr;
  {
    engine::BuildScope scope;
    auto skin = static_cast<brawlix::StickmanSkin>(
        brawlix::PlayerPersistentData::GetUsedItem(brawlix::LoadingItem::Skin) % brawlix::kStickmanSkinCount);
    auto* root = BuildPlayer(nullptr, skin);
    root->transform()->SetPosition({at.x, at.y, 0});
    player = root->GetComponent<brawlix::Player>();
  }
  brawlix::Player::instance = player;
  AddFighterEffects(player);
  ArmFighter(player, Settings().weapons);
  if (auto* enemies = brawlix::EnemyManager::Instance()) enemies->player = player->Hip()->transform();
  return player;
}

void ReloadFight() { engine::SceneManager::LoadSceneAsync("Ingame"); }

void Build(engine::Scene&) {
  SetupGameLayers();
  RunSettings& run = Settings();
  Report() = RunReport{};
  auto summary = std::make_shared<Summary>();
  Report().fields = [summary] { return SummaryFields(*summary); };
  brawlix::FightStats::Reset();
  brawlix::Player::instance = nullptr;

  auto* services = engine::GameObject::Create("Services");
  services->AddComponent<brawlix::EventDispatcher>();
  BuildSlowmotion(services->transform());
  brawlix::SlowmotionController::Instance()->TimeFreeze(brawlix::SlowmotionController::MAX_TIMESCALE);
  MatchEffects fx = BuildMatchEffects(services->transform());
  auto* enemies = services->AddComponent<brawlix::EnemyManager>();
  BuildAudioController(services->transform())->ChangeBGMusic(false);
  auto* weapons = BuildWeaponManager(services->transform());
  weapons->random.Seed(engine::Random::Shared().Next());
  BuildTrapManager(services->transform());
  auto* missions = services->AddComponent<brawlix::MissionController>();
  auto* screens = services->AddComponent<brawlix::UIScreenManager>();
  services->AddComponent<brawlix::UIScreenEvent>();
  BuildFightCamera();
  BuildArena();
  auto* backdrops = BuildBackgroundManager();
  (void)enemies;

  const bool survival = LevelController::currentMode == brawlix::GameMode::Survival;
  if (!survival && LevelController::chapter && LevelController::level) {
    const brawlix::Chapter& c = *LevelController::chapter;
    const brawlix::Level& l = *LevelController::level;
    int number = l.mission3Type == brawlix::Mission3::CompleteLevelInTime ? c.mission3completedSecond
                 : l.mission3Type == brawlix::Mission3::Headshot          ? c.mission3headshotTime
                                                                          : 0;
    missions->SetMission(c.mission2healthLeft, l.mission3Type, number, ChosenLevelIndex(), c.id);
    // The chapter's backdrop, as the chapter select stores it.
    brawlix::PlayerPersistentData::SetBackground(c.background);
  }
  backdrops->SetBackground(brawlix::PlayerPersistentData::background());
  backdrops->OnGameStart();

  // --- the in-game canvas ---
  engine::EventSystem::Ensure();
  auto* canvas = engine::Canvas::Create("Ingame Canvas");
  canvas->SetSortingLayerName("UI");
  engine::Transform* ui = canvas->transform();
  RectTransform* joystick = BuildJoystick(ui);
  RectTransform* bar = Node("PowerUp Bar", ui, {0.72f, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 200});
  auto* powerUps = bar->gameObject()->AddComponent<brawlix::PowerUp_Event>();
  BuildPowerUpBar(powerUps);

  RectTransform* top = Node("Top Text", ui, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -24}, {1400, 170});
  auto* caption = Label(Node("Caption", top, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}), "", 52, Color::White(),
                        TextAnchor::MiddleCenter, true);
  auto* bestWave = Label(Node("Best Wave", top, {0, 1}, {1, 1}, {0.5f, 1}, {0, -80}, {0, 60}), "", 40,
                         Color::Hex(0xffd36a), TextAnchor::MiddleCenter);
  bestWave->gameObject()->SetActive(false);
  brawlix::Counting* countDown = MakeCounter("Countdown", ui, {0.5f, 0.5f}, {0, 60}, 230, true);
  // Authored: a real-time 3, 2, 1 with the first tick sound, so the slowed pause between waves
  // lasts three seconds of the player's time.
  countDown->startValue = 3;
  countDown->endValue = 0;
  countDown->countingType = brawlix::CountingStep::RealTime;
  countDown->soundType = brawlix::CountingSoundType::One;
  // The play time counts up in game time: it stops with the pause and stretches in slow motion.
  brawlix::Counting* playCount = MakeCounter("Play Time", ui, {1, 1}, {-330, -70}, 44, false);
  playCount->startValue = 0;
  playCount->endValue = 100000;
  playCount->countingType = brawlix::CountingStep::TimeScaler;
  playCount->format = brawlix::TextFormat::MM_SS;

  // --- screens, in Ingame_ScreenName order ---
  ScreenParts setting = MakeScreen("Setting", ui, "Paused", 0xffffff, {820, 640});
  ScreenParts win = MakeScreen("EndgameWin", ui, "Victory!", 0xffd36a, {1600, 1010});
  ScreenParts lose = MakeScreen("EndgameLose", ui, "Defeated", 0xff6b5e, {1100, 780});
  ScreenParts revive = MakeScreen("Revive", ui, "Revive?", 0x7fe3a0, {900, 700});
  for (ScreenParts* s : {&setting, &win, &lose, &revive}) screens->screens.emplace_back(s->screen);

  auto* ingameObject = engine::GameObject::Create("Ingame");
  auto* ingame = ingameObject->AddComponent<brawlix::IngameController>();
  ingame->joystickArea = joystick;
  ingame->powerUpProp = powerUps;
  ingame->powerUp_Event = powerUps;
  engine::Ref<brawlix::IngameController> ingameRef(ingame);
  auto onIngame = [ingameRef](void (brawlix::IngameController::*fn)()) {
    return [ingameRef, fn] {
      if (ingameRef) (ingameRef.Get()->*fn)();
    };
  };

  // Pause: resume or leave.
  MakeButton("Resume", setting.card->transform(), {0.5f, 0.5f}, {0, 10}, {480, 130}, "Resume", 0x3e9b5c, [] {
    brawlix::UIScreenEvent::Instance()->SceneOff(
        brawlix::UIScreenManager::Instance()->GetScreen(brawlix::Ingame_ScreenName::Setting));
    if (auto* i = brawlix::IngameController::Instance()) i->Setting_Exit();
  });
  MakeButton("Home", setting.card->transform(), {0.5f, 0.5f}, {0, -170}, {480, 130}, "Home", 0x4b5675,
             onIngame(&brawlix::IngameController::Home));
  MakeButton("Pause", ui, {1, 1}, {-90, -90}, {120, 120}, "II", 0x39415a, [] {
    auto* i = brawlix::IngameController::Instance();
    auto* m = brawlix::UIScreenManager::Instance();
    if (!i || !m || m->screenDepth() > 0) return;
    i->Setting_Click();
    brawlix::UIScreenEvent::Instance()->ScreenOn(m->GetScreen(brawlix::Ingame_ScreenName::Setting));
  });

  // Win: missions, stars, gold and the card draw with its continue buttons.
  WinScreenParts winParts = BuildWinScreen(win.card, onIngame(&brawlix::IngameController::Home));

  // Lose: the score or advice, skip, replay, home.
  auto* loseReward = Label(Node("Score", lose.card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 150}, {1000, 90}), "",
                           60, Color::Hex(0xffd36a), TextAnchor::MiddleCenter, true);
  auto* advise = Label(Node("Advice", lose.card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 30}, {960, 150}), "", 40,
                       Color::Hex(0xdfe3f0));
  auto* skip = MakeButton("Skip Level", lose.card->transform(), {0.5f, 0}, {-330, 110}, {360, 130}, "Skip level",
                          0x8a5cc2, nullptr);
  RectTransform* adMark =
      Node("Ad Mark", RectTransform::Of(skip->gameObject()), {1, 1}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {90, 56});
  Panel(adMark, Color::Hex(0xffd36a), 14);
  Label(Node("Text", adMark, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), "AD", 32, Color::Hex(0x3a2a00),
        TextAnchor::MiddleCenter, true);
  auto* replay = MakeButton("Replay", lose.card->transform(), {0.5f, 0}, {60, 110}, {300, 130}, "Replay", 0x3e9b5c, [] {
    if (auto* i = brawlix::IngameController::Instance()) i->EndGame();
    ReloadFight();
  });
  auto* loseHome = MakeButton("Home", lose.card->transform(), {0.5f, 0}, {400, 110}, {260, 130}, "Home", 0x4b5675,
                              onIngame(&brawlix::IngameController::Home));

  // Revive: a five-second real-time offer; a tap asks for the rewarded ad.
  brawlix::Counting* reviveCount =
      MakeCounter("Revive Countdown", revive.card->transform(), {0.5f, 0.5f}, {0, 40}, 150, true);
  reviveCount->startValue = 5;
  reviveCount->endValue = 0;
  reviveCount->countingType = brawlix::CountingStep::RealTime;
  reviveCount->soundType = brawlix::CountingSoundType::Two;
  ingame->reviveCount = reviveCount;
  MakeButton("Revive", revive.card->transform(), {0.5f, 0}, {-170, 110}, {380, 130}, "Revive", 0x3e9b5c,
             onIngame(&brawlix::IngameController::RespawnClick));
  MakeButton("No Thanks", revive.card->transform(), {0.5f, 0}, {210, 110}, {320, 130}, "No thanks", 0x4b5675,
             [reviveCount] {
               // Giving up ends the offer as its countdown would.
               for (auto& e : reviveCount->endEvent)
                 if (e) e();
               if (reviveCount->endCallback) reviveCount->endCallback();
             });

  BuildTrainingBoost(services->transform(), ui, lose.card);

  // --- the level controller and its scene references ---
  auto* levelObject = engine::GameObject::Create("Level");
  engine::BuildScope scope;
  auto* level = levelObject->AddComponent<LevelController>();
  for (int s = 0; s < brawlix::kStickmanSkinCount; ++s)
    if (const engine::Template* t = engine::Templates::Find(EnemyTemplateName(static_cast<brawlix::StickmanSkin>(s))))
      level->stickmanTemplates.push_back(*t);
  level->enemyDresser = DressEnemy;
  level->countDown = countDown;
  level->playCount = playCount;
  level->textLevelAndWave = caption;
  level->bestWaveTxt = bestWave;
  level->loseReward = loseReward;
  level->adviseTxt = advise;
  level->wingameLoad = winParts.wingame;
  level->cardOpenEvent = winParts.cards;
  level->loseAdsBtn = skip;
  level->homeBtn = loseHome;
  level->loseAdsIcon = adMark->gameObject();

  auto* refs = services->AddComponent<brawlix::Ingame_Refs>();
  refs->ingameCanvas = canvas->gameObject();
  refs->topTextArea = top->gameObject();
  refs->winGameMainContent = win.card;
  refs->prizeAutoOpen = winParts.countdown;
  refs->loseGameReplayBtn = replay;
  refs->winGameScreen = win.screen->gameObject();
  RectTransform* dim = Node("Mask", ui, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  refs->ingameMask = Panel(dim, Color(0, 0, 0, 0));
  refs->ingameMask->SetRaycastTarget(false);
  dim->gameObject()->SetActive(false);
  refs->ingameDetector = top->gameObject();

  win.screen->gameObject()->AddComponent<ScreenHook>()->onShow = {
      onIngame(&brawlix::IngameController::PlayEndgameSound)};
  lose.screen->gameObject()->AddComponent<ScreenHook>()->onShow = {
      [] {
        if (auto* l = LevelController::Instance()) l->LoseGameShow();
      },
      onIngame(&brawlix::IngameController::PlayEndgameSound),
      onIngame(&brawlix::IngameController::CheckInterAdsAndRateUs)};
  revive.screen->gameObject()->AddComponent<ScreenHook>()->onShow = {
      onIngame(&brawlix::IngameController::OnReviveOffer)};

  // --- the player ---
  MakePlayer({-4, -3.2f});
  if (fx.healthBars) fx.healthBars->SetPlayerFollowerActive(1, true);

  auto* director = engine::GameObject::Create("Director")->AddComponent<IngameDirector>();
  director->summary = summary;
  director->winScreen = win.screen;
  director->loseScreen = lose.screen;
  director->cards = winParts.cards;
  director->endRunOnResult = run.headless;
}

}  // namespace

void ChooseStoryLevel(int chapterNumber, int levelNumber) {
  if (chapterNumber < 1 || chapterNumber > kChapterCount)
    throw std::invalid_argument("no chapter " + std::to_string(chapterNumber) + " (there are " +
                                std::to_string(kChapterCount) + ")");
  auto chapter = GetChapter(chapterNumber);
  const int count = static_cast<int>(chapter->levels.size());
  if (levelNumber < 1 || levelNumber > count)
    throw std::invalid_argument("chapter " + std::to_string(chapterNumber) + " has no level " +
                                std::to_string(levelNumber) + " (it has " + std::to_string(count) + ")");
  ChosenLevelIndex() = levelNumber - 1;
  // The level shares the chapter's lifetime.
  LevelController::LoadLevelJson(
      std::shared_ptr<const brawlix::Level>(chapter, &chapter->levels[static_cast<size_t>(levelNumber - 1)]), chapter);
  LevelController::currentMode = brawlix::GameMode::Story;
}

void ChooseSurvival() {
  GetEndless();
  LevelController::currentMode = brawlix::GameMode::Survival;
}

void RegisterIngame() {
  RegisterFighterTemplates();
  RegisterTrapTemplates();
  RegisterWeaponTemplates();
  LevelController::endlessSource = [] { return GetEndless(); };
  brawlix::IngameController::resurrectFighter = [](Vec2 at) { return MakePlayer(at); };
  // Until the menus exist, leaving a fight replays it, and the next level starts at once.
  brawlix::IngameController::loadMenu = [] {
    if (engine::SceneManager::IsRegistered("Menu"))
      engine::SceneManager::LoadSceneAsync("Menu");
    else
      ReloadFight();
  };
  LevelController::loadMenuToLevel = [](std::shared_ptr<const brawlix::Chapter> chapter, int levelId) {
    if (auto* i = brawlix::IngameController::Instance()) i->EndGame();
    try {
      ChooseStoryLevel(chapter->id + 1, levelId + 2);
    } catch (const std::exception& e) {
      engine::Log::Warning("{}", e.what());
    }
    ReloadFight();
  };
  engine::SceneManager::Register("Ingame", Build);
}

}  // namespace content
