#include "content/Ingame.h"

#include <algorithm>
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
#include "content/MenuWidgets.h"
#include "content/PowerUpBar.h"
#include "content/RunSettings.h"
#include "content/Sandbox.h"
#include "content/ShopCatalog.h"
#include "content/SlowmoCamera.h"
#include "content/TrainingBoost.h"
#include "content/Traps.h"
#include "content/UiNodes.h"
#include "content/Weapons.h"
#include "content/WinScreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RunEnd.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Input.h"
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
#include "fighters/SkinCustomer.h"
#include "fighters/SmartJoystick.h"
#include "fighters/TrapManager.h"
#include "fighters/Weapon.h"
#include "fighters/WeaponManager.h"
#include "foundation/AudioController.h"
#include "foundation/EventDispatcher.h"
#include "match/BackgroundManager.h"
#include "match/CardOpenEvent.h"
#include "match/Counting.h"
#include "match/HealthBarController.h"
#include "match/IngameController.h"
#include "match/IngameRefs.h"
#include "match/LevelController.h"
#include "match/MissionController.h"
#include "match/PowerUpEvent.h"
#include "match/SlowmotionController.h"
#include "match/TrainingBoostController.h"
#include "match/WinGameInfoLoad.h"
#include "menus/AnimatedButton.h"
#include "menus/RateUsController.h"
#include "menus/UIScreen.h"
#include "menus/UIScreenEvent.h"
#include "menus/UIScreenManager.h"
#include "profile/PlayerPersistentData.h"
#include "profile/ShopInfo.h"

namespace content {
namespace {

using brawlix::LevelController;
using engine::Color;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vec2;

// The level the next load plays, counted from 0 (the mission controller takes it at build).
// Seconds after an end screen opens before the rating request: after the win's and the lose's
// interstitial offers (1 s and 2 s).
constexpr float kRateUsDelay = 2.5f;

// Reset at a run's end with the rest of the level choice.
int& ChosenLevelIndex() { return LevelController::levelIndex; }

struct Summary {
  std::string outcome;
  double wonAt = -1;
  int playerHealth = 0;
  int playerMaxHealth = 0;
  int skin = -1;
  std::string hands[2];
  brawlix::FightStats stats;
  // Taken while the fight's scene lives: a driven run may go on to the menu and end there.
  bool survival = false;
  int chapterId = 0;  // from 0, as the profile counts
  int levelId = 0;
  int wavesReached = 0;
  brawlix::FightResult result;
  std::string drawFields;
  // The run clock each time the player fell, and the revives it took.
  std::vector<double> playerFalls;
  int revives = 0;
  // The fighter whose fall is counted already (a revive brings a new one).
  engine::Ref<brawlix::Player> fallen;
};

// Watches the fight for the run: the summary's numbers, and in a headless run the end of the run
// once the win or the lose screen is up.
class IngameDirector : public engine::Component {
 public:
  std::shared_ptr<Summary> summary;
  engine::Ref<brawlix::UIScreen> winScreen;
  engine::Ref<brawlix::UIScreen> loseScreen;
  // A win is over once its card is drawn (by the player or the countdown).
  engine::Ref<brawlix::CardOpenEvent> cards;
  // Set for headless runs: the outcome then also ends the run. Otherwise it is only recorded.
  bool endRunOnResult = false;

 protected:
  void Start() override {
    if (!Settings().weapons.empty())
      if (brawlix::Player* p = brawlix::Player::instance.Get()) ArmFighter(p, Settings().weapons);
  }
  void Update() override {
    auto* level = LevelController::Instance();
    if (level && level->Result().won && summary->wonAt < 0) summary->wonAt = engine::Time::unscaledTime();
    brawlix::Player* player = brawlix::Player::instance.Get();
    if (player && player->isDead && summary->fallen.Get() != player) {
      summary->fallen = player;
      summary->playerFalls.push_back(engine::Time::unscaledTime());
    }
    if (auto* ingame = brawlix::IngameController::Instance()) summary->revives = ingame->RevivesUsed();
    if (summary->outcome.empty()) {
      summary->stats = brawlix::FightStats::Current();
      if (player) {
        summary->playerHealth = player->Health();
        summary->playerMaxHealth = player->MaxHealth();
        if (auto* customer = player->GetComponent<brawlix::SkinCustomer>())
          summary->skin = static_cast<int>(customer->skin);
        for (int h = 0; h < 2; ++h) {
          brawlix::BodyPart* hand = player->GetHand(static_cast<brawlix::Hand>(h));
          summary->hands[h] = hand && hand->weaponAttached ? hand->weaponAttached->gameObject()->name() : std::string();
        }
      }
      if (level) {
        summary->result = level->Result();
        summary->wavesReached = level->CurrentWave();
        if (summary->result.won) summary->drawFields = WinDrawFields();
      }
      const bool cardDrawn = !cards || cards->PickedPrize() >= 0;
      const char* outcome = winScreen && winScreen->IsOpen() && cardDrawn ? "win"
                            : loseScreen && loseScreen->IsOpen()          ? "loss"
                                                                          : nullptr;
      if (outcome) {
        summary->outcome = outcome;
        Report().outcome = outcome;
        engine::Log::Info("Fight over: {}", outcome);
        if (endRunOnResult) Report().ended = true;
      }
    }
    // Desktop keys: Tab opens and closes the pause (Escape is the back action's).
    if (engine::Input::GetKeyDown(engine::Key::Tab) && summary->outcome.empty()) {
      auto* screens = brawlix::UIScreenManager::Instance();
      auto* events = brawlix::UIScreenEvent::Instance();
      brawlix::UIScreen* setting = screens ? screens->GetScreen(brawlix::IngameScreenName::Setting) : nullptr;
      if (setting && events) {
        if (setting->IsOpen())
          events->OnExitClick(setting);
        else if (screens->GetCurrent() == nullptr || screens->GetCurrent() == events->MenuScreen())
          events->OnOpenClick(setting);
      }
    }
  }
};

// The equipped shop weapon as hand types: {left, right}.
std::vector<int> EquippedWeaponTypes() {
  const brawlix::WeaponInfo* weapon = brawlix::ShopInfo::Current().GetWeaponInfo(
      brawlix::PlayerPersistentData::GetUsedItem(brawlix::LoadingItem::Weapon));
  if (!weapon || weapon->id == 0) return {0, 0};
  const int type = static_cast<int>(weapon->weaponType);
  return {weapon->usingNumber == 2 ? type : 0, type};
}

// What the player fights with: the skin worn, the shop weapon equipped and what the hands hold.
std::string GearFields(const Summary& s) {
  return ",\"skin\":" + std::to_string(s.skin) +
         ",\"weapon\":" + std::to_string(brawlix::PlayerPersistentData::GetUsedItem(brawlix::LoadingItem::Weapon)) +
         ",\"hands\":[\"" + s.hands[0] + "\",\"" + s.hands[1] + "\"]";
}

std::string SummaryFields(const Summary& s) {
  const brawlix::FightResult& r = s.result;
  char buf[640];
  std::snprintf(buf, sizeof buf,
                "\"mode\":\"%s\",\"chapter\":%d,\"level\":%d,\"wavesReached\":%d,\"stars\":%d,\"gold\":%d,"
                "\"replay\":%s,\"bestWave\":%d,\"wonAt\":%.3f,\"levelSeconds\":%d,\"playerHealth\":%d,"
                "\"playerMaxHealth\":%d,\"enemiesKilled\":%d,\"hitsDealt\":%d,\"hitsTaken\":%d,\"playerFalls\":[",
                s.survival ? "survival" : "story", s.survival ? 0 : s.chapterId + 1, s.survival ? 0 : s.levelId + 1,
                s.wavesReached, r.star, r.gold, r.replay ? "true" : "false", brawlix::PlayerPersistentData::BestWave(),
                s.wonAt, r.seconds, s.playerHealth, s.playerMaxHealth, s.stats.enemiesKilled, s.stats.hitsDealt,
                s.stats.hitsTaken);
  std::string out = buf;
  for (size_t i = 0; i < s.playerFalls.size(); ++i) {
    std::snprintf(buf, sizeof buf, "%s%.3f", i ? "," : "", s.playerFalls[i]);
    out += buf;
  }
  out += "],\"revives\":" + std::to_string(s.revives);
  out += GearFields(s);
  out += s.drawFields.empty() ? ",\"victory\":\"\",\"cardPrize\":-1,\"cardType\":\"\",\"cardAmount\":0" : s.drawFields;
  return out + ProfileSummaryFields(s.chapterId, s.levelId);
}

// --- UI pieces, laid out on the 1920 x 1080 reference ---

RectTransform* Node(const std::string& name, RectTransform* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                    Vec2 pos, Vec2 size) {
  // Qualified because this overload hides the namespace's own Node inside the unnamed namespace.
  // The using-declaration below brings that one back, so callers can pass either kind of parent.
  return content::Node(name, parent->transform(), anchorMin, anchorMax, pivot, pos, size);
}
using content::Node;

// Leaves the image's raycast setting alone, so purely decorative panels must have it turned off by
// the caller. A radius of 0 keeps square corners.
engine::Image* Panel(RectTransform* rt, Color c, float radius = 0) {
  auto* img = rt->gameObject()->AddComponent<engine::Image>();
  img->SetColor(c);
  if (radius > 0) img->SetRoundedRect(radius);
  return img;
}

// The fight's labels carry a soft drop shadow.
engine::Text* Label(RectTransform* rt, const std::string& s, float size, Color c,
                    TextAnchor align = TextAnchor::MiddleCenter, bool bold = false) {
  return AddLabel(rt, s, size, c, align, bold, engine::TextShadow{{0, -3}, Color(0, 0, 0, 0.45f)});
}

// A counter's label (and an optional ring that fills once a second).
brawlix::Counting* MakeCounter(const std::string& name, engine::Transform* parent, Vec2 anchor, Vec2 pos,
                               float fontSize, bool ring) {
  RectTransform* rt = Node(name, parent, anchor, anchor, {0.5f, 0.5f}, pos, {fontSize * 2.4f, fontSize * 1.4f});
  auto* counting = rt->gameObject()->AddComponent<brawlix::Counting>();
  if (ring) {
    // A dark disc with a bright ring that runs round it: the number reads on any backdrop.
    const Vec2 side{fontSize * 1.5f, fontSize * 1.5f};
    RectTransform* disc = Node("Disc", rt, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, side);
    Panel(disc, Color(0.06f, 0.08f, 0.14f, 0.55f))->SetShape(engine::Image::Shape::Ellipse);
    disc->gameObject()->GetComponent<engine::Image>()->SetRaycastTarget(false);
    RectTransform* r = Node("Ring", rt, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, side);
    auto* img = Panel(r, Color::Hex(0xffc83d));
    img->SetShape(engine::Image::Shape::Ellipse);
    img->SetType(engine::Image::Type::Filled);
    img->SetFillMethod(engine::Image::FillMethod::Radial360);
    img->SetRaycastTarget(false);
    counting->progress = img;
    RectTransform* hole = Node("Hole", rt, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, side * 0.84f);
    Panel(hole, Color(0.07f, 0.09f, 0.16f, 0.92f))->SetShape(engine::Image::Shape::Ellipse);
    hole->gameObject()->GetComponent<engine::Image>()->SetRaycastTarget(false);
  }
  RectTransform* label = Node("Number", rt, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  counting->textNumber = Label(label, "", fontSize, Color::White(), TextAnchor::MiddleCenter, true);
  rt->gameObject()->SetActive(false);
  return counting;
}

// The stick at rest is an outline with a faint knob, so a fighter in that corner shows through;
// held, it is drawn solid.
class StickLook : public engine::Component {
 public:
  engine::Ref<engine::Joystick> stick;
  engine::Ref<engine::Image> baseImage;
  engine::Ref<engine::Image> knobImage;

 protected:
  void LateUpdate() override {
    if (!stick || !baseImage || !knobImage) return;
    const bool held = stick->pressed();
    if (held == held_ && shown_) return;
    held_ = held;
    shown_ = true;
    baseImage->SetColor(Color(1, 1, 1, held ? 0.14f : 0.0f));
    baseImage->SetOutline(5, Color(1, 1, 1, held ? 0.3f : 0.22f));
    knobImage->SetColor(Color(1, 1, 1, held ? 0.5f : 0.16f));
  }

 private:
  bool held_ = false;
  bool shown_ = false;
};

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
  auto* look = area->gameObject()->AddComponent<StickLook>();
  look->stick = stick;
  look->baseImage = baseImage;
  look->knobImage = knobImage;
  return area;
}

// What BuildLevelFight leaves for AttachLevelScreens within the same scene build.
struct FightParts {
  // Passed on so that the director writes to the same Summary the report already reads.
  std::shared_ptr<Summary> summary;
  engine::Ref<LevelController> level;
  engine::Ref<brawlix::IngameController> ingame;
};
// Holds the handles between the two build steps. AttachLevelScreens empties it when done, so
// handles from one fight aren't wired to the next one's screens.
FightParts& Parts() {
  static FightParts p;
  return p;
}

// The shown buttons among `names` in a row, centred on the card, in the order given.
// Three share the card's width (less a margin); two keep their full size.
void CentreShownButtons(RectTransform* card, std::initializer_list<const char*> names) {
  constexpr float kGap = 30, kMargin = 40, kFullStep = 490;
  std::vector<RectTransform*> shown;
  for (const char* name : names)
    if (engine::Transform* t = card->transform()->Find(name))
      if (auto* rt = RectTransform::Of(t->gameObject()); rt && t->gameObject()->activeSelf()) shown.push_back(rt);
  if (shown.empty()) return;
  const float n = static_cast<float>(shown.size());
  const float step = std::min(kFullStep, (card->sizeDelta().x - kMargin + kGap) / n);
  const float first = -step * (n - 1) / 2;
  for (size_t i = 0; i < shown.size(); ++i) {
    shown[i]->SetAnchoredPosition({first + step * static_cast<float>(i), shown[i]->anchoredPosition().y});
    shown[i]->SetSizeDelta({step - kGap, shown[i]->sizeDelta().y});
  }
}

// Fixes the label size so that the buttons added here match each other.
content::ButtonLook Look(Color color, const std::string& label) {
  content::ButtonLook look;
  look.color = color;
  look.label = label;
  look.labelSize = 48;
  return look;
}

}  // namespace

void BuildLevelFight(brawlix::Player* carried) {
  SetupGameLayers();
  Report() = RunReport{};
  auto summary = std::make_shared<Summary>();
  summary->survival = LevelController::currentMode == brawlix::GameMode::Survival;
  summary->chapterId = LevelController::chapter ? LevelController::chapter->id : 0;
  summary->levelId = ChosenLevelIndex();
  Report().fields = [summary] { return SummaryFields(*summary); };
  brawlix::FightStats::Reset();

  // Before the weapon manager: its random pool leaves out the weapons the catalogue switches off,
  // and the skins' bonuses hold when a fight starts without the menu.
  EnsureShopCatalog();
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
  BuildFightCamera();
  BuildArena();
  auto* backdrops = BuildBackgroundManager();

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

  // --- the heads-up canvas: joystick, power-up bar, caption, countdown and play time ---
  engine::EventSystem::Ensure();
  auto* canvas = engine::Canvas::Create("Ingame Canvas");
  canvas->SetSortingLayerName("UI");
  engine::Transform* ui = canvas->transform();
  RectTransform* joystick = BuildJoystick(ui);
  RectTransform* bar = Node("PowerUp Bar", ui, {0.72f, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 200});
  auto* powerUps = bar->gameObject()->AddComponent<brawlix::PowerUpEvent>();
  BuildPowerUpBar(powerUps);

  // Between the player's bar (to x = 600) and the play time (from x = 1530): the caption never
  // runs into either.
  RectTransform* top = Node("Top Text", ui, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {105, -24}, {880, 170});
  auto* caption = Label(Node("Caption", top, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}), "", 40, Color::White(),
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
  brawlix::Counting* playCount = MakeCounter("Play Time", ui, {1, 1}, {-330, -80}, 44, false);
  playCount->startValue = 0;
  playCount->endValue = 100000;
  playCount->countingType = brawlix::CountingStep::TimeScaler;
  playCount->format = brawlix::TextFormat::MM_SS;

  auto* ingameObject = engine::GameObject::Create("Ingame");
  auto* ingame = ingameObject->AddComponent<brawlix::IngameController>();
  ingame->joystickArea = joystick;
  ingame->powerUpProp = powerUps;
  ingame->powerUpEvent = powerUps;

  auto* refs = services->AddComponent<brawlix::IngameRefs>();
  refs->ingameCanvas = canvas->gameObject();
  refs->topTextArea = top->gameObject();
  refs->ingameDetector = top->gameObject();
  RectTransform* dim = Node("Mask", ui, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  refs->ingameMask = Panel(dim, Color(0, 0, 0, 0));
  refs->ingameMask->SetRaycastTarget(false);
  dim->gameObject()->SetActive(false);

  BuildTrainingBoost(services->transform(), ui);

  // --- the level controller ---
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

  // --- the player, carried in from the menu or made here ---
  brawlix::Player* player = carried;
  if (!player) {
    int skinId = brawlix::PlayerPersistentData::GetUsedItem(brawlix::LoadingItem::Skin);
    auto skin = skinId >= 0 && skinId < brawlix::kStickmanSkinCount ? static_cast<brawlix::StickmanSkin>(skinId)
                                                                    : brawlix::StickmanSkin::Classic;
    {
      engine::BuildScope playerScope;
      auto* root = BuildPlayer(nullptr, skin);
      player = root->GetComponent<brawlix::Player>();
    }
    player->SetHealthBySkin(true);
    AddFighterEffects(player);
  }
  player->transform()->SetPosition(kFightSpawn);
  // The fighter holds what the shop has equipped (the screen stack arms it when it starts); the
  // command line's weapons replace those once it has (IngameDirector::Start).
  if (!carried) ArmFighter(player, EquippedWeaponTypes());
  brawlix::Player::instance = player;
  enemies->player = player->Hip()->transform();
  if (fx.healthBars) fx.healthBars->SetPlayerFollowerActive(1, true);

  Parts() = FightParts{summary, level, ingame};
}

void AttachLevelScreens(const IngameScreens& screens) {
  namespace mc = menu_colors;
  FightParts parts = Parts();
  LevelController* level = parts.level.Get();
  brawlix::IngameController* ingame = parts.ingame.Get();
  if (!level || !ingame) {
    engine::Log::Warning("Something wrong! The level screens need the level fight first");
    return;
  }
  engine::Ref<brawlix::IngameController> ingameRef(ingame);
  auto onIngame = [ingameRef](void (brawlix::IngameController::*fn)()) {
    return [ingameRef, fn] {
      if (ingameRef) (ingameRef.Get()->*fn)();
    };
  };

  // The end screens ask for a rating once the interstitial offers have had their turn. The play
  // was counted when scene flow loaded this fight, so the request does not count it again.
  brawlix::IngameController::rateUsCheck = [] {
    if (auto* rate = brawlix::RateUsController::Instance()) rate->ShowIfDue(false);
  };
  auto askRating = [ingameRef] {
    if (ingameRef) ingameRef->ShowRateUsAfter(kRateUsDelay);
  };

  // Pause: the settings screen stops and restarts the game.
  if (screens.setting) {
    screens.setting->openedEvent += onIngame(&brawlix::IngameController::SettingClick);
    screens.setting->closedEvent += onIngame(&brawlix::IngameController::SettingExit);
  }

  // Win: the missions, the gold already paid with its ad bonus, and the card draw; the screen's
  // buttons wait for a card to be opened.
  brawlix::CardOpenEvent* winCards = nullptr;
  if (RectTransform* card = ScreenContent(screens.win)) {
    card->SetSizeDelta({1500, 800});
    WinScreenParts winParts = BuildWinScreen(card);
    RectTransform* buttons = Node("Buttons", card, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    for (const char* name : {"Home", "Replay"})
      if (engine::Transform* b = card->transform()->Find(name)) b->SetParent(buttons->transform(), false);
    auto* next =
        MakeButton("Next", buttons->transform(), {0.5f, 0}, {470, 150}, {460, 150}, Look(mc::kGreen, "Next level"));
    buttons->gameObject()->SetActive(false);
    winParts.wingame->nextLevelButton = next;
    winParts.wingame->btnArea = buttons->gameObject();
    winParts.cards->btnArea = buttons->gameObject();
    level->winGameLoad = winParts.wingame;
    level->cardOpenEvent = winParts.cards;
    winCards = winParts.cards;
    if (auto* refs = brawlix::IngameRefs::Instance()) {
      refs->winGameMainContent = card;
      refs->winGameNextBtn = next;
      refs->winGameScreen = screens.win->gameObject();
      refs->prizeAutoOpen = winParts.countdown;
    }
    screens.win->openedEvent += onIngame(&brawlix::IngameController::PlayEndgameSound);
    screens.win->openedEvent += askRating;
  }

  // Lose: the survival score or the story advice, and the skip-level offer.
  if (RectTransform* card = ScreenContent(screens.lose)) {
    level->loseReward = Label(Node("Score", card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 170}, {1100, 90}), "",
                              64, mc::kGold, TextAnchor::MiddleCenter, true);
    level->adviseTxt =
        Label(Node("Advice", card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {1100, 160}), "", 42, mc::kText);
    auto* skip =
        MakeButton("Skip Level", card->transform(), {0.5f, 0}, {470, 150}, {460, 150}, Look(mc::kViolet, "Skip level"));
    // The badge sits inside the button's top right corner.
    RectTransform* adMark =
        Node("Ad Mark", RectTransform::Of(skip->gameObject()), {1, 1}, {1, 1}, {1, 1}, {-14, -14}, {78, 48});
    Panel(adMark, mc::kGold, 14)->SetRaycastTarget(false);
    Label(Node("Text", adMark, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), "AD", 30, Color::Hex(0x3a2a00),
          TextAnchor::MiddleCenter, true);
    // The label stands left of the badge.
    if (engine::Transform* label = skip->transform()->Find("Label"))
      if (auto* rt = RectTransform::Of(label->gameObject())) rt->SetOffsetMax({-70, 0});
    level->loseAdsBtn = skip;
    level->loseAdsIcon = adMark->gameObject();
    // Home stays on every lose screen (story levels too): the level controller is not given it
    // to hide.
    AttachBoosterBonus(card);
    engine::Ref<RectTransform> cardRef(card);
    screens.lose->openedEvent += [cardRef] {
      if (auto* l = LevelController::Instance()) l->LoseGameShow();
      // Survival has no skip, the last level of a chapter neither: the buttons left close up.
      if (cardRef) CentreShownButtons(cardRef.Get(), {"Home", "Replay", "Skip Level"});
    };
    screens.lose->openedEvent += onIngame(&brawlix::IngameController::PlayEndgameSound);
    screens.lose->openedEvent += onIngame(&brawlix::IngameController::CheckInterAdsAndRateUs);
    screens.lose->openedEvent += askRating;
  }

  // A recorded window run's end screens can save the fight's last seconds as a moving picture.
  if (Settings().saveClip)
    for (brawlix::UIScreen* screen : {screens.win, screens.lose})
      if (engine::Transform* header = screen ? screen->transform()->Find("Header") : nullptr) {
        // In the header's right corner, clear of the screen's cards and buttons.
        auto* clip =
            MakeButton("Save Clip", header, {1, 0.5f}, {-200, 0}, {320, 96}, Look(mc::kPanelLight, "Save clip"));
        engine::Ref<brawlix::AnimatedButton> clipRef(clip);
        clip->clickEvent += [clipRef] {
          if (!Settings().saveClip || !Settings().saveClip() || !clipRef) return;
          engine::Transform* label = clipRef->transform()->Find("Label");
          if (auto* text = label ? label->gameObject()->GetComponent<engine::Text>() : nullptr)
            text->SetText("Saving…");
        };
      }

  // Revive: a five-second real-time offer; a tap asks for the rewarded ad.
  if (RectTransform* card = ScreenContent(screens.revive)) {
    brawlix::Counting* reviveCount =
        MakeCounter("Revive Countdown", card->transform(), {0.5f, 0.5f}, {0, 90}, 170, true);
    reviveCount->startValue = 5;
    reviveCount->endValue = 0;
    reviveCount->countingType = brawlix::CountingStep::RealTime;
    reviveCount->soundType = brawlix::CountingSoundType::Two;
    ingame->reviveCount = reviveCount;
    auto* revive =
        MakeButton("Revive", card->transform(), {0.5f, 0}, {-260, 150}, {460, 150}, Look(mc::kGreen, "Revive"));
    revive->clickEvent += onIngame(&brawlix::IngameController::RespawnClick);
    screens.revive->openedEvent += onIngame(&brawlix::IngameController::OnReviveOffer);
  }

  auto* director = engine::GameObject::Create("Director")->AddComponent<IngameDirector>();
  director->summary = parts.summary;
  director->winScreen = screens.win;
  director->loseScreen = screens.lose;
  director->cards = winCards;
  director->endRunOnResult = Settings().headless;
  Parts() = FightParts{};
}

// Takes numbers as people count them, from 1, and throws on anything out of range with a message
// that gives the valid count. Chapter 2, level 3 becomes index 2.
void ChooseStoryLevel(int chapterNumber, int levelNumber) {
  if (chapterNumber < 1 || chapterNumber > kChapterCount)
    throw std::invalid_argument("no chapter " + std::to_string(chapterNumber) + " (there are " +
                                std::to_string(kChapterCount) + ")");
  auto chapter = GetChapter(chapterNumber);
  const int count = static_cast<int>(chapter->levels.size());
  if (levelNumber < 1 || levelNumber > count)
    throw std::invalid_argument("chapter " + std::to_string(chapterNumber) + " has no level " +
                                std::to_string(levelNumber) + " (it has " + std::to_string(count) + ")");
  ChooseStoryLevel(chapter, levelNumber - 1);
}

void ChooseStoryLevel(std::shared_ptr<const brawlix::Chapter> chapter, int levelIndex) {
  // Checked again because this overload is also called directly. Nothing has been changed before
  // the throw, so a bad request leaves the earlier choice in place.
  if (!chapter || levelIndex < 0 || levelIndex >= static_cast<int>(chapter->levels.size()))
    throw std::invalid_argument("no level index " + std::to_string(levelIndex) + " in the chosen chapter");
  ChosenLevelIndex() = levelIndex;
  // The level shares the chapter's lifetime.
  LevelController::LoadLevelJson(
      std::shared_ptr<const brawlix::Level>(chapter, &chapter->levels[static_cast<size_t>(levelIndex)]), chapter);
  LevelController::currentMode = brawlix::GameMode::Story;
}

// Picks where to resume: walks the chapter in order, stops at the first level without a record,
// and also stops on a recorded level with no stars. Stars of 3, 2 and 0 choose level 3; stars of 3
// and 2 with no third record choose level 2. With no records it is level 1, and with every level
// starred the last one.
void ChooseNextStoryLevel(int chapterNumber) {
  auto chapter = GetChapter(chapterNumber);
  const int id = chapterNumber - 1;
  int pick = 1;
  for (int l = 0; chapter && l < static_cast<int>(chapter->levels.size()); ++l) {
    if (!brawlix::PlayerPersistentData::HasLevel(id, l)) break;
    pick = l + 1;
    if (brawlix::PlayerPersistentData::GetLevelStar(id, l) == 0) break;
  }
  ChooseStoryLevel(chapterNumber, pick);
}

void ChooseSurvival() {
  // The result isn't used here. Coming before the mode change, a failure in this call would leave
  // the previous mode set.
  GetEndless();
  LevelController::currentMode = brawlix::GameMode::Survival;
}

void ChooseRunFight(const RunSettings& run) {
  // Any mode other than "story" starts survival, including an empty or misspelt one.
  if (run.mode == "story")
    ChooseStoryLevel(run.chapter, run.level);
  else
    ChooseSurvival();
}

void RegisterIngame() {
  RegisterFighterTemplates();
  RegisterTrapTemplates();
  RegisterWeaponTemplates();
  // Gives the level controller a way to fetch the endless data itself when it needs it, without
  // knowing where it comes from.
  LevelController::endlessSource = [] { return GetEndless(); };
}

}  // namespace content
