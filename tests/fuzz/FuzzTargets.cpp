#include "tests/fuzz/FuzzTargets.h"

#include <CLI/CLI.hpp>

#include <cstring>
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
#include "services/LocalRemoteConfig.h"
#include "services/LocalStore.h"
#include "services/ServiceScript.h"
#include "services/ServiceSettings.h"

namespace fuzz {
namespace {

// Reads every member the way a loader would, whatever type it turns out to be.
void ReadAll(const content::JsonFields& f, int depth) {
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

// The same text as each tuning file in turn.
void TuningTarget(const std::string& text) {
  for (const std::string& name : content::TuningFileNames()) {
    content::Tuning t;
    try {
      content::ReadTuningText(name, text, t);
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

void ChapterTarget(const std::string& text) {
  try {
    (void)content::ChapterFromText(text, "Chapter/Chapter 1");
  } catch (const content::DataError&) {
  }
}

void SurvivalTarget(const std::string& text) {
  try {
    (void)content::SurvivalFromText(text);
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

// One argument a line, after the program's name.
void CommandLineTarget(const std::string& text) {
  std::vector<std::string> args{"brawlix"};
  size_t start = 0;
  while (start <= text.size() && args.size() < 64) {
    size_t end = text.find('\n', start);
    args.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  CLI::App cli{"fuzz"};
  brawlix::Options o;
  content::RunSettings run;
  brawlix::AddOptions(cli, o, run);
  if (brawlix::ParseCommandLine(cli, static_cast<int>(argv.size()), argv.data())) return;
  if (brawlix::FinishOptions(cli, o, run)) return;
  if (!o.assets.empty()) (void)brawlix::AssetsFolderProblem(o.assets);
}

// The profile's stored strings: the keys read back from a string of fixed width or of parts.
std::vector<std::string> ProfileKeys() {
  using P = brawlix::PlayerPersistentData;
  std::vector<std::string> keys = {"SettingOption", "Chapterhas", "Gold",      "Diamond",
                                   "Tutorial",      "Best Wave",  "RewardDay", "BloodColorIndex",
                                   "Background",    "FirstTime"};
  for (int kind = 0; kind < 4; ++kind) {
    auto item = static_cast<brawlix::LoadingItem>(kind);
    keys.push_back(P::OwnedKey(item));
    keys.push_back(P::AdsKey(item));
    keys.push_back(std::string(brawlix::LoadingItemName(item)) + "used");
  }
  for (int c = 0; c < content::kChapterCount; ++c) {
    keys.push_back(P::LevelsKey(c));
    keys.push_back(P::StarsKey(c));
  }
  for (int i = 0; i < 8; ++i) keys.push_back(P::SpinKey(i));
  for (int d = 0; d < 3; ++d) keys.push_back(P::SavedTimeKey(static_cast<brawlix::DailyChecker>(d)));
  return keys;
}

// Byte 0 picks the key, byte 1 how the value is stored, byte 2 an id the writers use (any sign),
// the rest is the value.
void ProfileTarget(const std::string& text) {
  using P = brawlix::PlayerPersistentData;
  static const std::vector<std::string> keys = ProfileKeys();
  if (text.size() < 3) return;
  engine::Prefs::DeleteAll();
  const std::string& key = keys[static_cast<unsigned char>(text[0]) % keys.size()];
  const int id = static_cast<signed char>(text[2]);
  const std::string value = text.substr(3);
  switch (static_cast<unsigned char>(text[1]) % 3) {
    case 0:
      engine::Prefs::SetString(key, value);
      break;
    case 1: {
      int v = 0;
      std::memcpy(&v, value.data(), std::min(value.size(), sizeof v));
      engine::Prefs::SetInt(key, v);
      break;
    }
    default: {
      float v = 0;
      std::memcpy(&v, value.data(), std::min(value.size(), sizeof v));
      engine::Prefs::SetFloat(key, v);
      break;
    }
  }
  (void)P::Gold();
  (void)P::Diamond();
  (void)P::TutorialState();
  (void)P::BestWave();
  (void)P::RewardDay();
  (void)P::Blood();
  (void)P::background();
  (void)P::Get_SettingOption();
  for (int o = 0; o < 4; ++o) (void)P::GetSettingOption(static_cast<brawlix::SettingOption>(o));
  (void)P::GetJoystickCounterside(true);
  for (int c = -1; c <= content::kChapterCount; ++c) {
    (void)P::HasChapter(c);
    (void)P::ChapterLevels(c);
    (void)P::GetChapterTotalStar(c);
    for (int l : {-1, 0, 1, 25, 70, 71, 100}) {
      (void)P::HasLevel(c, l);
      (void)P::GetLevelStar(c, l);
    }
  }
  for (int kind = 0; kind < 4; ++kind) {
    auto item = static_cast<brawlix::LoadingItem>(kind);
    for (int i : {-1, 0, 1, 3, 7, 25, 26, 31, 40}) {
      (void)P::HasShopItem(item, i);
      (void)P::GetShopItemAdsProcess(item, i);
    }
    (void)P::GetUsedItem(item);
  }
  for (int p = 0; p < 4; ++p) (void)P::GetPowerUpAmount(static_cast<brawlix::PowerUp>(p));
  for (int d = 0; d < 3; ++d) (void)P::GetSavedDaily(static_cast<brawlix::DailyChecker>(d));
  for (int i = -1; i < 9; ++i) {
    int item = 0;
    brawlix::PrizeType type{};
    P::GetSpinInfo(i, item, type);
  }
  // The writers on what was read, with an id from the input.
  const int chapter = id % (content::kChapterCount + 1);
  P::SetChapter(chapter);
  P::GetLevel(chapter, id);
  (void)P::GetNextLevel(chapter, id, false);
  P::SetLevelStar(chapter, id, 3);
  for (int kind = 0; kind < 4; ++kind) {
    auto item = static_cast<brawlix::LoadingItem>(kind);
    P::SetShopItem(item, id, true, true);
    int process = 0;
    bool completed = false;
    P::AddShopItemAdsProcess(item, id, 3, process, completed);
  }
  P::Set_SettingOption(static_cast<brawlix::SettingOption>(id & 3), true);
  P::SetSpinInfo(id, 2, brawlix::PrizeType::Weapon);
  P::SaveDaily(static_cast<brawlix::DailyChecker>((id & 0xff) % 3), engine::DateTime::FromLocal(2020, 1, 1));
  (void)P::FirstTime();
}

}  // namespace

const std::vector<Target>& Targets() {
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

const Target* FindTarget(std::string_view name) {
  for (const Target& t : Targets())
    if (name == t.name) return &t;
  return nullptr;
}

void PrepareTargets() {
  // A profile warns once per damaged value: those lines are the readers' business, not the run's.
  engine::Log::SetTerminalLevel(engine::LogLevel::Error);
  engine::Prefs::UseMemory();
  content::RegisterFighterTemplates();
}

}  // namespace fuzz
