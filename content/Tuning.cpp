#include "content/Tuning.h"

#include <optional>

#include "content/JsonFields.h"

namespace content {
namespace {

std::optional<Tuning>& Cache() {
  static std::optional<Tuning> t;
  return t;
}

JsonFields Open(const nlohmann::json& j, const char* name) { return JsonFields(j, std::string("Resources/Tuning/") + name + ".json"); }

Tuning Load() {
  Tuning t;
  {
    auto j = LoadJsonResource("Tuning/PlayerStats");
    JsonFields f = Open(j, "PlayerStats");
    t.player.stats = std::make_shared<brawlix::StickmanBaseStats>();
    t.player.stats->speed = f.Float("speed");
    t.player.stats->scale = f.Float("scale");
    t.player.maximumVelo = f.Float("maximumVelo");
    t.player.upScale = f.Float("upScale");
  }
  {
    auto j = LoadJsonResource("Tuning/EnemyStats");
    JsonFields f = Open(j, "EnemyStats");
    t.enemyStats = std::make_shared<brawlix::StickmanBaseStats>();
    t.enemyStats->speed = f.Float("speed");
    t.enemyStats->scale = f.Float("scale");
  }
  {
    auto j = LoadJsonResource("Tuning/PuppetConfig");
    JsonFields f = Open(j, "PuppetConfig");
    t.puppet = std::make_shared<brawlix::PuppetConfig>();
    t.puppet->timeStep = f.Float("timeStep");
    t.puppet->forceScale = f.Float("forceScale");
  }
  {
    auto j = LoadJsonResource("Tuning/BounceConfig");
    JsonFields f = Open(j, "BounceConfig");
    auto& b = *(t.bounce = std::make_shared<brawlix::BounceConfig>());
    b.massScale = f.Float("massScale");
    b.deltaStep = f.Float("deltaStep");
    b.scale1 = f.Float("scale1");
    b.scale2 = f.Float("scale2");
    b.decreaseRate = f.Float("decreaseRate");
    b.bouncingTime = f.Int("bouncingTime");
    b.veloMultipleScale = f.Float("veloMultipleScale");
    if (b.deltaStep <= 0) f.Fail("deltaStep", "must be greater than 0");
    if (b.bouncingTime < 0) f.Fail("bouncingTime", "must not be negative");
  }
  {
    auto j = LoadJsonResource("Tuning/CollisionEffectConfig");
    JsonFields f = Open(j, "CollisionEffectConfig");
    auto& c = *(t.collision = std::make_shared<brawlix::CollisionEffectConfig>());
    c.minimumScale = f.Float("minimumScale");
    c.increasingRate = f.Float("increasingRate");
    c.weaponScale = f.Float("weaponScale");
    c.bloodTearThreshold = f.Float("bloodTearThreshold");
  }
  {
    auto j = LoadJsonResource("Tuning/SlowmotionConfig");
    JsonFields f = Open(j, "SlowmotionConfig");
    auto& s = *(t.slowmotion = std::make_shared<brawlix::SlowmotionConfig>());
    s.slowMaxScale = f.Float("slowMaxScale");
    s.deltaMultipleScale = f.Float("deltaMultipleScale");
    s.f = f.Float("f");
    if (s.slowMaxScale <= 0 || s.slowMaxScale > 1) f.Fail("slowMaxScale", "must be greater than 0 and at most 1");
    if (s.deltaMultipleScale <= 0) f.Fail("deltaMultipleScale", "must be greater than 0");
    if (s.f <= 0) f.Fail("f", "must be greater than 0");
  }
  return t;
}

}  // namespace

const Tuning& GetTuning() {
  if (!Cache()) Cache() = Load();
  return *Cache();
}

void ResetTuning() { Cache().reset(); }

}  // namespace content
