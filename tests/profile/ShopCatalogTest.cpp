// The shop catalogue as shipped, its loader's checks on bad copies of the file, the rarity
// groups, the product identifiers and the price labels.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "content/Fighters.h"
#include "content/JsonFields.h"
#include "content/ShopCatalog.h"
#include "content/Weapons.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fighters/StickmanSkin.h"
#include "fighters/Weapon.h"
#include "fighters/WeaponManager.h"
#include "profile/PlayerPersistentData.h"
#include "profile/PriceAdapter.h"
#include "profile/ResourceManager.h"
#include "profile/ShopGridItemEvent.h"

using namespace brawlix;
using nlohmann::json;
using Shop = ShopGridItemEvent;

namespace {

// Checks the shop catalogue by loading it from disk and reading back the static state that a load
// leaves in Shop. The fixture points the resource root at the shipped assets or at a temporary
// folder with one text in it. Bad copies are made by parsing the shipped JSON, changing one thing
// and writing it out again. The grouping tests bypass files by putting their own function in
// Shop::catalogLoader before calling LoadJson. Shop and WeaponManager::switchedOffTypes outlive a
// test, so the fixture clears them and a test must load before it reads.
const std::string kShipped = BRAWLIX_SOURCE_DIR "/assets";

// Reads from kShipped and not through the resource root, so it returns the good file even after
// UseCatalogueText has moved the root. The result is a separate value that a test may spoil
// freely.
json ShippedCatalogue() {
  std::ifstream in(kShipped + "/Resources/Shop Info.json");
  return json::parse(in);
}

class Catalogue : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::SetAssetsRoot(kShipped);
    engine::Prefs::UseMemory();
    Shop::Unload();
  }
  // The root goes back to the shipped assets before the temporary folder is deleted, so it is not
  // left naming a folder that is gone. Tests that never called UseCatalogueText have an empty dir_
  // and nothing to delete.
  void TearDown() override {
    Shop::Unload();
    WeaponManager::switchedOffTypes.clear();
    engine::Resources::SetAssetsRoot(kShipped);
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }
  // An assets folder holding only this text as the catalogue (nothing when empty).
  void UseCatalogueText(const std::string& text) {
    // The folder is made once per test and reused by later calls. mkdtemp writes the real name
    // over the X letters in place, so pattern is the finished path afterwards.
    if (dir_.empty()) {
      std::string pattern = (std::filesystem::temp_directory_path() / "brawlix-shop-XXXXXX").string();
      ASSERT_NE(mkdtemp(pattern.data()), nullptr);
      dir_ = pattern;
      std::filesystem::create_directories(dir_ + "/Resources");
    }
    // The previous text has to go first: with an empty text nothing is written, and the "no file"
    // case would otherwise read the copy left by the case before it.
    std::filesystem::remove(dir_ + "/Resources/Shop Info.json");
    if (!text.empty()) std::ofstream(dir_ + "/Resources/Shop Info.json") << text;
    engine::Resources::SetAssetsRoot(dir_);
  }
  // The loader's message for this text, or "" when it loads.
  std::string LoadError(const std::string& text) {
    UseCatalogueText(text);
    // Calls the loader directly, because Shop::LoadJson logs a failure where this needs the
    // exception. Only DataError is turned into text; another exception type would escape and fail
    // the test.
    try {
      content::LoadShopCatalog();
    } catch (const content::DataError& e) {
      return e.what();
    }
    return "";
  }
  // Empty until the first UseCatalogueText; from then on the fixture owns the folder and TearDown
  // removes it.
  std::string dir_;
};

TEST_F(Catalogue, ShippedFileHoldsEveryWeaponSkinPowerUpAndPack) {
  content::EnsureShopCatalog();
  const ShopInfo& info = Shop::shopInfo;
  // The sizes are asserted, not just expected, because the lines below index entry 0 of weapons
  // and skins.
  ASSERT_EQ(info.weapons.size(), 22u) << "one entry per shop weapon";
  ASSERT_EQ(info.skins.size(), static_cast<size_t>(kStickmanSkinCount));
  ASSERT_EQ(info.powerUps.size(), 4u);
  EXPECT_GE(info.currencies.size(), 4u);

  // Templates::Find can only succeed for names already registered, so both registrations come
  // before the lookups.
  content::RegisterWeaponTemplates();
  content::RegisterFighterTemplates();
  // One slot for each weapon type from 0 to 13. Type 0 has no template looked up and is left out
  // of the "is sold" check, which starts at 1.
  std::vector<bool> typeSold(14, false);
  for (const WeaponInfo& w : info.weapons) {
    int t = static_cast<int>(w.weaponType);
    typeSold[static_cast<size_t>(t)] = true;
    if (t != 0) {
      EXPECT_NE(engine::Templates::Find(content::WeaponTemplateName(t)), nullptr) << w.name;
    }
  }
  for (int t = 1; t <= 13; ++t) EXPECT_TRUE(typeSold[static_cast<size_t>(t)]) << "weapon type " << t << " is sold";
  for (const SkinInfo& s : info.skins) {
    EXPECT_NE(engine::Templates::Find(content::PlayerTemplateName(static_cast<StickmanSkin>(s.id))), nullptr) << s.name;
    // One name per skin: the shop card reads what the fight and the data files say.
    EXPECT_EQ(s.name, StickmanSkinTitle(static_cast<StickmanSkin>(s.id))) << s.id;
  }

  EXPECT_EQ(info.weapons[0].wayToEarn, WayToEarn::Available) << "owned from the start";
  EXPECT_EQ(info.skins[0].wayToEarn, WayToEarn::Available);
  EXPECT_EQ(info.skins[0].healthScaleUp, 0) << "the default fighter has the base 1000";
  // Both bonuses must sit on the same skin; one skin with health only and another with damage only
  // would leave this false.
  bool bonus = false;
  for (const SkinInfo& s : info.skins) bonus = bonus || (s.healthScaleUp > 0 && s.damageScaleUp > 0);
  EXPECT_TRUE(bonus) << "some skin raises both health and damage";

  // Every way of earning is on sale somewhere.
  std::vector<bool> ways(7, false);
  // The three arrays fill the seven slots together, since no single one has to cover every way. A
  // new way of earning needs a larger vector here as well as an entry in the catalogue.
  for (const WeaponInfo& w : info.weapons) ways[static_cast<size_t>(w.wayToEarn)] = true;
  for (const SkinInfo& s : info.skins) ways[static_cast<size_t>(s.wayToEarn)] = true;
  for (const CurrencyInfo& c : info.currencies) ways[static_cast<size_t>(c.wayToEarn)] = true;
  for (size_t w = 0; w < ways.size(); ++w) EXPECT_TRUE(ways[w]) << "wayToEarn " << w;
  for (const PowerUpInfo& p : info.powerUps) EXPECT_GT(p.sellAmount, 0) << p.name;
}

TEST_F(Catalogue, ProductIdsCarryThePriceInCents) {
  struct Case {
    const char* name;
    float price;
    const char* id;
  };
  // The name loses its spaces and capitals, and the price becomes cents padded to at least three
  // digits, so 0.49 ends in 049. The cents must be rounded: 19.99f is stored slightly below 19.99,
  // and cutting 1998.99998 would give 1998 in place of 1999.
  for (Case c :
       {Case{"Diamond Pack", 0.99f, "vorelo_brawlix_diamondpack_099"},
        Case{"Diamond Pack", 4.99f, "vorelo_brawlix_diamondpack_499"},
        Case{"Gold Pile", 0.49f, "vorelo_brawlix_goldpile_049"},
        Case{"Big  Chest", 99.99f, "vorelo_brawlix_bigchest_9999"}, Case{"One", 1.00f, "vorelo_brawlix_one_100"},
        Case{"No Ads", 2.99f, "vorelo_brawlix_noads_299"}, Case{"Vault", 19.99f, "vorelo_brawlix_vault_1999"}})
    EXPECT_EQ(CurrencyInfo::IAPKey(c.name, c.price), c.id) << c.name << " at " << c.price;

  content::EnsureShopCatalog();
  std::vector<std::string> keys = Shop::GetIAPKeys();
  std::vector<std::string> expected;
  // Rebuilds the list in catalogue order with only the two kinds paid for in the store. The vector
  // comparison therefore checks the order of GetIAPKeys as well as its contents.
  for (const CurrencyInfo& c : Shop::shopInfo.currencies)
    if (c.wayToEarn == WayToEarn::Money || c.wayToEarn == WayToEarn::StandAlone) expected.push_back(c.GetIAPKey());
  EXPECT_EQ(keys, expected);
  ASSERT_FALSE(keys.empty());
  EXPECT_EQ(keys.front(), "vorelo_brawlix_diamondpouch_099");
}

TEST_F(Catalogue, BadCopiesFailNamingTheFileAndTheField) {
  struct Case {
    const char* rule;
    // Edits the parsed catalogue in place; the loop below hands it a private copy.
    std::function<void(json&)> spoil;
    std::string message;  // expected after "Resources/Shop Info.json: "
  };
  // Each case breaks one rule and expects the path of the offending value, built from array, index
  // and key: erasing the price of the fourth weapon must report 'weapons[3].price'. The indexes
  // refer to entries of the shipped file, so reordering that file can change what a case tests.
  const std::vector<Case> cases = {
      {"missing field", [](json& j) { j["weapons"][3].erase("price"); }, "field 'weapons[3].price' is missing"},
      {"wrong type", [](json& j) { j["skins"][2]["healthScaleUp"] = "lots"; },
       "field 'skins[2].healthScaleUp' must be a number"},
      {"enumeration out of range", [](json& j) { j["weapons"][5]["wayToEarn"] = 9; },
       "field 'weapons[5].wayToEarn' must be one of 0..6, not 9"},
      {"weapon type out of range", [](json& j) { j["weapons"][1]["weaponType"] = 14; },
       "field 'weapons[1].weaponType' must be one of 0..13, not 14"},
      {"rarity out of range", [](json& j) { j["skins"][6]["group"] = -1; },
       "field 'skins[6].group' must be one of 0..3, not -1"},
      {"negative price", [](json& j) { j["powerUps"][1]["price"] = -5; },
       "field 'powerUps[1].price' must not be negative"},
      {"negative ads", [](json& j) { j["weapons"][2]["numberOfAds"] = -1; },
       "field 'weapons[2].numberOfAds' must not be negative"},
      {"duplicate id", [](json& j) { j["skins"][4]["id"] = 3; },
       "field 'skins[4].id' repeats the value 3 of 'skins[3].id'"},
      {"id not its position", [](json& j) { j["weapons"][2]["id"] = 40; },
       "field 'weapons[2].id' must equal its position 2 in 'weapons', not 40"},
      {"kind not its array", [](json& j) { j["currencies"][0]["type"] = 1; },
       "field 'currencies[0].type' must be 3 (Currency) in 'currencies', not 1"},
      {"three decimals of a dollar", [](json& j) { j["currencies"][4]["price"] = 4.999; },
       "field 'currencies[4].price' must have at most two decimals"},
      {"a skin sold for money", [](json& j) { j["skins"][8]["wayToEarn"] = 3; },
       "field 'skins[8].wayToEarn' must not be a store purchase"},
      {"a fraction of gold", [](json& j) { j["weapons"][1]["price"] = 300.5; },
       "field 'weapons[1].price' must be a whole number"},
      {"two products with one id",
       [](json& j) {
         // Relies on entry 4 being the Diamond Pack at 4.99. Giving entry 5 the same name and
         // price makes both ids end in diamondpack_499, and the message blames the later entry.
         j["currencies"][5]["name"] = "Diamond Pack";
         j["currencies"][5]["price"] = 4.99;
       },
       "field 'currencies[5].name' gives the store product id vorelo_brawlix_diamondpack_499 of 'currencies[4]'"},
      {"an entry that is not an object", [](json& j) { j["weapons"][1] = 5; }, "entry 'weapons[1]' must be an object"},
      {"too few power-ups", [](json& j) { j["powerUps"].erase(3); }, "field 'powerUps' must hold 4 entries, not 3"},
      {"more skins than fighters", [](json& j) { j["skins"].push_back(j["skins"][1]); },
       "field 'skins' must hold 1 to 13 entries, not 14"},
      {"a whole array missing", [](json& j) { j.erase("currencies"); }, "field 'currencies' is missing"},
      {"nesting too deep",
       [](json& j) {
         json deep = json::array();
         // Wraps the empty array 40 times, giving 41 nested arrays against a limit of 10.
         // json::array is spelled out because plain braces around a single json value may copy it
         // instead of nesting it.
         for (int i = 0; i < 40; ++i) deep = json::array({deep});
         j["skins"][0]["description"] = deep;
       },
       "nested deeper than 10 levels"},
  };
  json good = ShippedCatalogue();
  // The baseline for everything below: if the unspoiled text were refused, a failure in a spoiled
  // copy would prove nothing about its own rule.
  ASSERT_EQ(LoadError(good.dump()), "") << "the shipped file loads";
  for (const Case& c : cases) {
    // A fresh copy for each case keeps the edits from piling up, which would let an earlier fault
    // hide the one under test.
    json bad = good;
    c.spoil(bad);
    std::string message = LoadError(bad.dump());
    EXPECT_NE(message.find("Resources/Shop Info.json: " + c.message), std::string::npos)
        << c.rule << "\n  got: " << message;
  }
  // Text that is not a catalogue at all: truncated, a number too large, a deep attack, no file.
  std::string text = good.dump();
  // These texts cannot be made by editing a parsed catalogue, so they are given as raw strings.
  struct Raw {
    const char* rule;
    std::string text;
    std::string message;
  };
  // 1e400 is well-formed but beyond the range of a double, and counts as invalid JSON here. The
  // brackets are never closed, yet the depth message is expected, so the nesting must be noticed
  // before the parser reaches the end of the text.
  for (const Raw& r : {Raw{"truncated", text.substr(0, text.size() / 2), "not valid JSON"},
                       Raw{"1e400", "{\"weapons\": [1e400]}", "not valid JSON"},
                       Raw{"a million brackets", std::string(1000000, '['), "nested deeper than 10 levels"},
                       Raw{"no file", "", "cannot be read"}}) {
    std::string message = LoadError(r.text);
    EXPECT_NE(message.find("Resources/Shop Info.json: " + r.message), std::string::npos)
        << r.rule << "\n  got: " << message;
  }
}

TEST_F(Catalogue, AFailedLoadKeepsTheCatalogueLoadedBefore) {
  content::EnsureShopCatalog();
  ASSERT_TRUE(Shop::IsLoaded());
  json bad = ShippedCatalogue();
  bad["skins"][3].erase("name");
  UseCatalogueText(bad.dump());
  // The capture has to exist before LoadJson, which reports the bad file in the log and does not
  // throw to its caller.
  engine::LogCapture log;
  Shop::LoadJson();
  EXPECT_TRUE(log.Contains("Resources/Shop Info.json: field 'skins[3].name' is missing"));
  // The bad copy lacks only the name of skin 3, so a full list with that name still present shows
  // that nothing of the failed load was stored.
  ASSERT_EQ(Shop::shopInfo.skins.size(), static_cast<size_t>(kStickmanSkinCount));
  EXPECT_FALSE(Shop::shopInfo.skins[3].name.empty());
}

// A small handmade catalogue to show the grouping rules.
ShopInfo SmallCatalogue() {
  ShopInfo info;
  // The entry is appended before its id is taken, so size minus one is its own position: 0 for the
  // first. The reference w is used only until the next emplace_back, which may move the entries.
  auto weapon = [&](EquipableGroup g, bool active, WeaponType t) {
    WeaponInfo& w = info.weapons.emplace_back();
    w.id = static_cast<int>(info.weapons.size()) - 1;
    w.type = LoadingItem::Weapon;
    w.group = g;
    w.isActive = active;
    w.weaponType = t;
  };
  auto skin = [&](EquipableGroup g) {
    SkinInfo& s = info.skins.emplace_back();
    s.id = static_cast<int>(info.skins.size()) - 1;
    s.type = LoadingItem::Skin;
    s.group = g;
  };
  // Ids follow the order of these calls, and the expectations below depend on it: the knife is
  // weapon 3 and the spear weapon 4. Entries with rarity None appear in no group.
  weapon(EquipableGroup::None, true, WeaponType::None);
  weapon(EquipableGroup::Epic, true, WeaponType::Katana);   // epic before any common
  weapon(EquipableGroup::Rare, false, WeaponType::Hammer);  // switched off
  weapon(EquipableGroup::Common, true, WeaponType::Knife);
  weapon(EquipableGroup::Rare, true, WeaponType::Spear);
  weapon(EquipableGroup::Rare, false, WeaponType::Hammer);  // a second entry of the same type
  weapon(EquipableGroup::Common, false, WeaponType::Glove);
  skin(EquipableGroup::None);
  skin(EquipableGroup::Rare);
  skin(EquipableGroup::Common);
  return info;
}

// Puts the kind before the id, as in "Weapon1" and "Skin1", because weapons and skins number their
// ids separately.
std::vector<std::string> Items(const Group& g) {
  std::vector<std::string> out;
  for (const auto& i : g.list) out.push_back(std::string(LoadingItemName(i->type)) + std::to_string(i->id));
  return out;
}

TEST_F(Catalogue, GroupsAreBuiltAtLoadFromActiveItems) {
  Shop::catalogLoader = SmallCatalogue;
  Shop::LoadJson();
  ASSERT_EQ(Shop::GetGroupInfo().size(), 3u) << "built at load, before any grid";
  EXPECT_EQ(Items(Shop::GetGroupInfo()[0]), (std::vector<std::string>{"Weapon3", "Skin2"}));
  EXPECT_EQ(Items(Shop::GetGroupInfo()[1]), (std::vector<std::string>{"Weapon4", "Skin1"}));
  EXPECT_EQ(Items(Shop::GetGroupInfo()[2]), (std::vector<std::string>{"Weapon1"})) << "epic lands in the third";
  // The glove is type 2 and the hammer type 6. The hammer comes first in the catalogue and is
  // switched off twice, as entries 2 and 5, so this shows both the sorting and the removal of
  // repeats.
  EXPECT_EQ(Shop::GetDeactivatedWeaponTypeIds(), (std::vector<int>{2, 6})) << "ascending, each type once";
  EXPECT_EQ(WeaponManager::switchedOffTypes, (std::vector<int>{2, 6})) << "the random pool drops them";
  // The group must hold the whole WeaponInfo behind its base pointer, not a copy cut down to the
  // base type.
  ASSERT_NE(dynamic_cast<const WeaponInfo*>(Shop::GetGroupInfo()[2].list[0].get()), nullptr);

  // A grid filing its items does not add them twice.
  Shop::loadGroupFunction(Shop::shopInfo.weapons[4]);
  EXPECT_EQ(Shop::GetGroupInfo()[1].list.size(), 2u);

  // Unowned items only; a rarity that is all owned, or has no entry, is an empty group.
  PlayerPersistentData::SetShopItem(LoadingItem::Skin, 1, false, true);
  // With an argument, GetGroupInfo takes the rarity number, which is one more than the index used
  // above: 2 gives what is left of the group at index 1.
  EXPECT_EQ(Items(Shop::GetGroupInfo(2)), (std::vector<std::string>{"Weapon4"}));
  PlayerPersistentData::SetShopItem(LoadingItem::Weapon, 4, false, true);
  EXPECT_TRUE(Shop::GetGroupInfo(2).list.empty());
  // Numbers outside 1 to 3 give an empty group, so callers need no range check of their own.
  for (int g : {0, 4, -1, 99}) EXPECT_TRUE(Shop::GetGroupInfo(g).list.empty()) << g;

  // Later loads keep the groups of the first; the switched-off list is rebuilt.
  Shop::catalogLoader = [] {
    ShopInfo info = SmallCatalogue();
    info.weapons[1].group = EquipableGroup::Common;
    info.weapons[6].isActive = true;
    return info;
  };
  // There is no Unload before this second load. Weapon 1 is now common but stays in the third
  // group, while the glove, active again, takes type 2 off the switched-off list.
  Shop::LoadJson();
  EXPECT_EQ(Items(Shop::GetGroupInfo()[2]), (std::vector<std::string>{"Weapon1"}));
  EXPECT_EQ(Shop::GetDeactivatedWeaponTypeIds(), (std::vector<int>{6}));

  EXPECT_EQ(Shop::GetWeaponInfo(4)->weaponType, WeaponType::Spear);
  engine::LogCapture log;
  // Seven weapons make 7 the first id past the end, and the small catalogue has no power-ups at
  // all. Each failed lookup returns null and logs the same text once, hence the count of 3.
  EXPECT_EQ(Shop::GetWeaponInfo(7), nullptr);
  EXPECT_EQ(Shop::GetSkinInfo(-1), nullptr);
  EXPECT_EQ(Shop::GetItemInfo(PowerUp::Heal), nullptr);
  EXPECT_EQ(log.Count("Something wrong!"), 3);
}

TEST_F(Catalogue, AWeaponPoolBuiltBeforeTheLoadLeavesOutTheSwitchedOffTypes) {
  engine::Runtime rt;
  WeaponManager* weapons = content::BuildWeaponManager(nullptr);
  // The full pool is the starting point; LoadJson then has to shrink a manager that already
  // exists.
  ASSERT_EQ(weapons->activeOnlyWeaponList.size(), static_cast<size_t>(kWeaponTypeCount));
  Shop::catalogLoader = SmallCatalogue;
  Shop::LoadJson();
  // Two fewer, not three: the pool loses types, and the hammer's two entries are a single type.
  EXPECT_EQ(weapons->activeOnlyWeaponList.size(), static_cast<size_t>(kWeaponTypeCount) - 2) << "glove and hammer";
}

TEST_F(Catalogue, PriceLabels) {
  engine::Runtime rt;
  auto* resources = engine::GameObject::Create("resources")->AddComponent<ResourceManager>();
  int iconDrawn = -1;
  for (int c = 0; c < 2; ++c)
    resources->currencyIcons.push_back(
        [&iconDrawn, c](engine::DrawList&, engine::Rect, engine::Color) { iconDrawn = c; });
  auto* label = engine::GameObject::Create("price")->AddComponent<PriceAdapter>();
  // Text and icon sit on separate child objects, so the icon can be switched off while the price
  // stays visible.
  label->textPrice = engine::GameObject::Create("text", label->transform())->AddComponent<engine::Text>();
  label->icon = engine::GameObject::Create("icon", label->transform())->AddComponent<engine::Image>();

  struct Case {
    std::function<void()> set;
    const char* text;
    bool icon;
    Currency currency;
  };
  // Money prices show two decimals and a dollar sign without an icon, and Ads and StandAlone are
  // labelled as money too. Gold and diamond prices are whole numbers with comma separators beside
  // an icon, and Available shows as 0 gold.
  const std::vector<Case> cases = {
      {[&] { label->Set(WayToEarn::Ads, 0.99f); }, "0.99$", false, Currency::Money},
      {[&] { label->Set(WayToEarn::StandAlone, 19.99f); }, "19.99$", false, Currency::Money},
      {[&] { label->Set(WayToEarn::Available, 0); }, "0", true, Currency::Gold},
      {[&] { label->Set(WayToEarn::Gold, 1500); }, "1,500", true, Currency::Gold},
      {[&] { label->Set(WayToEarn::Diamond, 1234567); }, "1,234,567", true, Currency::Diamond},
      {[&] { label->Set(Currency::Money, 4.99f); }, "4.99$", false, Currency::Money},
      {[&] { label->Set(Currency::Gold, 999); }, "999", true, Currency::Gold},
  };
  // All cases share one label, so each also checks that Set undoes the one before: the icon hidden
  // by the second case must return in the third.
  for (const Case& c : cases) {
    c.set();
    EXPECT_EQ(label->textPrice->text(), c.text);
    EXPECT_EQ(label->icon->gameObject()->activeSelf(), c.icon) << c.text;
    EXPECT_EQ(label->type, c.currency) << c.text;
  }
}

}  // namespace
