// The shop in the real game: a driven script lists every card of a page and buys through the
// store and the confirmation, and fights started from the command line wear the equipped skin
// and hold the equipped weapon.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "profile/PlayerPersistentData.h"

namespace {

namespace fs = std::filesystem;
using brawlix::LoadingItem;
using P = brawlix::PlayerPersistentData;

// These tests run the game headless against a profile in a directory of their own, and read the
// results from its combined output. One drives the shop by script, with the store's replies set by
// a services file; the other writes the equipped items into the profile first and then starts
// fights from it. Game builds the command line, Sh runs it, and Field reads single summary values.
struct Outcome {
  int status = -1;
  std::string out;
};

Outcome Sh(const std::string& cmd) {
  Outcome r;
  FILE* p = popen(cmd.c_str(), "r");
  std::array<char, 512> buf{};
  while (p && fgets(buf.data(), buf.size(), p)) r.out += buf.data();
  int st = p ? pclose(p) : -1;
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

std::string Field(const std::string& summary, const std::string& name) {
  std::smatch m;
  // The capture stops at the first comma, quote or closing brace, so it suits numbers and plain
  // words. An array such as "hands" would be cut short, which is why the tests search for that one
  // as raw text.
  std::regex re("\"" + name + "\":\"?([^,\"}]*)");
  return std::regex_search(summary, m, re) ? m[1].str() : "";
}

class ShopRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("brawlix-shop-" + std::to_string(::getpid()));
    // The name holds only the process id, so tests run in one process share the path; clearing it
    // keeps one test's profile from reaching the next.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Profile() const { return (dir_ / "profile.db").string(); }
  std::string Write(const std::string& name, const std::string& text) const {
    std::ofstream((dir_ / name).string()) << text;
    return (dir_ / name).string();
  }
  std::string Game(const std::string& args) const {
    // The shop from the plain menu: past the first-run tutorial.
    return std::string(BRAWLIX_BUILD_DIR) + "/brawlix --headless --tutorial done --profile " + Profile() + " " + args +
           " 2>&1";
  }
  fs::path dir_;
};

TEST_F(ShopRun, TheDumpListsEveryCardOfThePageAndTheScriptBuysThroughTheStoreAndTheConfirmation) {
  // The steps depend on each other: the pouch has to bring the balance to 50 before the bats can
  // be bought, and 50 - 40 leaves 10. Weaponused 5 is Twin Bats counted from 0 in the page order
  // listed below.
  const std::string script = Write("shop.drive", R"(tap Menu Canvas/Main/Right/Shop
until screen Shop 3
wait 0.8
dump
tap Menu Canvas/Shop/Tabs/Currency
wait 0.3
tap Menu Canvas/Shop/Body/Currency/Next
wait 0.8
dump
tap Menu Canvas/Shop/Body/Currency/Grid/Pages/Page 2/Diamond Pouch/States/Buy
wait 1.5
expect pref Diamond 50
tap Menu Canvas/Shop/Tabs/Weapons
wait 0.3
tap Menu Canvas/Shop/Body/Weapons/Grid/Pages/Page 1/Twin Bats/States/Buy
wait 0.6
expect text Menu Canvas/Confirm/Panel/Message You will lose 40 Diamond
tap Menu Canvas/Confirm/Panel/Yes
wait 0.6
expect pref Diamond 10
expect pref Weaponused 5
expect active Menu Canvas/Shop/Body/Weapons/Grid/Pages/Page 1/Twin Bats/States/Equipped
)");
  // The store's answer comes after 0.2, well within the script's wait of 1.5 before it checks the
  // diamonds.
  const std::string services = Write("services.json", R"({"store": {"buy": {"reply": "answer", "after": 0.2}}})");
  Outcome r = Sh(Game("--drive " + script + " --services " + services));
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("\"outcome\":\"driven\""), std::string::npos) << r.out;
  // The first weapon page's eight cards, then the diamond packs; other pages are out of view.
  const std::string weapons = "Menu Canvas/Shop/Body/Weapons/Grid/Pages/Page 1/";
  // The tab after the name makes the match end at the card's own path, so a line for one of its
  // children is not enough.
  for (const char* name :
       {"Bare Fists", "Knife", "Glove", "Twin Gloves", "Baseball Bat", "Twin Bats", "Moon Sickle", "Sword"})
    EXPECT_NE(r.out.find(weapons + name + "\t"), std::string::npos) << name;
  // Cutting the last two characters, "1/", and adding "2/" turns the prefix into that of page 2.
  EXPECT_EQ(r.out.find(weapons.substr(0, weapons.size() - 2) + "2/"), std::string::npos);
  const std::string packs = "Menu Canvas/Shop/Body/Currency/Grid/Pages/Page 2/";
  for (const char* name : {"Diamond Pouch", "Diamond Pack", "Diamond Chest", "Diamond Vault"})
    EXPECT_NE(r.out.find(packs + std::string(name) + "/States/Buy\t"), std::string::npos) << name;
  EXPECT_NE(r.out.find("Menu Canvas/Shop/Body/Currency/Offers/Starter Pack/States/Buy\t"), std::string::npos);
}

TEST_F(ShopRun, AFightFromTheCommandLineWearsTheEquippedSkinAndHoldsTheEquippedWeapon) {
  {
    engine::LogCapture quiet;
    ASSERT_TRUE(engine::Prefs::Open(Profile()));
    P::FirstTime();
    P::SetShopItem(LoadingItem::Skin, 1, true, true);  // the Ninja: +10 % health
    P::SetUsedItem(LoadingItem::Skin, 1);
    P::SetShopItem(LoadingItem::Weapon, 7, true, true);  // the sword
    P::SetUsedItem(LoadingItem::Weapon, 7);
    // The game opens this same profile from another process, so it is closed before the first run.
    engine::Prefs::Close();
  }
  for (const std::string mode : {"--mode story --chapter 1 --level 1", "--mode survival"}) {
    SCOPED_TRACE(mode);
    Outcome r = Sh(Game(mode + " --seconds 2"));
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(Field(r.out, "skin"), "1") << r.out;
    EXPECT_EQ(Field(r.out, "weapon"), "7");
    // 1000 health plus the skin's 10 % is 1100.
    EXPECT_EQ(Field(r.out, "playerMaxHealth"), "1100");
    EXPECT_NE(r.out.find("\"hands\":[\"\",\"Weapon Sword\"]"), std::string::npos) << "a sword in the right hand";
  }
  // The command line's weapons still win over the shop's.
  Outcome armed = Sh(Game("--mode survival --weapons 3,3 --seconds 1"));
  // The profile still has the sword equipped, so two bats can only come from the option. Its 3 is
  // not the shop's numbering, where the page order puts Baseball Bat at 4.
  EXPECT_NE(armed.out.find("\"hands\":[\"Weapon BaseballBat\",\"Weapon BaseballBat\"]"), std::string::npos)
      << armed.out;
}

}  // namespace
