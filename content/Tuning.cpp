#include "content/Tuning.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "content/JsonFields.h"
#include "engine/core/RunEnd.h"

namespace content {
namespace {

std::optional<Tuning>& Cache() {
  static std::optional<Tuning> t;
  return t;
}

JsonFields Open(const nlohmann::json& j, const char* name) {
  return JsonFields(j, std::string("Resources/Tuning/") + name + ".json");
}

std::string Text(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// Every tuning value has a range outside which the fight stops making sense or the physics
// blows up (a zero force, a negative mass scale, a denominator near 0). `Above` excludes its
// low end, `From` includes it; both include the high end.
struct Above {
  float low, high;
};
struct From {
  float low, high;
};

float Read(const JsonFields& f, const char* field, Above r) {
  float v = f.Float(field);
  if (!(v > r.low && v <= r.high))
    f.Fail(field, "must be greater than " + Text(r.low) + " and at most " + Text(r.high) + ", not " + Text(v));
  return v;
}

float Read(const JsonFields& f, const char* field, From r) {
  float v = f.Float(field);
  if (!(v >= r.low && v <= r.high))
    f.Fail(field, "must be from " + Text(r.low) + " to " + Text(r.high) + ", not " + Text(v));
  return v;
}

int ReadInt(const JsonFields& f, const char* field, int low, int high) {
  int v = f.Int(field);
  if (v < low || v > high)
    f.Fail(field, "must be an integer from " + std::to_string(low) + " to " + std::to_string(high) + ", not " +
                      std::to_string(v));
  return v;
}

// A field that may be left out for its default; when present, checked as any other.
template <typename Range>
float ReadOr(const JsonFields& f, const char* field, float def, Range r) {
  return f.Has(field) ? Read(f, field, r) : def;
}

// A point {"x": .., "y": ..}, each coordinate in r.
engine::Vec2 ReadPointOr(const JsonFields& f, const char* field, engine::Vec2 def, From r) {
  if (!f.Has(field)) return def;
  JsonFields point = f.Object(field);
  return {Read(point, "x", r), Read(point, "y", r)};
}

// One of names, by its text; the error lists them.
template <typename E, size_t N>
E ReadName(const JsonFields& f, const char* field, const char* const (&names)[N]) {
  const std::string v = f.String(field);
  std::string all;
  for (size_t i = 0; i < N; ++i) {
    if (v == names[i]) return static_cast<E>(i);
    all += (i ? ", " : "") + std::string(names[i]);
  }
  f.Fail(field, "must be one of " + all + ", not \"" + v + "\"");
}

WeaponTuning ReadWeapon(const JsonFields& f) {
  using Ability = WeaponTuning::Ability;
  static constexpr const char* kMaterials[] = {"Steel", "Dagger", "Wood", "Other"};  // WeaponMaterial order
  static constexpr const char* kAbilities[] = {"None", "Block", "BonusDamage", "Lifesteal", "Stun"};
  WeaponTuning w;
  w.material = ReadName<brawlix::WeaponMaterial>(f, "material", kMaterials);
  w.level = ReadInt(f, "level", 1, 10);
  w.damageScale = Read(f, "damageScale", Above{0, 20});
  w.needFlip = f.BoolOr("needFlip", false);
  if (f.Has("ability")) w.ability = ReadName<Ability>(f, "ability", kAbilities);
  switch (w.ability) {
    case Ability::BonusDamage:
      w.abilityValue = Read(f, "abilityValue", Above{0, 20});
      break;
    case Ability::Lifesteal:
      w.abilityValue = Read(f, "abilityValue", Above{0, 1});  // a share of the damage dealt
      break;
    case Ability::Stun:
      w.abilityValue = Read(f, "abilityValue", Above{0, 30});  // seconds
      break;
    case Ability::None:
    case Ability::Block:
      break;
  }
  // A weapon with an ability rolls it in percent; without one there is nothing to roll.
  w.abilityChance = w.ability == Ability::None ? 0 : ReadInt(f, "abilityChance", 1, 100);
  w.holdAt = ReadPointOr(f, "holdAt", w.holdAt, From{-2, 2});
  w.holdTurn = ReadOr(f, "holdTurn", w.holdTurn, From{-360, 360});
  w.zoneCentre = ReadPointOr(f, "zoneCentre", w.zoneCentre, From{-5, 5});
  w.zoneRadius = Read(f, "zoneRadius", Above{0, 10});
  return w;
}

// The ranges are authored: about ten times the shipped value at the top, so tuning has room
// while a typo (an extra zero or two, a minus sign) is caught.
void ReadPlayerStats(const JsonFields& f, Tuning& t) {
  t.player.stats = std::make_shared<brawlix::StickmanBaseStats>();
  t.player.stats->speed = Read(f, "speed", Above{0, 10000});
  t.player.stats->scale = Read(f, "scale", Above{0, 10});
  t.player.maximumVelo = Read(f, "maximumVelo", Above{0, 200});
  t.player.upScale = Read(f, "upScale", Above{0, 20});
  t.player.hurtShare = Read(f, "hurtShare", Above{0, 1});
}

void ReadEnemyStats(const JsonFields& f, Tuning& t) {
  t.enemyStats = std::make_shared<brawlix::StickmanBaseStats>();
  t.enemyStats->speed = Read(f, "speed", Above{0, 10000});
  t.enemyStats->scale = Read(f, "scale", Above{0, 10});
  t.enemyTrapShare = Read(f, "trapShare", Above{0, 1});
}

void ReadPuppetConfig(const JsonFields& f, Tuning& t) {
  t.puppet = std::make_shared<brawlix::PuppetConfig>();
  // Seconds between pulse restarts: below a physics step or two the lift never builds up.
  t.puppet->timeStep = Read(f, "timeStep", From{0.01f, 10});
  t.puppet->forceScale = Read(f, "forceScale", Above{0, 20000});
}

void ReadBounceConfig(const JsonFields& f, Tuning& t) {
  auto& b = *(t.bounce = std::make_shared<brawlix::BounceConfig>());
  b.massScale = Read(f, "massScale", Above{0, 1000});
  b.deltaStep = Read(f, "deltaStep", From{0.1f, 100});
  b.playerScale = Read(f, "scale1", Above{0, 10});
  b.enemyScale = Read(f, "scale2", Above{0, 10});
  b.decreaseRate = Read(f, "decreaseRate", From{0, 1000});
  b.bouncingTime = ReadInt(f, "bouncingTime", 0, 60);  // frames of pushes after a landing
  b.veloMultipleScale = Read(f, "veloMultipleScale", From{0, 3});
}

void ReadCollisionEffectConfig(const JsonFields& f, Tuning& t) {
  auto& c = *(t.collision = std::make_shared<brawlix::CollisionEffectConfig>());
  c.minimumScale = Read(f, "minimumScale", Above{0, 200});
  c.increasingRate = Read(f, "increasingRate", From{0, 20});
  c.weaponScale = Read(f, "weaponScale", From{0, 10});
  c.bloodTearThreshold = Read(f, "bloodTearThreshold", From{0, 100});
}

void ReadSlowmotionConfig(const JsonFields& f, Tuning& t) {
  auto& s = *(t.slowmotion = std::make_shared<brawlix::SlowmotionConfig>());
  s.slowMaxScale = Read(f, "slowMaxScale", Above{0, 1});
  s.deltaMultipleScale = Read(f, "deltaMultipleScale", Above{0, 10});
  s.recoveryGain = Read(f, "f", Above{0, 1000});
}

void ReadWeapons(const JsonFields& f, Tuning& t) {
  for (const char* name : kTunedWeapons) t.weapons[name] = ReadWeapon(f.Object(name));
}

struct TuningFile {
  const char* name;
  void (*read)(const JsonFields&, Tuning&);
};
constexpr TuningFile kTuningFiles[] = {
    {"PlayerStats", ReadPlayerStats},
    {"EnemyStats", ReadEnemyStats},
    {"PuppetConfig", ReadPuppetConfig},
    {"BounceConfig", ReadBounceConfig},
    {"CollisionEffectConfig", ReadCollisionEffectConfig},
    {"SlowmotionConfig", ReadSlowmotionConfig},
    {"Weapons", ReadWeapons},
};

const TuningFile& FileNamed(const std::string& name) {
  for (const TuningFile& f : kTuningFiles)
    if (name == f.name) return f;
  throw DataError("no tuning file is called '" + name + "'");
}

Tuning Load() {
  Tuning t;
  for (const TuningFile& file : kTuningFiles) {
    auto j = LoadJsonResource(std::string("Tuning/") + file.name);
    file.read(Open(j, file.name), t);
  }
  return t;
}

}  // namespace

const Tuning& GetTuning() {
  if (!Cache()) Cache() = Load();
  return *Cache();
}

void ResetTuning() { Cache().reset(); }

const std::vector<std::string>& TuningFileNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const TuningFile& f : kTuningFiles) n.push_back(f.name);
    return n;
  }();
  return names;
}

void ReadTuningJson(const std::string& name, const nlohmann::json& j, Tuning& into) {
  const TuningFile& file = FileNamed(name);
  file.read(Open(j, file.name), into);
}

namespace {
// The next run reads the files again: it may have another assets folder.
const engine::ResetAtRunEnd resetTuning{&ResetTuning};
}  // namespace

}  // namespace content
