/*
 * Reads and writes the player's profile as single values under text keys in Prefs. Reads go
 * through helpers that check the stored text or number, put a default in place of what is damaged
 * and log it once. Flags, stars and ad counts are packed into one string per key, so a setter
 * reads the whole string, changes one position and writes it all back. Currency changes also drive
 * a sound and the counting label, and power-up and item changes are announced to listeners, but
 * only inside a running game; the storing itself works without one.
 */
#include "profile/PlayerPersistentData.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RunEnd.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Text.h"
#include "foundation/AudioController.h"
#include "foundation/TravelerRefs.h"
#include "profile/CurrencyPane.h"
#include "profile/PersistentData.h"

namespace brawlix {

namespace {

using engine::Prefs;

// Widths of the stored strings; ids must stay below them (chapters 14, levels 81, stars 71, ads 32).
constexpr size_t kChapterFlags = 14;
// These widths are part of the saved format: ReadFixed treats a string of another length as
// damaged, so a changed width makes existing values log a warning.
constexpr size_t kLevelFlags = 81;
constexpr size_t kStarDigits = 71;
constexpr size_t kAdsCounts = 32;
constexpr size_t kHasReadWidth = 31;   // a kind's ownership as read when the key is absent
constexpr size_t kHasWriteWidth = 26;  // ... and as first written
// Position i belongs to the SettingOption with value i, so the order of that enum is part of the
// saved format.
constexpr const char* kDefaultSettings = "1101";
// Read when no stamp is stored. It parses to the same day that DefaultStamp() gives for a damaged
// stamp, so both cases count as long ago.
constexpr const char* kDefaultStamp = "2017:12:20:00:00:00";

// The first entry starts unlocked or owned, the others do not. The width must be at least 1,
// because s[0] is written.
std::string OneThenZeros(size_t width) {
  std::string s(width, '0');
  s[0] = '1';
  return s;
}

// One warning per damaged value: a screen that reads the same bad string every frame logs once.
std::map<std::string, std::string>& Logged() {
  static std::map<std::string, std::string> logged;
  return logged;
}
// After the map is cleared, a value that is still damaged is logged once more.
const engine::ResetAtRunEnd resetLogged{[] { Logged().clear(); }};

// Logs a damaged value once per key and text. The map keeps the last bad text of each key, so the
// same text stays silent while a different one under that key is logged again.
void Complain(const std::string& key, const std::string& value, std::string_view what) {
  std::map<std::string, std::string>& logged = Logged();
  auto it = logged.find(key);
  if (it != logged.end() && it->second == value) return;
  logged[key] = value;
  // A damaged value can be anything: show a short, printable piece of it.
  std::string shown = value.substr(0, 80);
  // Line breaks and other control characters would tear the log line apart, so each becomes a
  // question mark.
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  if (value.size() > shown.size()) shown += "...";
  engine::Log::Warning("Profile: '{}' holds \"{}\" ({}); reading the default there", key, shown, what);
}

// Returns void so that a setter can log and leave in one statement, as in "return BadId(key, id)".
void BadId(std::string_view key, int id) {
  engine::Log::Warning("Profile: id {} is outside '{}'; nothing stored", id, key);
}

// A plain non-negative decimal that fits an int; nothing else.
bool ParseCount(std::string_view s, int& out) {
  // INT_MAX, 2147483647, has ten digits, so longer text cannot fit. 9999999999 passes this test
  // and is refused by the INT_MAX test below.
  if (s.empty() || s.size() > 10) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  long long v = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || ptr != s.data() + s.size() || v > INT_MAX) return false;
  // Written only on success; after a false the caller's variable keeps what it held.
  out = static_cast<int>(v);
  return true;
}

// Empty parts are kept: "3--1" gives "3", "" and "1". The callers can therefore see a missing or
// extra field from the number of parts. The parts are views into s, so the text behind s must
// outlive them.
std::vector<std::string_view> Split(std::string_view s, char sep) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t at = s.find(sep, start);
    parts.push_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return parts;
}

// A string of exactly def.size() characters, each between lo and hi: the stored one, with the
// default at every bad or missing position. A short or long value counts as damaged.
std::string ReadFixed(const std::string& key, const std::string& def, char lo, char hi) {
  // A missing key yields def itself, which passes the checks below, so a new profile logs nothing.
  std::string stored = Prefs::GetString(key, def);
  std::string out = def;
  bool bad = stored.size() != def.size();
  // With the default "1101" a stored "0x1" reads as "0111": positions 0 and 2 are kept, 1 is bad
  // and 3 is missing, so both take the default. The result always has def's length, which lets
  // callers index it after checking the id against the width.
  for (size_t p = 0; p < std::min(stored.size(), def.size()); ++p) {
    if (stored[p] >= lo && stored[p] <= hi)
      out[p] = stored[p];
    else
      bad = true;
  }
  if (bad) Complain(key, stored, stored.size() == def.size() ? "bad characters" : "wrong length");
  return out;
}

// A kind's ownership flags: their length varies (26 when first written, 31 when read fresh, 4 and
// 8 for the packs), so only bad characters count as damage. Positions past the end read from def.
std::string ReadFlags(const std::string& key, const std::string& def) {
  std::string stored = Prefs::GetString(key, def);
  bool bad = false;
  for (size_t p = 0; p < stored.size(); ++p)
    if (stored[p] != '0' && stored[p] != '1') {
      // Only the bad position is replaced; the flags around it and the stored length stay as they
      // are.
      stored[p] = p < def.size() ? def[p] : '0';
      bad = true;
    }
  // The local copy was repaired in the loop, so the raw text is fetched again for the log.
  if (bad) Complain(key, Prefs::GetString(key, def), "bad characters");
  return stored;
}

// Reads one flag of a string that may be shorter than the id. With 26 stored flags, id 28 is taken
// from the 31-character default, and id 40 lies past both and reads '0'.
char FlagAt(const std::string& flags, const std::string& def, size_t p) {
  if (p < flags.size()) return flags[p];
  return p < def.size() ? def[p] : '0';
}

// Returns exactly kAdsCounts numbers whatever is stored, so an id checked against that width is a
// valid index. A part that is no count reads as 0, and surplus parts are dropped.
std::vector<int> ReadAds(const std::string& key) {
  std::string def;
  for (size_t i = 0; i < kAdsCounts; ++i) def += i ? "-0" : "0";
  std::string stored = Prefs::GetString(key, def);
  std::vector<int> counts(kAdsCounts, 0);
  auto parts = Split(stored, '-');
  bool bad = parts.size() != kAdsCounts;
  for (size_t i = 0; i < std::min(parts.size(), kAdsCounts); ++i)
    if (!ParseCount(parts[i], counts[i])) {
      counts[i] = 0;
      bad = true;
    }
  if (bad) Complain(key, stored, parts.size() == kAdsCounts ? "not a count" : "wrong length");
  return counts;
}

// A value out of range gives the default, not the nearest bound: a stored RewardDay of 9 reads as
// 1, not 8. The stored value itself is left alone.
int ReadInt(const char* key, int def, int lo, int hi) {
  int v = Prefs::GetInt(key, def);
  if (v < lo || v > hi) {
    Complain(key, std::to_string(v), "out of range");
    return def;
  }
  return v;
}

// Balances and stocks: a negative stored value reads as 0.
int ReadAmount(const std::string& key, int def) {
  int v = Prefs::GetInt(key, def);
  // def stands for a missing key only. A negative power-up stock therefore reads as 0, although a
  // missing one reads as 3.
  if (v < 0) {
    Complain(key, std::to_string(v), "negative");
    return 0;
  }
  return v;
}

// Takes a long long so that the caller's sum is formed without int overflow: 2000000000 +
// 500000000 ends at 2147483647, and 3 - 5 ends at 0.
int ClampToInt(long long v) { return static_cast<int>(std::clamp<long long>(v, 0, INT_MAX)); }

// Any stored text other than exactly "true" reads as false; def counts only when the key is
// missing.
bool ReadBool(const char* key, const char* def) { return Prefs::GetString(key, def) == "true"; }
void WriteBool(const char* key, bool v) { Prefs::SetString(key, v ? "true" : "false"); }

// Everything that is not Diamond maps to the Gold key, so callers must test HasBalance first, or
// Money would reach the gold balance.
const char* CurrencyKey(Currency c) { return c == Currency::Diamond ? PersistentData::Diamond : PersistentData::Gold; }
bool HasBalance(Currency c) { return c == Currency::Gold || c == Currency::Diamond; }

// Used in place of a damaged stamp; the date is far enough back that daily features treat it as an
// earlier day.
engine::DateTime DefaultStamp() { return engine::DateTime::FromLocal(2017, 12, 20); }

// Keys only a played profile holds: any of them means the store is not fresh. The packs'
// ownership strings are left out because scene flow writes them before the first-launch check.
constexpr const char* kProfileKeys[] = {"Gold",
                                        "Diamond",
                                        "Tutorial",
                                        "Best Wave",
                                        "RewardDay",
                                        "Chapterhas",
                                        "Weaponhas",
                                        "Skinhas",
                                        "Weaponused",
                                        "Skinused",
                                        "Chapter-0-levelhas",
                                        "Chapter-star-0",
                                        "SettingOption",
                                        "Shield",
                                        "Heal",
                                        "PowerBuff",
                                        "RandomWeapon",
                                        "DailySpinTime",
                                        "DailyReward-SavedTime",
                                        "Spin-SavedTime",
                                        "TraniningBoostTime",
                                        "TrainingBoostStack",
                                        "HasRated",
                                        "BloodColorIndex"};

}  // namespace

// --- keys ---

std::string PlayerPersistentData::OwnedKey(LoadingItem item) { return std::string(LoadingItemName(item)) + "has"; }
// The texts built by these functions are the saved format. A changed spelling reads as a missing
// key, and existing players would fall back to the defaults. Some of them also stand as literals
// in kProfileKeys and must change together.
std::string PlayerPersistentData::AdsKey(LoadingItem item) { return std::string(LoadingItemName(item)) + "-ADs-has"; }
std::string PlayerPersistentData::LevelsKey(int c) { return "Chapter-" + std::to_string(c) + "-levelhas"; }
std::string PlayerPersistentData::StarsKey(int c) { return "Chapter-star-" + std::to_string(c); }
std::string PlayerPersistentData::SpinKey(int i) { return "Spin#" + std::to_string(i); }
std::string PlayerPersistentData::SavedTimeKey(DailyChecker d) {
  return std::string(DailyCheckerName(d)) + "-SavedTime";
}

const char* PlayerPersistentData::PowerUpKey(PowerUp p) {
  switch (p) {
    case PowerUp::Shield:
      return "Shield";
    case PowerUp::Heal:
      return "Heal";
    case PowerUp::PowerBuff:
      return "PowerBuff";
    case PowerUp::RandomWeapon:
      return "RandomWeapon";
  }
  return "";
}

// --- currencies ---

int PlayerPersistentData::Gold() { return ReadAmount(PersistentData::Gold, 0); }
// Goes through SetCurrency so that the sound, the label and the lower limit of 0 apply here too.
void PlayerPersistentData::SetGold(int value) { SetCurrency(Currency::Gold, value); }
int PlayerPersistentData::Diamond() { return ReadAmount(PersistentData::Diamond, 0); }
void PlayerPersistentData::SetDiamond(int value) { SetCurrency(Currency::Diamond, value); }

int PlayerPersistentData::GetCurrency(Currency currency) {
  // Money has no stored balance and reads as 0.
  return HasBalance(currency) ? ReadAmount(CurrencyKey(currency), 0) : 0;
}

void PlayerPersistentData::SetCurrency(Currency currency, int value) {
  if (!HasBalance(currency)) return;
  value = std::max(0, value);
  // Must be read before the write at the end: the label counts from the old balance to the new
  // one.
  int old = GetCurrency(currency);
  // Scene services exist only inside a running game; the profile is also used before and after.
  const bool inGame = engine::Runtime::Exists();
  if (auto* audio = inGame ? AudioController::Instance() : nullptr) audio->CurrencyChange();
  // The shown balance is decoration: whatever happens there, the new value is stored.
  try {
    // The change is passed with its sign: going from 120 to 70 gives -50 and 120. Both balances
    // are non-negative, so the difference cannot overflow.
    if (inGame) Add(value - old, old, false, currency);
  } catch (...) {
  }
  // Placed after the try block so that it runs with or without a label, a game or an exception
  // from the display.
  Prefs::SetInt(CurrencyKey(currency), value);
}

void PlayerPersistentData::Earn(Currency currency, int amount) {
  if (!HasBalance(currency)) return;
  // The sum is formed in long long and then limited, so earning on a nearly full balance stops at
  // INT_MAX instead of wrapping.
  SetCurrency(currency, ClampToInt(static_cast<long long>(GetCurrency(currency)) + amount));
}

bool PlayerPersistentData::Spend(Currency currency, int price) {
  // A negative price is refused because subtracting it would raise the balance.
  if (!HasBalance(currency) || price < 0) return false;
  int balance = GetCurrency(currency);
  // Too little money changes nothing and returns false, so a caller hands out goods only on true.
  // A price equal to the balance is accepted and leaves 0.
  if (balance < price) return false;
  SetCurrency(currency, balance - price);
  return true;
}

// --- plain properties ---

TutorialState PlayerPersistentData::TutorialState() {
  // The type is written with its namespace because inside this class the plain name means this
  // method. ReadInt limits the number to 0 .. Done before the cast.
  return static_cast<brawlix::TutorialState>(ReadInt("Tutorial", 0, 0, static_cast<int>(brawlix::TutorialState::Done)));
}
void PlayerPersistentData::SetTutorialState(brawlix::TutorialState value) {
  Prefs::SetInt("Tutorial", static_cast<int>(value));
}
// Waves count from 1, so a missing or too small value reads as 1, and the setter stores nothing
// lower.
int PlayerPersistentData::BestWave() { return ReadInt("Best Wave", 1, 1, INT_MAX); }
void PlayerPersistentData::SetBestWave(int value) { Prefs::SetInt("Best Wave", std::max(1, value)); }
// A profile without this key starts with 5; a used-up count is stored as 0 and stays 0.
int PlayerPersistentData::DailySpinTime() { return ReadInt("DailySpinTime", 5, 0, INT_MAX); }
void PlayerPersistentData::SetDailySpinTime(int value) { Prefs::SetInt("DailySpinTime", std::max(0, value)); }
// 1..7 are the calendar's days, 8 means every day was paid.
int PlayerPersistentData::RewardDay() { return ReadInt("RewardDay", 1, 1, 8); }
// Claiming day 7 passes 8, the end mark; the limit keeps a larger number from being stored, which
// would read back as day 1.
void PlayerPersistentData::SetRewardDay(int value) { Prefs::SetInt("RewardDay", std::clamp(value, 1, 8)); }
int PlayerPersistentData::Blood() { return ReadInt("BloodColorIndex", 1, 0, INT_MAX); }
void PlayerPersistentData::SetBlood(int value) { Prefs::SetInt("BloodColorIndex", std::max(0, value)); }
// Forest is the upper bound because it is the last backdrop. A backdrop added after it would read
// back as the default until this bound is raised.
Background PlayerPersistentData::background() {
  return static_cast<brawlix::Background>(
      ReadInt(PersistentData::Background, 0, 0, static_cast<int>(brawlix::Background::Forest)));
}
void PlayerPersistentData::SetBackground(brawlix::Background value) {
  Prefs::SetInt(PersistentData::Background, static_cast<int>(value));
}
// The key is spelled this way in the getter, the setter and kProfileKeys, and the three must stay
// the same or the saved time is not found.
int PlayerPersistentData::TrainingBoostTime() { return ReadInt("TraniningBoostTime", 0, 0, INT_MAX); }
void PlayerPersistentData::SetTrainingBoostTime(int value) { Prefs::SetInt("TraniningBoostTime", std::max(0, value)); }
float PlayerPersistentData::TrainingBoostStack() {
  float v = Prefs::GetFloat("TrainingBoostStack", 0);
  // The comparison alone would let NaN and positive infinity through, since neither is below 0.
  if (!std::isfinite(v) || v < 0) {
    Complain("TrainingBoostStack", std::to_string(v), "out of range");
    return 0;
  }
  return v;
}
void PlayerPersistentData::SetTrainingBoostStack(float value) {
  // NaN and infinities are stored as 0, so the getter does not find a value it has to reject.
  Prefs::SetFloat("TrainingBoostStack", std::isfinite(value) ? std::max(0.0f, value) : 0.0f);
}
int PlayerPersistentData::PlayCountSinceLastRateUs() { return ReadInt("PlayCountSinceLastRateUs", 0, 0, INT_MAX); }
void PlayerPersistentData::SetPlayCountSinceLastRateUs(int value) {
  Prefs::SetInt("PlayCountSinceLastRateUs", std::max(0, value));
}
bool PlayerPersistentData::HasRated() { return ReadBool("HasRated", "false"); }
void PlayerPersistentData::SetHasRated(bool value) { WriteBool("HasRated", value); }
// True means the bundle is still for sale, which is why a missing key reads as "true".
// SetHasStarterPack(false) takes it off sale; BestOffer below works the same way.
bool PlayerPersistentData::HasStarterPack() { return ReadBool("StarterPack", "true"); }
void PlayerPersistentData::SetHasStarterPack(bool value) { WriteBool("StarterPack", value); }
bool PlayerPersistentData::HasBestOffer() { return ReadBool("BestOffer", "true"); }
void PlayerPersistentData::SetHasBestOffer(bool value) { WriteBool("BestOffer", value); }

int PlayerPersistentData::AdPacingCanShowAd() { return Prefs::GetInt("Applovin_CanShowAd", 1); }
void PlayerPersistentData::SetAdPacingCanShowAd(int value) { Prefs::SetInt("Applovin_CanShowAd", value); }
float PlayerPersistentData::AdPacingInterval() { return Prefs::GetFloat("Applovin_TimeShowAds", 45); }
void PlayerPersistentData::SetAdPacingInterval(float value) { Prefs::SetFloat("Applovin_TimeShowAds", value); }
// This pair and the AdPacing pair above have the same defaults but separate keys, so setting one
// leaves the other unchanged.
int PlayerPersistentData::CanShowAd() { return Prefs::GetInt("CanShowAd", 1); }
void PlayerPersistentData::SetCanShowAd(int value) { Prefs::SetInt("CanShowAd", value); }
float PlayerPersistentData::TimeShowAds() { return Prefs::GetFloat("TimeShowAds", 45); }
void PlayerPersistentData::SetTimeShowAds(float value) { Prefs::SetFloat("TimeShowAds", value); }

// The call that returns true also sets the flag, so the next call returns false. A caller that
// needs the answer twice must keep it.
bool PlayerPersistentData::FirstTime() {
  const char* key = PersistentData::FirstTime;
  if (Prefs::GetInt(key, 0) != 0) return false;
  const bool damaged = Prefs::HasKey(key);  // present but not a non-zero int: mistyped
  bool hasProfile = damaged;
  // One existing key is enough to count as a profile. This check must therefore run before
  // new-game code writes any of these keys, or a new player would be taken for an old one.
  for (const char* k : kProfileKeys) hasProfile = hasProfile || Prefs::HasKey(k);
  if (hasProfile) {
    // A profile first made by a fight started without the menu (--mode) never had the flag:
    // nothing is wrong with it.
    if (damaged)
      engine::Log::Warning("Profile: '{}' is missing or damaged on a store that holds a profile; keeping the profile",
                           key);
    else
      engine::Log::Info("Profile: '{}' is set now on a profile first made outside the menu", key);
    // A string or float left under the key would shadow the int; replace it.
    Prefs::DeleteKey(key);
    Prefs::SetInt(key, 1);
    return false;
  }
  Prefs::SetInt(key, 1);
  return true;
}

// --- settings ---

std::string PlayerPersistentData::GetSettingOption() {
  return ReadFixed(PersistentData::SettingOption, kDefaultSettings, '0', '1');
}

void PlayerPersistentData::SetSettingOption(SettingOption option, bool isRight) {
  auto i = static_cast<size_t>(option);
  std::string s = GetSettingOption();
  // The string has four characters, so an option with no position in it is ignored.
  if (i >= s.size()) return;
  s[i] = isRight ? '1' : '0';
  // The whole checked string is written, so positions that were damaged are stored with their
  // defaults from now on.
  Prefs::SetString(PersistentData::SettingOption, s);
}

bool PlayerPersistentData::GetSettingOption(SettingOption option) {
  auto i = static_cast<size_t>(option);
  std::string s = GetSettingOption();
  return i < s.size() && s[i] == '1';
}

// With the setting on, the joystick's side is Right. Passing true returns that side, passing false
// returns the other one, Left.
HorizontalDirection PlayerPersistentData::GetJoystickCounterside(bool isOpposite) {
  HorizontalDirection side =
      GetSettingOption(SettingOption::JoystickSide) ? HorizontalDirection::Right : HorizontalDirection::Left;
  if (isOpposite) return side;
  return side == HorizontalDirection::Right ? HorizontalDirection::Left : HorizontalDirection::Right;
}

// --- chapters, levels, stars ---

bool PlayerPersistentData::HasChapter(int id) {
  if (id < 0 || static_cast<size_t>(id) >= kChapterFlags) return false;
  // On a new profile only chapter 0 reads as unlocked, which comes from the leading '1' of the
  // default.
  return ReadFixed("Chapterhas", OneThenZeros(kChapterFlags), '0', '1')[static_cast<size_t>(id)] == '1';
}

void PlayerPersistentData::SetChapter(int id) {
  if (id < 0 || static_cast<size_t>(id) >= kChapterFlags) return BadId("Chapterhas", id);
  // Read, change one position, write back: chapters unlocked earlier are kept, and calling it
  // twice for one id changes nothing more.
  std::string s = ReadFixed("Chapterhas", OneThenZeros(kChapterFlags), '0', '1');
  s[static_cast<size_t>(id)] = '1';
  Prefs::SetString("Chapterhas", s);
}

// Each chapter has its own key, and a chapter without one reads with level 0 unlocked and the
// other levels locked.
std::string PlayerPersistentData::ChapterLevels(int chapterId) {
  return ReadFixed(LevelsKey(chapterId), OneThenZeros(kLevelFlags), '0', '1');
}

bool PlayerPersistentData::HasLevel(int chapterId, int levelId) {
  if (levelId < 0 || static_cast<size_t>(levelId) >= kLevelFlags) return false;
  return ChapterLevels(chapterId)[static_cast<size_t>(levelId)] == '1';
}

// Unlocks the level and stores it, despite the name; HasLevel is the call that only reads.
void PlayerPersistentData::GetLevel(int chapterId, int levelId) {
  if (levelId < 0 || static_cast<size_t>(levelId) >= kLevelFlags) return BadId(LevelsKey(chapterId), levelId);
  std::string s = ChapterLevels(chapterId);
  s[static_cast<size_t>(levelId)] = '1';
  Prefs::SetString(LevelsKey(chapterId), s);
}

// Unlocks the level after levelId and returns true only if it was still locked. With isTrying it
// gives the same answer but stores nothing, so a caller can ask first.
bool PlayerPersistentData::GetNextLevel(int chapterId, int levelId, bool isTrying) {
  std::string s = ChapterLevels(chapterId);
  // -1 is accepted and points at level 0.
  if (levelId < -1) return false;
  auto next = static_cast<size_t>(levelId + 1);
  // Level 80 is the last of the 81 flags, so asking for the one after it returns false.
  if (next >= s.size()) return false;
  if (s[next] != '0') return false;
  if (isTrying) return true;
  s[next] = '1';
  Prefs::SetString(LevelsKey(chapterId), s);
  return true;
}

void PlayerPersistentData::SetLevelStar(int chapterId, int levelId, int star) {
  if (levelId < 0 || static_cast<size_t>(levelId) >= kStarDigits) return BadId(StarsKey(chapterId), levelId);
  star = std::clamp(star, 0, 3);
  std::string s = ReadFixed(StarsKey(chapterId), std::string(kStarDigits, '0'), '0', '3');
  // Only a better result is stored: with 2 stars saved, 1 or 2 writes nothing and 3 replaces them.
  // Replaying a level cannot lower its stars.
  if (star <= s[static_cast<size_t>(levelId)] - '0') return;
  s[static_cast<size_t>(levelId)] = static_cast<char>('0' + star);
  Prefs::SetString(StarsKey(chapterId), s);
}

int PlayerPersistentData::GetLevelStar(int chapterId, int levelId) {
  if (levelId < 0 || static_cast<size_t>(levelId) >= kStarDigits) return 0;
  return ReadFixed(StarsKey(chapterId), std::string(kStarDigits, '0'), '0', '3')[static_cast<size_t>(levelId)] - '0';
}

int PlayerPersistentData::GetChapterTotalStar(int chapterId) {
  int total = 0;
  // ReadFixed lets only '0' to '3' through, so each character adds 0 to 3 and the total is at most
  // 71 x 3 = 213.
  for (char c : ReadFixed(StarsKey(chapterId), std::string(kStarDigits, '0'), '0', '3')) total += c - '0';
  return total;
}

// --- shop items ---

bool PlayerPersistentData::HasShopItem(LoadingItem item, int id) {
  // There is no upper bound to test: FlagAt reads an id past the stored flags from the default and
  // past that as not owned.
  if (id < 0) return false;
  std::string def = OneThenZeros(kHasReadWidth);
  return FlagAt(ReadFlags(OwnedKey(item), def), def, static_cast<size_t>(id)) == '1';
}

void PlayerPersistentData::SetShopItem(LoadingItem item, int id, bool isNotInWheel, bool isUnlock) {
  std::string key = OwnedKey(item);
  if (id < 0) return BadId(key, id);
  std::string def = OneThenZeros(kHasReadWidth);
  // A first write starts from the shorter 26-flag string. Granting id 28 then pads positions 26 to
  // 28 with '0', sets the last to '1' and stores 29 characters.
  std::string s = Prefs::HasKey(key) ? ReadFlags(key, def) : OneThenZeros(kHasWriteWidth);
  // A position past the end is padded with what it reads as, so the write changes only `id`.
  while (s.size() <= static_cast<size_t>(id)) s += FlagAt(s, def, s.size());
  s[static_cast<size_t>(id)] = isUnlock ? '1' : '0';
  Prefs::SetString(key, s);
  // Only weapons and skins that came from elsewhere than the wheel are announced, and only after
  // the string is stored, so a listener reads the new ownership. Instance() is used rather than
  // Service(), so storing an item does not create the service object.
  if ((item == LoadingItem::Weapon || item == LoadingItem::Skin) && isNotInWheel)
    if (PlayerPersistentData* service = engine::Runtime::Exists() ? Instance() : nullptr)
      service->itemOwnedOutsideWheel.Invoke();
}

int PlayerPersistentData::GetShopItemAdsProcess(LoadingItem item, int id) {
  if (id < 0 || static_cast<size_t>(id) >= kAdsCounts) return 0;
  return ReadAds(AdsKey(item))[static_cast<size_t>(id)];
}

// Counts one more watched ad toward an item. With maxProcess 3 the calls give process 1, then 2,
// and the third gives 0 with isProcessCompleted true. The stored count starts again at 0 then, so
// the completion is reported once and the caller must act on it.
void PlayerPersistentData::AddShopItemAdsProcess(LoadingItem item, int id, int maxProcess, int& process,
                                                 bool& isProcessCompleted) {
  // Both results are set before the id test, so they are defined even when the id is refused.
  process = 0;
  isProcessCompleted = false;
  if (id < 0 || static_cast<size_t>(id) >= kAdsCounts) return BadId(AdsKey(item), id);
  std::vector<int> counts = ReadAds(AdsKey(item));
  // A reference into counts: the assignment to it further down changes the list that is written
  // out.
  int& count = counts[static_cast<size_t>(id)];
  process = count == INT_MAX ? INT_MAX : count + 1;
  if (process >= maxProcess) {
    process = 0;
    isProcessCompleted = true;
  }
  count = process;
  std::string s;
  // Joins the counts with the same '-' that ReadAds splits at, and always writes all 32 of them.
  for (size_t i = 0; i < counts.size(); ++i) {
    if (i) s += '-';
    s += std::to_string(counts[i]);
  }
  Prefs::SetString(AdsKey(item), s);
}

int PlayerPersistentData::GetUsedItem(LoadingItem item) {
  // A missing key means item 0, the one owned from the start. The temporary key string lives until
  // the call returns, so its c_str() stays valid for ReadInt.
  return ReadInt((std::string(LoadingItemName(item)) + "used").c_str(), 0, 0, INT_MAX);
}

void PlayerPersistentData::SetUsedItem(LoadingItem item, int id) {
  std::string key = std::string(LoadingItemName(item)) + "used";
  if (id < 0) return BadId(key, id);
  Prefs::SetInt(key, id);
}

// --- power-ups ---

int PlayerPersistentData::GetPowerUpAmount(PowerUp powerUp) {
  const char* key = PowerUpKey(powerUp);
  // A power-up that was never changed reads as 3 in stock, so each kind starts with three.
  return *key ? ReadAmount(key, 3) : 0;
}

// Returns the scene object that holds the listeners and creates it when there is none yet. Outside
// a running game it returns null, so callers must test it.
PlayerPersistentData* PlayerPersistentData::Service() {
  if (!engine::Runtime::Exists()) return nullptr;
  if (PlayerPersistentData* service = Instance()) return service;
  auto* service = engine::GameObject::Create("Player Persistent Data")->AddComponent<PlayerPersistentData>();
  SetInstanceBrutely(service);
  return service;
}

// Adds a listener for one power-up's stock. It uses Service() so that a listener can register
// before the object exists. The callback is not called here; it hears the next change, so the
// caller reads the current amount itself.
void PlayerPersistentData::OnPowerUpAmountChanged(PowerUp powerUp, engine::Delegate<void(int)> callback,
                                                  const engine::Object* owner) {
  auto i = static_cast<size_t>(powerUp);
  PlayerPersistentData* service = Service();
  // The enum value is used as an array index, so it is checked against the array's size first.
  if (!service || i >= service->powerUpAmountChanged.size() || !callback) return;
  // Without an owner there is no life token to test, so the callback is added as it is.
  if (!owner) {
    service->powerUpAmountChanged[i] += std::move(callback);
    return;
  }
  // A screen item that is gone is skipped, never called.
  service->powerUpAmountChanged[i] += [token = owner->LifeToken(), callback = std::move(callback)](int amount) {
    if (!token.expired()) callback(amount);
  };
}

void PlayerPersistentData::ChangePowerUpAmount(PowerUp powerUp, int changedValue) {
  const char* key = PowerUpKey(powerUp);
  if (!*key) return;
  // changedValue may be negative. Using 5 from a stock of 3 leaves 0 and is not refused, so a
  // caller that needs enough in stock checks first.
  int stock = ClampToInt(static_cast<long long>(GetPowerUpAmount(powerUp)) + changedValue);
  // Stored before the listeners are called, so one that reads the amount again gets the same
  // number it was passed.
  Prefs::SetInt(key, stock);
  if (PlayerPersistentData* service = engine::Runtime::Exists() ? Instance() : nullptr)
    service->powerUpAmountChanged[static_cast<size_t>(powerUp)].Invoke(stock);
}

// --- daily stamps and the wheel ---

void PlayerPersistentData::SaveDaily(DailyChecker dailyChecker, const engine::DateTime& t) {
  // The fields are written without leading zeros; GetSavedDaily reads "3" and "03" alike.
  Prefs::SetString(SavedTimeKey(dailyChecker),
                   fmt::format("{}:{}:{}:{}:{}:{}", t.year, t.month, t.day, t.hour, t.minute, t.second));
}

engine::DateTime PlayerPersistentData::GetSavedDaily(DailyChecker dailyChecker) {
  std::string key = SavedTimeKey(dailyChecker);
  std::string stored = Prefs::GetString(key, kDefaultStamp);
  auto parts = Split(stored, ':');
  int f[6] = {};
  bool ok = parts.size() == 6;
  // Stops at the first part that is no count and reads none if there are not six. ParseCount
  // refuses a minus sign, so the range test below needs no lower bound for hours, minutes and
  // seconds.
  for (size_t i = 0; ok && i < 6; ++i) ok = ParseCount(parts[i], f[i]);
  // A stamp is whole or not at all: mixing a default month into a real date would move it.
  ok = ok && f[0] >= 1970 && f[0] <= 9999 && f[1] >= 1 && f[1] <= 12 && f[2] >= 1 && f[2] <= 31 && f[3] <= 23 &&
       f[4] <= 59 && f[5] <= 59;
  if (!ok) {
    Complain(key, stored, "not a time stamp");
    return DefaultStamp();
  }
  return engine::DateTime::FromLocal(f[0], f[1], f[2], f[3], f[4], f[5]);
}

// Reads a wheel slot stored as "type:itemId". Each half falls back on its own: at index 2 a stored
// "x:5" gives type 2 and item 5.
void PlayerPersistentData::GetSpinInfo(int index, int& itemId, PrizeType& type) {
  std::string key = SpinKey(index);
  // A slot never written has its own index as the prize type and item 1.
  std::string def = std::to_string(index) + ":1";
  std::string stored = Prefs::GetString(key, def);
  auto parts = Split(stored, ':');
  int t = index, id = 1;
  bool bad = parts.size() != 2;
  if (parts.size() >= 1 && !ParseCount(parts[0], t)) {
    t = index;
    bad = true;
  }
  if (parts.size() >= 2 && !ParseCount(parts[1], id)) {
    id = 1;
    bad = true;
  }
  if (bad) Complain(key, stored, "not a prize");
  itemId = id;
  type = static_cast<PrizeType>(t);
}

void PlayerPersistentData::SetSpinInfo(int index, int itemId, PrizeType type) {
  // The type goes first and the id second, the reverse of the parameters; GetSpinInfo depends on
  // this order.
  Prefs::SetString(SpinKey(index), std::to_string(static_cast<int>(type)) + ":" + std::to_string(itemId));
}

// --- the shown balance ---

void PlayerPersistentData::Add(int amount, int current, bool isSound, Currency currency) {
  // No pane in this scene (a fight, a test): nothing to show.
  if (!engine::Runtime::Exists() || !TravelerRefs::Instance()) return;
  // From here on only the label changes; storing the balance is SetCurrency's work.
  CurrencyPane* pane = CurrencyPane::Instance();
  if (!pane) return;
  if (!pane->Available(currency)) {
    // A label whose box is hidden gets the final sum at once, with no counting.
    pane->StaticSet(currency, amount + current);
    return;
  }
  if (amount == 0) return;
  // The routine takes the size and the direction apart: a change of -50 is passed as 50 with sign
  // -1, so its step arithmetic works on positive numbers only.
  pane->StartRoutine(
      EffectCoinMoneyPanel(std::abs(amount), current, isSound, pane->GetTextPane(currency), amount > 0 ? 1 : -1));
}

// Counts the label from current to the new balance, waiting 0.02 seconds before each step. The
// routine keeps its own running value and never reads the stored balance.
engine::Routine PlayerPersistentData::EffectCoinMoneyPanel(int amount, int current, bool,
                                                           engine::Ref<engine::Text> label, int sign) {
  int value = current;
  // The label can be destroyed between two waits, so it is tested each time before it is written.
  auto show = [&] {
    if (label) label->SetText(std::to_string(value));
  };
  // Larger amounts take ten steps, about 0.2 seconds, whatever their size. For 57 the step is 5:
  // nine steps make 45 and the last adds the remaining 12, so the count ends exactly on the new
  // balance.
  if (amount > 9) {
    int step = amount / 10;
    for (int i = 0; i < 10; ++i) {
      co_await engine::RealSeconds(0.02);
      value += sign * (i < 9 ? step : amount - 9 * step);
      show();
    }
  } else {
    // Amounts up to 9 would give a step of 0 above, so they go one by one: 7 takes seven steps.
    for (int i = 0; i < amount; ++i) {
      co_await engine::RealSeconds(0.02);
      value += sign;
      show();
    }
  }
}

}  // namespace brawlix
