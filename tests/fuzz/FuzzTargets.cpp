/*
 * Feeds arbitrary text to the program's readers, one target for each kind of input, and lets the
 * fuzzer notice what goes wrong. A target swallows only the exception its reader uses to refuse
 * bad input; anything else escapes and counts as a finding. Readers that report through a return
 * value or an error string are called with no try at all. FindTarget looks a target up by name in
 * the table from Targets, and PrepareTargets must run once before the first input.
 */
#include "tests/fuzz/FuzzTargets.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>

#include "app/CommandLine.h"
#include "app/Driver.h"
#include "content/Fighters.h"
#include "content/JsonExtension.h"
#include "content/JsonFields.h"
#include "content/RunSettings.h"
#include "content/ShopCatalog.h"
#include "content/Skins.h"
#include "content/Tuning.h"
#include "engine/audio/Sequencer.h"
#include "engine/core/Log.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Prefs.h"
#include "profile/PlayerPersistentData.h"
#include "services/InAppPurchaseManager.h"
#include "services/LocalRemoteConfig.h"
#include "services/LocalStore.h"
#include "services/ServiceScript.h"
#include "services/ServiceSettings.h"

namespace fuzz {
namespace {

// Reads every member the way a loader would, whatever type it turns out to be.
void ReadAll(const content::JsonFields& f, int depth) {
  // Each accessor has a try block of its own, so a refusal does not skip those after it: a text
  // value is refused as a number but is still read as a string.
  for (const auto& [key, value] : f.json().items()) {
    const char* k = key.c_str();
    try {
      (void)f.Float(k);
    } catch (const content::DataError&) {
    }
    try {
      (void)f.Int(k);
    } catch (const content::DataError&) {
    }
    try {
      (void)f.Bool(k);
    } catch (const content::DataError&) {
    }
    try {
      (void)f.String(k);
    } catch (const content::DataError&) {
    }
    try {
      (void)f.Array(k);
    } catch (const content::DataError&) {
    }
    // The top object has depth 0, so the walk ends at depth 8 however deep the input goes. Objects
    // inside arrays are not entered. This call stands outside the try blocks, so a refusal here
    // ends the whole walk in JsonFieldsTarget.
    if (value.is_object() && depth < 8) ReadAll(f.Object(k), depth + 1);
  }
}

void JsonFieldsTarget(const std::string& text) {
  try {
    const nlohmann::json j = content::ParseJsonData(text, "fuzz.json");
    ReadAll(content::JsonFields(j, "fuzz.json"), 0);
  } catch (const content::DataError&) {
  }
}

void PhraseTarget(const std::string& text) {
  try {
    (void)engine::Synth::ParsePhrase(text);
  } catch (const std::invalid_argument&) {
  }
}

// The same text as each tuning file in turn (parsed once: the parser has a target of its own).
void TuningTarget(const std::string& text) {
  nlohmann::json j;
  try {
    j = content::ParseJsonData(text, "Resources/Tuning/PlayerStats.json");
  } catch (const content::DataError&) {
    return;
  }
  for (const std::string& name : content::TuningFileNames()) {
    // A new one for each file, so values from a refused or earlier read do not carry over.
    content::Tuning t;
    try {
      content::ReadTuningJson(name, j, t);
    } catch (const content::DataError&) {
    }
  }
}

void SkinsTarget(const std::string& text) {
  try {
    (void)content::ParseSkinSchemes(text, "Resources/Tuning/SkinCustom.json");
  } catch (const content::DataError&) {
  }
}

// What the level controller makes of a wave that loaded: each enemy's health, as it computes it,
// must fit an int (the sanitizer reports a float-to-int overflow otherwise).
void MakeHealth(const brawlix::Level& level) {
  for (const brawlix::EnemyWave& wave : level.enemyWaves)
    for (const brawlix::EnemySpawn& s : wave.enemySpawns) {
      // With a coefficient of 1 and type 2 this is 500 * 2 + 500 = 1500. The volatile keeps the
      // otherwise unused conversion from being optimised away, and with it the check for overflow.
      volatile int health =
          static_cast<int>(wave.coefficientHP * (500.0f * static_cast<float>(static_cast<int>(s.type)) + 500.0f));
      (void)health;
    }
}

void ChapterTarget(const std::string& text) {
  try {
    auto chapter = content::ChapterFromText(text, "Chapter/Chapter 1");
    for (const brawlix::Level& level : chapter->levels) MakeHealth(level);
  } catch (const content::DataError&) {
  }
}

void SurvivalTarget(const std::string& text) {
  try {
    // The returned holder lives until the end of this statement, so the level stays valid while
    // MakeHealth reads it.
    MakeHealth(*content::SurvivalFromText(text));
  } catch (const content::DataError&) {
  }
}

void ShopTarget(const std::string& text) {
  try {
    brawlix::ShopInfo shop = content::ShopCatalogFromText(text);
    for (const auto& c : shop.currencies) (void)c.GetIAPKey();
  } catch (const content::DataError&) {
  }
}

void RemoteTarget(const std::string& text) {
  std::map<std::string, std::string> values;
  std::vector<std::string> errors;
  (void)brawlix::LocalRemoteConfig::ReadValues(text, "RemoteConfig.json", values, errors);
}

void ServiceSettingsTarget(const std::string& text) {
  brawlix::ServiceSettings settings;
  std::string error;
  (void)brawlix::ServiceSettings::Parse(text, "Settings.json", settings, error);
}

void ServiceScriptTarget(const std::string& text) {
  brawlix::ServiceScript script;
  std::string error;
  if (!brawlix::ServiceScript::Parse(text, "services.json", script, error)) return;
  // Every call's steps, past the last one (which repeats).
  for (int round = 0; round < 3; ++round)
    for (const std::string& call : brawlix::ServiceScript::Calls()) (void)script.Next(call);
}

void LedgerTarget(const std::string& text) {
  std::vector<brawlix::StorePurchase> ledger;
  (void)brawlix::LocalStore::ReadLedger(text, ledger);
}

void DriveTarget(const std::string& text) {
  std::string error;
  (void)app::Driver::FromText("drive.txt", text, &error);
}

// One argument a line, after the program's name. One parser for many inputs (CLI11 builds one
// slowly), cleared and its values set back to their defaults before each. Its clear() keeps the
// order options were seen in, which only grows: a new parser every 100000 inputs keeps the memory flat.
void CommandLineTarget(const std::string& text) {
  // The parser writes into options and run, so the three are kept together, on the heap, and stay
  // at one address for as long as the parser is used.
  struct Parser {
    CLI::App cli{"fuzz"};
    brawlix::Options options;
    content::RunSettings run;
    Parser() { brawlix::AddOptions(cli, options, run); }
  };
  static std::unique_ptr<Parser> kept;
  static int uses = 0;
  // The counter moves only once a parser exists, because the first test cuts the expression short.
  if (!kept || ++uses % 100000 == 0) kept = std::make_unique<Parser>();
  Parser& parser = *kept;
  parser.cli.clear();
  // Assigned in place rather than replaced, since the options were bound to these very variables
  // when the parser was built.
  parser.options = brawlix::Options{};
  parser.run = content::RunSettings{};
  std::vector<std::string> args{"brawlix"};
  size_t start = 0;
  // At most 63 lines are used, as the program's name counts towards the 64. The <= makes a closing
  // line break yield one more, empty argument: "a\n" gives "a" and "", and an empty text gives a
  // single "".
  while (start <= text.size() && args.size() < 64) {
    size_t end = text.find('\n', start);
    args.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  // The pointers are taken only when args is complete, since a later push_back could move the
  // strings they point into.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  // Either call can end the run, for instance on a bad option, so the folder and date checks below
  // see only command lines that both let through.
  if (brawlix::ParseCommandLine(parser.cli, static_cast<int>(argv.size()), argv.data())) return;
  if (brawlix::FinishOptions(parser.cli, parser.options, parser.run)) return;
  if (!parser.options.assets.empty()) (void)brawlix::AssetsFolderProblem(parser.options.assets);
  if (!parser.options.now.empty()) (void)engine::DateTime::Parse(parser.options.now);
}

using P = brawlix::PlayerPersistentData;

// A stored key and what reads and writes it, with an id from the input for the writers.
struct ProfileKey {
  std::string key;
  std::function<void(int id)> use;
};

// The probes sit on and just outside the edges, such as -1 and 0, so the readers are also asked
// for things that do not exist. The order of this list is part of the input format, because
// ProfileTarget picks a key by its position: a new entry before the end changes what stored inputs
// mean.
std::vector<ProfileKey> ProfileKeys() {
  std::vector<ProfileKey> keys = {
      {"SettingOption",
       [](int id) {
         (void)P::GetSettingOption();
         for (int o = 0; o < 4; ++o) (void)P::GetSettingOption(static_cast<brawlix::SettingOption>(o));
         (void)P::GetJoystickCounterside(true);
         // The mask keeps the option within 0 to 3 for negative ids too: -1 & 3 is 3.
         P::SetSettingOption(static_cast<brawlix::SettingOption>(id & 3), true);
       }},
      {"Chapterhas",
       [](int id) {
         for (int c : {-1, 0, 1, 13, 14, 99}) (void)P::HasChapter(c);
         P::SetChapter(id);
       }},
      {"Gold", [](int id) { P::Earn(brawlix::Currency::Gold, id * 1000000); }},
      {"Diamond", [](int id) { (void)P::Spend(brawlix::Currency::Diamond, id); }},
      {"Tutorial", [](int) { (void)P::TutorialState(); }},
      {"Best Wave", [](int) { (void)P::BestWave(); }},
      {"RewardDay", [](int) { (void)P::RewardDay(); }},
      {"BloodColorIndex", [](int) { (void)P::Blood(); }},
      {"Background", [](int) { (void)P::background(); }},
      {"FirstTime", [](int) { (void)P::FirstTime(); }},
  };
  for (int kind = 0; kind < 4; ++kind) {
    // The lambdas below capture this by value, as they run long after the loop has ended.
    auto item = static_cast<brawlix::LoadingItem>(kind);
    keys.push_back({P::OwnedKey(item), [item](int id) {
                      for (int i : {-1, 0, 1, 25, 26, 30, 31, 40}) (void)P::HasShopItem(item, i);
                      P::SetShopItem(item, id, true, true);
                    }});
    keys.push_back({P::AdsKey(item), [item](int id) {
                      for (int i : {-1, 0, 1, 31, 32}) (void)P::GetShopItemAdsProcess(item, i);
                      int process = 0;
                      bool completed = false;
                      P::AddShopItemAdsProcess(item, id, 3, process, completed);
                    }});
    keys.push_back({std::string(brawlix::LoadingItemName(item)) + "used", [item](int id) {
                      (void)P::GetUsedItem(item);
                      P::SetUsedItem(item, id);
                    }});
  }
  for (int c = 0; c < content::kChapterCount; ++c) {
    keys.push_back({P::LevelsKey(c), [c](int id) {
                      (void)P::ChapterLevels(c);
                      for (int l : {-1, 0, 1, 70, 80, 81, 100}) (void)P::HasLevel(c, l);
                      P::GetLevel(c, id);
                      (void)P::GetNextLevel(c, id, false);
                    }});
    keys.push_back({P::StarsKey(c), [c](int id) {
                      (void)P::GetChapterTotalStar(c);
                      for (int l : {-1, 0, 1, 70, 71}) (void)P::GetLevelStar(c, l);
                      P::SetLevelStar(c, id, 3);
                    }});
  }
  for (int i = 0; i < 8; ++i)
    keys.push_back({P::SpinKey(i), [i](int id) {
                      int item = 0;
                      brawlix::PrizeType type{};
                      P::GetSpinInfo(i, item, type);
                      // Writes back the type just read, so whatever the damaged value was turned
                      // into has to survive being stored again.
                      P::SetSpinInfo(i, id, type);
                    }});
  for (int d = 0; d < 3; ++d) {
    auto checker = static_cast<brawlix::DailyChecker>(d);
    keys.push_back({P::SavedTimeKey(checker), [checker](int) {
                      // A round trip: the time made from the damaged value is saved and then read
                      // once more.
                      engine::DateTime t = P::GetSavedDaily(checker);
                      P::SaveDaily(checker, t);
                      (void)P::GetSavedDaily(checker);
                    }});
  }
  for (int p = 0; p < 4; ++p) {
    auto powerUp = static_cast<brawlix::PowerUp>(p);
    keys.push_back({P::PowerUpKey(powerUp), [powerUp](int id) {
                      (void)P::GetPowerUpAmount(powerUp);
                      // Large enough to strain the amount, yet the product itself cannot overflow:
                      // the id lies within -128 to 127, so it reaches -1280000000 at most in size.
                      P::ChangePowerUpAmount(powerUp, id * 10000000);
                    }});
  }
  // The purchases granted, and the offers' flags.
  keys.push_back({"Purchases_Granted", [](int) { (void)brawlix::InAppPurchaseManager::GrantedTransactions(); }});
  keys.push_back({"StarterPack", [](int) { (void)P::HasStarterPack(); }});
  keys.push_back({"BestOffer", [](int) { (void)P::HasBestOffer(); }});
  return keys;
}

// Byte 0 picks the key, byte 1 how the value is stored, byte 2 an id the writers use (any sign),
// the rest is the value. Then the key's readers and writers run on it.
void ProfileTarget(const std::string& text) {
  static const std::vector<ProfileKey> keys = ProfileKeys();
  // Three bytes are the header; an input of exactly three stores an empty value.
  if (text.size() < 3) return;
  // Starts from an empty profile, so a result depends on this input alone and can be repeated.
  engine::Prefs::DeleteAll();
  const ProfileKey& key = keys[static_cast<unsigned char>(text[0]) % keys.size()];
  // The byte is read as signed, so 0xFF becomes -1 and the writers also meet negative ids.
  const int id = static_cast<signed char>(text[2]);
  const std::string value = text.substr(3);
  // The remainder makes every byte valid: 4 % 3 is 1, which stores an int.
  switch (static_cast<unsigned char>(text[1]) % 3) {
    case 0:
      engine::Prefs::SetString(key.key, value);
      break;
    case 1: {
      int v = 0;
      // Copies no more than an int holds; a shorter value leaves the remaining bytes 0.
      std::memcpy(&v, value.data(), std::min(value.size(), sizeof v));
      engine::Prefs::SetInt(key.key, v);
      break;
    }
    default: {
      float v = 0;
      // Takes the bytes as they are, so infinities and NaN can reach the readers too.
      std::memcpy(&v, value.data(), std::min(value.size(), sizeof v));
      engine::Prefs::SetFloat(key.key, v);
      break;
    }
  }
  // Runs with no try block: a damaged profile value must not make a reader or writer throw.
  key.use(id);
}

}  // namespace

const std::vector<Target>& Targets() {
  // Static, so the pointers FindTarget hands out stay valid until the program ends.
  static const std::vector<Target> targets = {
      {"json_fields", JsonFieldsTarget},
      {"phrases", PhraseTarget},
      {"tuning", TuningTarget},
      {"skins", SkinsTarget},
      {"chapter", ChapterTarget},
      {"survival", SurvivalTarget},
      {"shop", ShopTarget},
      {"remote", RemoteTarget},
      {"service_settings", ServiceSettingsTarget},
      {"service_script", ServiceScriptTarget},
      {"ledger", LedgerTarget},
      {"drive", DriveTarget},
      {"command_line", CommandLineTarget},
      {"profile", ProfileTarget},
  };
  return targets;
}

// Returns null for an unknown name, which the caller has to check. Names must match exactly.
const Target* FindTarget(std::string_view name) {
  for (const Target& t : Targets())
    if (name == t.name) return &t;
  return nullptr;
}

void PrepareTargets() {
  // A profile warns once per damaged value: those lines are the readers' business, not the run's.
  engine::Log::SetTerminalLevel(engine::LogLevel::Error);
  // ProfileTarget deletes all prefs on each input, so the store is switched to memory before any
  // target runs.
  engine::Prefs::UseMemory();
  content::RegisterFighterTemplates();
}

}  // namespace fuzz
