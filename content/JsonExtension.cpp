#include "content/JsonExtension.h"

#include <array>
#include <initializer_list>
#include <string_view>

#include "content/Arena.h"
#include "content/Fighters.h"
#include "content/JsonFields.h"
#include "engine/core/RunEnd.h"
#include "engine/core/Template.h"

namespace content {
namespace {

// Background has City, Universe and Forest.
constexpr int kBackgroundCount = 3;
// The colour variants an enemy may be given.
constexpr int kColorMapCount = 4;
// An enemy's health is coefficientHP x 500 to 1500: past this a level is a typo, and far past
// it the health no longer fits an int.
constexpr float kMaxCoefficientHP = 100;
// Every trap is a physics body that works each step: a few per level keep a fight in real time.
constexpr size_t kMaxTraps = 8;
// A trap stands inside the arena, from a little below the ground to the ceiling.
constexpr float kTrapLowest = kGroundTop - 1;
constexpr float kMaxTrapTurn = 360;

void OnlyKeys(const JsonFields& f, std::initializer_list<std::string_view> keys) { f.OnlyFields(keys); }

// Both bounds are inclusive: with 0 and 2, a 3 fails as "is 3, out of range 0..2". Several callers
// cast the result straight to an enum, so this check keeps out-of-range values out of the structs.
int IntIn(const JsonFields& f, const char* field, int lo, int hi) {
  int v = f.Int(field);
  if (v < lo || v > hi)
    f.Fail(field, "is " + std::to_string(v) + ", out of range " + std::to_string(lo) + ".." + std::to_string(hi));
  return v;
}

// Each element of an array field, as a record with its path ("levels[3]"), and its position.
template <class Fn>
void EachObject(const JsonFields& f, const char* field, Fn&& fn) {
  int i = 0;
  for (const JsonFields& e : f.Entries(field)) fn(e, i++);
}

brawlix::EnemySpawn ReadSpawn(const JsonFields& f) {
  OnlyKeys(f, {"type", "skin", "left", "right", "colorMap"});
  brawlix::EnemySpawn s;
  s.type = static_cast<brawlix::EnemyType>(IntIn(f, "type", 0, 2));
  int skin = IntIn(f, "skin", 0, brawlix::kStickmanSkinCount - 1);
  s.skin = static_cast<brawlix::StickmanSkin>(skin);
  // The level controller's template list is indexed by the skin: one must exist for it.
  if (!engine::Templates::Find(EnemyTemplateName(s.skin)))
    f.Fail("skin", "is " + std::to_string(skin) + ", a skin without an enemy template");
  s.left = static_cast<brawlix::WeaponType>(IntIn(f, "left", 0, brawlix::kWeaponTypeCount));
  s.right = static_cast<brawlix::WeaponType>(IntIn(f, "right", 0, brawlix::kWeaponTypeCount));
  s.colorMap = IntIn(f, "colorMap", 0, kColorMapCount - 1);
  return s;
}

brawlix::EnemyWave ReadWave(const JsonFields& f) {
  OnlyKeys(f, {"enemySpawns", "coefficientHP"});
  brawlix::EnemyWave w;
  // One health bar per place in the wave: one to three enemies.
  size_t n = f.Array("enemySpawns").size();
  if (n == 0) f.Fail("enemySpawns", "is empty: a wave needs one to three enemies");
  if (n > 3) f.Fail("enemySpawns", "holds " + std::to_string(n) + " enemies: a wave takes at most three");
  EachObject(f, "enemySpawns", [&](const JsonFields& e, int) { w.enemySpawns.push_back(ReadSpawn(e)); });
  w.coefficientHP = f.Float("coefficientHP");
  if (!(w.coefficientHP > 0) || w.coefficientHP > kMaxCoefficientHP)
    f.Fail("coefficientHP", "must be above 0 and at most " + std::to_string(static_cast<int>(kMaxCoefficientHP)) +
                                ", not " + f.json().at("coefficientHP").dump());
  return w;
}

brawlix::TrapSpawn ReadTrap(const JsonFields& f) {
  OnlyKeys(f, {"x", "y", "rotation", "type"});
  brawlix::TrapSpawn t;
  t.x = f.FloatIn("x", -kArenaHalf.x, kArenaHalf.x);
  t.y = f.FloatIn("y", kTrapLowest, kCeilingBottom);
  t.rotation = f.FloatIn("rotation", -kMaxTrapTurn, kMaxTrapTurn);
  t.type = static_cast<brawlix::TrapType>(IntIn(f, "type", 0, 1));
  return t;
}

brawlix::Level ReadLevel(const JsonFields& f, int position) {
  OnlyKeys(f, {"id", "mission3Type", "enemyWaves", "traps"});
  brawlix::Level l;
  l.id = f.Int("id");
  if (l.id != position)
    f.Fail("id", "is " + std::to_string(l.id) + " but must be its position " + std::to_string(position));
  l.mission3Type = static_cast<brawlix::Mission3>(IntIn(f, "mission3Type", 0, brawlix::kMission3Count - 1));
  // A level without waves would be won the moment it starts.
  if (f.Array("enemyWaves").empty()) f.Fail("enemyWaves", "is empty: a level needs at least one wave");
  EachObject(f, "enemyWaves", [&](const JsonFields& w, int) { l.enemyWaves.push_back(ReadWave(w)); });
  if (size_t n = f.Array("traps").size(); n > kMaxTraps)
    f.Fail("traps", "holds " + std::to_string(n) + " traps: a level takes at most " + std::to_string(kMaxTraps));
  EachObject(f, "traps", [&](const JsonFields& t, int) { l.traps.push_back(ReadTrap(t)); });
  return l;
}

std::string FileOf(const std::string& resource) { return "Resources/" + resource + ".json"; }

// "Chapter/Chapter 2" is the second chapter; anything else is not a numbered chapter file.
int ChapterNumberOf(const std::string& resource) {
  constexpr std::string_view kPrefix = "Chapter/Chapter ";
  if (resource.size() <= kPrefix.size() || resource.compare(0, kPrefix.size(), kPrefix) != 0) return -1;
  try {
    size_t used = 0;
    int n = std::stoi(resource.substr(kPrefix.size()), &used);
    // Trailing characters count as no number: for "Chapter/Chapter 2b" stoi reads 2 and uses one
    // of two characters, so the result is -1. Text without digits or a number too large for int
    // throws and ends in -1 too.
    return used == resource.size() - kPrefix.size() ? n : -1;
  } catch (const std::exception&) {
    return -1;
  }
}

std::shared_ptr<const brawlix::Chapter> ReadChapter(const nlohmann::json& j, const std::string& resource) {
  RegisterFighterTemplates();
  JsonFields f(j, FileOf(resource));
  OnlyKeys(f, {"id", "name", "price", "mission2healthLeft", "mission3headshotTime", "mission3completedSecond",
               "baseReward", "reducedBaseReward", "levels", "background"});
  auto c = std::make_shared<brawlix::Chapter>();
  c->id = f.Int("id");
  // The profile's unlock and star keys are formed from the id: it must be the chapter's position.
  if (int n = ChapterNumberOf(resource); n > 0 && c->id != n - 1)
    f.Fail("id", "is " + std::to_string(c->id) + " but must be its position " + std::to_string(n - 1));
  c->name = f.String("name");
  if (c->name.empty()) f.Fail("name", "is empty");
  c->price = IntIn(f, "price", 0, 1'000'000'000);
  c->mission2healthLeft = IntIn(f, "mission2healthLeft", 0, 100);
  c->mission3headshotTime = IntIn(f, "mission3headshotTime", 0, 1000);
  c->mission3completedSecond = IntIn(f, "mission3completedSecond", 1, 100000);
  c->baseReward = IntIn(f, "baseReward", 0, 1'000'000);
  c->reducedBaseReward = IntIn(f, "reducedBaseReward", 0, 1'000'000);
  size_t count = f.Array("levels").size();
  if (count == 0) f.Fail("levels", "is empty: a chapter needs at least one level");
  if (count > brawlix::Chapter::MAX_LEVELS)
    f.Fail("levels", "holds " + std::to_string(count) + " levels: a chapter takes at most " +
                         std::to_string(brawlix::Chapter::MAX_LEVELS));
  EachObject(f, "levels", [&](const JsonFields& l, int i) { c->levels.push_back(ReadLevel(l, i)); });
  c->background = static_cast<brawlix::Background>(IntIn(f, "background", 0, kBackgroundCount - 1));
  return c;
}

std::shared_ptr<const brawlix::Level> ReadSurvival(const nlohmann::json& j, const std::string& resource) {
  RegisterFighterTemplates();
  JsonFields f(j, FileOf(resource));
  auto l = std::make_shared<brawlix::Level>(ReadLevel(f, 0));
  // Survival wave n plays wave n mod 25: fewer would leave waves undefined.
  if (l->enemyWaves.size() < static_cast<size_t>(kSurvivalWaveCycle))
    f.Fail("enemyWaves", "holds " + std::to_string(l->enemyWaves.size()) + " waves: survival needs at least " +
                             std::to_string(kSurvivalWaveCycle));
  return l;
}

}  // namespace

template <>
std::shared_ptr<const brawlix::Chapter> JsonExtension::Load<brawlix::Chapter>(const std::string& fileName,
                                                                              const std::string& path) {
  return ReadChapter(LoadJsonData(fileName, path), path + fileName);
}

template <>
std::shared_ptr<const brawlix::Level> JsonExtension::Load<brawlix::Level>(const std::string& fileName,
                                                                          const std::string& path) {
  return ReadSurvival(LoadJsonData(fileName, path), path + fileName);
}

std::shared_ptr<const brawlix::Chapter> ChapterFromText(const std::string& text, const std::string& resource) {
  return ReadChapter(ParseJsonData(text, FileOf(resource)), resource);
}

std::shared_ptr<const brawlix::Level> SurvivalFromText(const std::string& text, const std::string& resource) {
  return ReadSurvival(ParseJsonData(text, FileOf(resource)), resource);
}

namespace {
std::array<std::shared_ptr<const brawlix::Chapter>, kChapterCount>& ChapterCache() {
  static std::array<std::shared_ptr<const brawlix::Chapter>, kChapterCount> c;
  return c;
}
std::shared_ptr<const brawlix::Level>& EndlessCache() {
  static std::shared_ptr<const brawlix::Level> l;
  return l;
}
}  // namespace

// Chapters count from 1, so chapter 1 sits in slot 0. A number out of range gives null, while a
// bad file throws out of Load before the slot is assigned, so the next call tries to read it
// again.
std::shared_ptr<const brawlix::Chapter> GetChapter(int number) {
  if (number < 1 || number > kChapterCount) return nullptr;
  auto& slot = ChapterCache()[static_cast<size_t>(number - 1)];
  if (!slot) slot = JsonExtension::Load<brawlix::Chapter>("Chapter " + std::to_string(number), "Chapter/");
  return slot;
}

std::shared_ptr<const brawlix::Level> GetEndless() {
  auto& slot = EndlessCache();
  if (!slot) slot = JsonExtension::Load<brawlix::Level>("Endless", "");
  return slot;
}

// Only the caches let go: whoever still holds a shared pointer keeps the old data, while the next
// GetChapter or GetEndless reads the file again.
void ResetLevelData() {
  for (auto& c : ChapterCache()) c.reset();
  EndlessCache().reset();
}

namespace {
const engine::ResetAtRunEnd resetLevelData{&ResetLevelData};
}  // namespace

}  // namespace content
