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

int& ChosenLevelIndex() {
  static int i = 0;
  return i;
}

struct Summary {
  std::string outcome;
  double wonAt = -1;
  int playerHealth = 0;
  int playerMaxHealth = 0;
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
  bool endRunOnResult = false;

 protected:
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
    // Desktop keys: Escape is the window's, Tab opens and closes the pause.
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
  out += s.drawFields.empty() ? ",\"victory\":\"\",\"cardPrize\":-1,\"cardType\":\"\",\"cardAmount\":0" : s.drawFields;
  return out + ProfileSummaryFields(s.chapterId, s.levelId);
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

// What BuildLevelFight leaves for AttachLevelScreens within the same scene build.
struct FightParts {
  std::shared_ptr<Summary> summary;
  engine::Ref<LevelController> level;
  engine::Ref<brawlix::IngameController> ingame;
};
FightParts& Parts() {
  static FightParts p;
  return p;
}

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
  if (!Settings().weapons.empty() || !carried) ArmFighter(player, Settings().weapons);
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
    RectTransform* adMark =
        Node("Ad Mark", RectTransform::Of(skip->gameObject()), {1, 1}, {1, 1}, {0.5f, 0.5f}, {-14, -14}, {96, 60});
    Panel(adMark, mc::kGold, 16);
    Label(Node("Text", adMark, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), "AD", 34, Color::Hex(0x3a2a00),
          TextAnchor::MiddleCenter, true);
    level->loseAdsBtn = skip;
    level->loseAdsIcon = adMark->gameObject();
    level->homeBtn = screens.loseHome;
    AttachBoosterBonus(card);
    screens.lose->openedEvent += [] {
      if (auto* l = LevelController::Instance()) l->LoseGameShow();
    };
    screens.lose->openedEvent += onIngame(&brawlix::IngameController::PlayEndgameSound);
    screens.lose->openedEvent += onIngame(&brawlix::IngameController::CheckInterAdsAndRateUs);
    screens.lose->openedEvent += askRating;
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
  if (!chapter || levelIndex < 0 || levelIndex >= static_cast<int>(chapter->levels.size()))
    throw std::invalid_argument("no level index " + std::to_string(levelIndex) + " in the chosen chapter");
  ChosenLevelIndex() = levelIndex;
  // The level shares the chapter's lifetime.
  LevelController::LoadLevelJson(
      std::shared_ptr<const brawlix::Level>(chapter, &chapter->levels[static_cast<size_t>(levelIndex)]), chapter);
  LevelController::currentMode = brawlix::GameMode::Story;
}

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
  GetEndless();
  LevelController::currentMode = brawlix::GameMode::Survival;
}

void ChooseRunFight(const RunSettings& run) {
  if (run.mode == "story")
    ChooseStoryLevel(run.chapter, run.level);
  else
    ChooseSurvival();
}

void RegisterIngame() {
  RegisterFighterTemplates();
  RegisterTrapTemplates();
  RegisterWeaponTemplates();
  LevelController::endlessSource = [] { return GetEndless(); };
}

}  // namespace content
