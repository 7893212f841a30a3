#include "content/Sandbox.h"

#include "content/SlowmoCamera.h"
#include "match/CameraFollow.h"
#include "match/SlowmotionController.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/Arena.h"
#include "content/AudioRig.h"
#include "content/Effects.h"
#include "content/Fighters.h"
#include "content/GameLayers.h"
#include "content/RunSettings.h"
#include "content/ShopCatalog.h"
#include "content/Traps.h"
#include "content/Weapons.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "fighters/BodyPart.h"
#include "fighters/EnemyAI.h"
#include "fighters/EnemyManager.h"
#include "fighters/FightStats.h"
#include "fighters/JoystickSide.h"
#include "fighters/Player.h"
#include "fighters/Puppeteer.h"
#include "fighters/SmartJoystick.h"
#include "fighters/TrapManager.h"
#include "fighters/Weapon.h"
#include "fighters/WeaponManager.h"
#include "foundation/AudioController.h"
#include "foundation/EventDispatcher.h"
#include "match/HealthBarController.h"
#include "match/LevelController.h"
#include "match/UIFollower.h"
#include "match/UIHealthBar2.h"
#include "profile/PlayerPersistentData.h"

namespace content {
namespace {

// What the run summary reports; frozen when the fight is decided.
struct Summary {
  int enemies = 0;
  bool traps = false;
  std::string outcome;
  double fightSeconds = 0;
  int playerHealth = 0;
  int playerMaxHealth = 0;
  brawlix::FightStats stats;
  std::vector<std::string> skins;
  // Real seconds spent below full speed, and when (seconds into the run) slow motion first began.
  double slowmoSeconds = 0;
  double firstSlowmo = -1;
  // Rendered frames, and those in which a living fighter's head or its health bar was outside the
  // view (the camera must keep every fighter readable).
  int framesWatched = 0;
  int framesOutOfView = 0;

  std::string Fields() const {
    std::string skinList;
    for (const std::string& s : skins) skinList += (skinList.empty() ? "\"" : ",\"") + s + "\"";
    char buf[512];
    std::snprintf(buf, sizeof buf,
                  "\"enemies\":%d,\"traps\":%s,\"fightSeconds\":%.3f,\"playerHealth\":%d,\"playerMaxHealth\":%d,"
                  "\"enemiesKilled\":%d,\"hitsDealt\":%d,\"hitsTaken\":%d,\"damageDealt\":%d,\"damageTaken\":%d,"
                  "\"blocked\":%d,\"slowmoSeconds\":%.3f,\"firstSlowmo\":%.3f,\"framesWatched\":%d,"
                  "\"framesOutOfView\":%d,\"enemySkins\":[",
                  enemies, traps ? "true" : "false", fightSeconds, playerHealth, playerMaxHealth, stats.enemiesKilled,
                  stats.hitsDealt, stats.hitsTaken, stats.damageDealt, stats.damageTaken, stats.blocked, slowmoSeconds,
                  firstSlowmo, framesWatched, framesOutOfView);
    return buf + skinList + "]";
  }
};

// Runs the sandbox's one wave: hangs the fighters, starts the fight after a short wait (or at
// once on Space), and ends the run when the wave or the player falls.
class SandboxDirector : public engine::Component {
 public:
  float releaseAfter = 3.0f;
  // Real seconds between the decision and the end of the run, to see the last fighter break.
  float endAfter = 1.5f;
  engine::Ref<brawlix::Player> player;
  std::vector<engine::Ref<brawlix::EnemyAI>> wave;
  std::shared_ptr<Summary> summary;
  // The sandbox ends the run once the fight is decided; a fight of the game goes on to its screens.
  bool endRunWhenDecided = true;
  std::function<void(bool won)> onDecided;

  bool Released() const { return released_; }
  // The last enemy of the wave is gone (the level controller's LoadWave).
  void OnWaveCleared() { Decide("win"); }

 protected:
  void Start() override { watch_ = StartRoutine(WatchTheView()); }

  void Update() override {
    if (!released_) {
      waited_ += engine::Time::deltaTime();
      if (waited_ >= releaseAfter || engine::Input::GetKeyDown(engine::Key::Space)) Release();
      return;
    }
    if (summary->outcome.empty()) {
      if (engine::Time::timeScale() < 1.0f) {
        if (summary->firstSlowmo < 0) summary->firstSlowmo = engine::Time::unscaledTime();
        summary->slowmoSeconds += engine::Time::unscaledDeltaTime();
      }
      Snapshot();
      if (!player || player->isDead) Decide("loss");
      return;
    }
    sinceDecided_ += engine::Time::unscaledDeltaTime();
    if (sinceDecided_ >= endAfter && endRunWhenDecided) Report().ended = true;
  }

 private:
  // After each rendered frame: is every living fighter's head, and its bar, on the screen?
  engine::Routine WatchTheView() {
    for (;;) {
      co_await engine::EndOfFrame();
      if (!summary->outcome.empty()) continue;
      ++summary->framesWatched;
      std::string lost = LostFromView();
      if (lost.empty()) continue;
      if (summary->framesOutOfView++ == 0)
        engine::Log::Warning("Out of view at {:.2f} s: {}", engine::Time::unscaledTime(), lost);
    }
  }
  std::string LostFromView() const {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return {};
    std::vector<brawlix::StickmanControl*> alive;
    if (player && !player->isDead) alive.push_back(player.Get());
    for (const auto& e : wave)
      if (e && !e->isDead) alive.push_back(e.Get());
    const float w = static_cast<float>(engine::Camera::viewWidth()),
                h = static_cast<float>(engine::Camera::viewHeight());
    for (brawlix::StickmanControl* f : alive) {
      if (!f->Head()) continue;
      engine::Vec3 v = cam->WorldToViewportPoint({f->Head()->position().x, f->Head()->position().y, 0});
      if (v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1) return f->name() + "'s head";
    }
    auto* bars = brawlix::HealthBarController::Instance();
    if (!bars) return {};
    std::vector<brawlix::UIFollower*> followers;
    for (const auto& b : bars->healthBar2s) followers.push_back(b.Get());
    // The player's bar; the marker over it (index 0) is a pointer, not a bar.
    if (bars->playerFollower.size() > 1) followers.push_back(bars->playerFollower[1].Get());
    for (brawlix::UIFollower* b : followers) {
      if (!b || !b->targetDisplay || !b->targetDisplay->activeInHierarchy() || !b->target) continue;
      bool ofTheLiving = false;
      for (brawlix::StickmanControl* f : alive)
        if (f->head && b->target.Get() == f->head->transform()) ofTheLiving = true;
      if (!ofTheLiving) continue;
      auto* rt = b->targetDisplay->GetComponent<engine::RectTransform>();
      if (!rt) continue;
      engine::Vec3 corners[4];
      rt->GetWorldCorners(corners);
      for (const engine::Vec3& c : corners)
        if (c.x < -0.5f || c.x > w + 0.5f || c.y < -0.5f || c.y > h + 0.5f)
          return b->name() + " of " + b->target->name();
    }
    return {};
  }

  void Release() {
    released_ = true;
    fightStart_ = engine::Time::unscaledTime();
    brawlix::FightStats::Reset();
    if (player) player->OnGameStart();
    if (auto* cam = brawlix::CameraFollow::Instance()) cam->allowFollow = true;
    if (auto* enemies = brawlix::EnemyManager::Instance()) enemies->OnGameStart();
  }
  void Snapshot() {
    // Seconds as the player lives them: slow motion stretches the fight, it does not shorten it.
    summary->fightSeconds = engine::Time::unscaledTime() - fightStart_;
    summary->stats = brawlix::FightStats::Current();
    if (player) {
      summary->playerHealth = player->Health();
      summary->playerMaxHealth = player->MaxHealth();
    }
  }
  void Decide(const char* outcome) {
    if (!summary->outcome.empty()) return;
    Snapshot();
    summary->outcome = outcome;
    Report().outcome = outcome;
    engine::Log::Info("Sandbox fight over: {} after {:.1f} s", outcome, summary->fightSeconds);
    if (onDecided) onDecided(summary->outcome == "win");
  }

  engine::RoutineHandle watch_;
  bool released_ = false;
  float waited_ = 0;
  double fightStart_ = 0;
  float sinceDecided_ = 0;
};

void BuildJoystick() {
  engine::EventSystem::Ensure();
  auto* canvas = engine::Canvas::Create("Ingame Canvas");
  canvas->SetSortingLayerName("UI");
  auto* area = engine::RectTransform::Create("Joystick", canvas->rectTransform());
  // The left half of the screen's lower part: press anywhere there and drag.
  area->SetAnchors({0, 0}, {0.45f, 0.6f});
  area->SetSizeDelta({0, 0});
  auto* areaImage = area->gameObject()->AddComponent<engine::Image>();
  areaImage->SetColor(engine::Color::Clear());
  auto* base = engine::RectTransform::Create("Base", area);
  // 260 reference units in from the screen's side, as a fraction of the area so the stick can
  // mirror to the other corner (JoystickSide).
  const float baseX = 260.0f / (0.45f * 1920.0f);
  base->SetAnchors({baseX, 0}, {baseX, 0});
  base->SetAnchoredPosition({0, 240});
  base->SetSizeDelta({260, 260});
  auto* baseImage = base->gameObject()->AddComponent<engine::Image>();
  baseImage->SetShape(engine::Image::Shape::Ellipse);
  baseImage->SetColor(engine::Color(1, 1, 1, 0.12f));
  baseImage->SetRaycastTarget(false);
  auto* knob = engine::RectTransform::Create("Handle", base);
  knob->SetSizeDelta({120, 120});
  auto* knobImage = knob->gameObject()->AddComponent<engine::Image>();
  knobImage->SetShape(engine::Image::Shape::Ellipse);
  knobImage->SetColor(engine::Color(1, 1, 1, 0.45f));
  knobImage->SetRaycastTarget(false);
  auto* stick = area->gameObject()->AddComponent<engine::Joystick>();
  stick->background = base;
  stick->handle = knob;
  area->gameObject()->AddComponent<brawlix::SmartJoystick>()->handle = knob;
  auto* side = area->gameObject()->AddComponent<brawlix::JoystickSide>();
  side->area = area;
  side->base = base;
  side->joystick = stick;
}

// Skins for the wave: different ones, none the player's plain look.
std::vector<brawlix::StickmanSkin> DrawSkins(int count) {
  std::vector<int> pool;
  for (int s = 1; s < brawlix::kStickmanSkinCount; ++s) pool.push_back(s);
  std::vector<brawlix::StickmanSkin> out;
  for (int i = 0; i < count && !pool.empty(); ++i) {
    int k = engine::Random::Range(0, static_cast<int>(pool.size()));
    out.push_back(static_cast<brawlix::StickmanSkin>(pool[static_cast<size_t>(k)]));
    pool.erase(pool.begin() + k);
  }
  return out;
}

// A wave enemy always carries something: the random draw often leaves both hands empty.
void ArmEnemy(brawlix::EnemyAI* e) {
  ArmEnemyRandomly(e);
  bool armed = false;
  for (brawlix::Hand h : {brawlix::Hand::Left, brawlix::Hand::Right})
    if (brawlix::BodyPart* hand = e->GetHand(h); hand && hand->weaponAttached) armed = true;
  if (armed) return;
  // One-handed blades and blunt weapons; the heavy wrist pieces stay for the waves of the levels.
  static constexpr int kKinds[] = {1, 3, 4, 6, 8, 9, 10};
  int kind = kKinds[engine::Random::Range(0, static_cast<int>(std::size(kKinds)))];
  ArmFighter(e, {0, kind});
}

}  // namespace

void BuildFight(const FightOptions& options) {
  SetupGameLayers();
  RunSettings& run = Settings();
  RunReport& report = Report();
  report = RunReport{};
  auto summary = std::make_shared<Summary>();
  summary->enemies = std::clamp(run.enemies, 1, 3);
  summary->traps = run.traps;
  report.fields = [summary] { return summary->Fields(); };
  brawlix::FightStats::Reset();

  auto* services = engine::GameObject::Create("Services");
  services->AddComponent<brawlix::EventDispatcher>();
  // Only the slow-motion controller writes the clock: a normal pace, a 0.006 s step.
  BuildSlowmotion(services->transform());
  brawlix::SlowmotionController::Instance()->TimeFreeze(brawlix::SlowmotionController::MAX_TIMESCALE);
  MatchEffects fx = BuildMatchEffects(services->transform());
  auto* level = services->AddComponent<brawlix::LevelController>();
  auto* enemies = services->AddComponent<brawlix::EnemyManager>();
  content::BuildAudioController(services->transform())->ChangeBGMusic(false);
  auto* weapons = BuildWeaponManager(services->transform());
  // Weapon draws follow the run's seed like everything else.
  weapons->random.Seed(engine::Random::Shared().Next());
  auto* traps = BuildTrapManager(services->transform());
  BuildFightCamera();
  BuildArena();
  BuildJoystick();

  // The equipped skin fights, with its health and damage bonuses from the catalogue.
  EnsureShopCatalog();
  brawlix::Player* player = options.carried;
  if (player) {
    player->transform()->SetPosition(kFightSpawn);
    if (!run.weapons.empty()) ArmFighter(player, run.weapons);
  } else {
    int skinId = brawlix::PlayerPersistentData::GetUsedItem(brawlix::LoadingItem::Skin);
    auto skin = skinId < brawlix::kStickmanSkinCount ? static_cast<brawlix::StickmanSkin>(skinId)
                                                     : brawlix::StickmanSkin::Classic;
    {
      engine::BuildScope scope;
      auto* root = BuildPlayer(nullptr, skin);
      root->transform()->SetPosition(kFightSpawn);
      player = root->GetComponent<brawlix::Player>();
    }
    player->SetHealthBySkin(true);
    AddFighterEffects(player);
    ArmFighter(player, run.weapons);
  }
  brawlix::Player::instance = player;
  enemies->player = player->Hip()->transform();

  // The wave: built hanging and hidden; the manager places, labels and shows them.
  std::vector<brawlix::EnemyAI*> wave;
  std::vector<int> skinIds;
  for (brawlix::StickmanSkin skin : DrawSkins(summary->enemies)) {
    engine::BuildScope scope;
    auto* root = BuildEnemy(nullptr, skin);
    root->SetActive(false);
    auto* e = root->GetComponent<brawlix::EnemyAI>();
    e->SetStats(brawlix::EnemyType::Creeps, 1.0f);
    wave.push_back(e);
    skinIds.push_back(static_cast<int>(skin));
    summary->skins.push_back(brawlix::StickmanSkinName(skin));
  }
  enemies->OnNewWave(wave, false);
  for (brawlix::EnemyAI* e : wave) {
    DressEnemy(e);
    ArmEnemy(e);
  }
  if (fx.healthBars) fx.healthBars->ChangeHealthBarUI(wave, skinIds);

  if (run.traps) {
    traps->PlaceTrap(brawlix::TrapType::Thorn, {0, kGroundTop}, 0);
    traps->PlaceTrap(brawlix::TrapType::ChainSaw, {3.0f, 7.3f}, 35);
  }

  auto* director = engine::GameObject::Create("Director")->AddComponent<SandboxDirector>();
  director->player = player;
  for (brawlix::EnemyAI* e : wave) director->wave.emplace_back(e);
  director->summary = summary;
  director->endRunWhenDecided = options.endRunWhenDecided;
  director->onDecided = options.onDecided;
  engine::Ref<SandboxDirector> ref(director);
  level->LoadWave = [ref] {
    if (ref) ref->OnWaveCleared();
  };
}

namespace {

void Build(engine::Scene&) { BuildFight({}); }

}  // namespace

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

void RegisterSandbox() {
  RegisterFighterTemplates();
  RegisterTrapTemplates();
  RegisterWeaponTemplates();
  engine::SceneManager::Register("sandbox", Build);
}

}  // namespace content
