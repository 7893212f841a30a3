// Skins: the colour schemes and accessories a fighter is given when it is created, the shipped
// looks of the 13 skins, and the shop's small display pieces.
#include <map>
#include <set>
#include <string>

#include "FighterFixture.h"
#include "content/JsonFields.h"
#include "content/Skins.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/AnimationSet.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "fighters/DamageTaker.h"
#include "fighters/EnemyAI.h"
#include "fighters/SkinCustomSO.h"
#include "fighters/SkinCustomer.h"
#include "fighters/SkinLight.h"
#include "fighters/SpineGenPicker.h"
#include "fighters/WeaponLight.h"

using namespace brawlix;
using engine::Color;

namespace {

// The nine colours all differ, so a colour from the wrong scheme or put on the wrong group cannot
// pass for the right one.
const SkinScheme kRed{Color::Hex(0xff0000), Color::Hex(0x800000), Color::Hex(0x400000)};
const SkinScheme kGreen{Color::Hex(0x00ff00), Color::Hex(0x008000), Color::Hex(0x004000)};
const SkinScheme kBlue{Color::Hex(0x0000ff), Color::Hex(0x000080), Color::Hex(0x000040)};

std::shared_ptr<SkinCustomSO> ThreeSchemes() {
  auto so = std::make_shared<SkinCustomSO>();
  // The second Ninja entry repeats red on purpose. Drawing from both entries would give red two
  // chances in four, about 450 of 900, far outside the 300 give or take 60 that the test allows.
  so->infos = {{StickmanSkin::Ninja, {kRed, kGreen, kBlue}}, {StickmanSkin::Ninja, {kRed}}};
  return so;
}

// Adds a small hand-built fighter to the world, so that choosing schemes and accessories can be
// tested many times over without building whole templates.
class SkinTest : public FighterWorld {
 protected:
  // A light stand-in for a fighter template: one sprite per group and three accessories, the
  // last authored as shown.
  SkinCustomer* MakeCustomer(std::shared_ptr<const SkinCustomSO> so, StickmanSkin skin) {
    // The scope holds back waking until the function ends. The customer picks and paints its skin
    // as it wakes, so its skin, schemes, sprites and accessories must all be in place by then.
    engine::BuildScope scope;
    auto* root = engine::GameObject::Create("fighter");
    auto* c = root->AddComponent<SkinCustomer>();
    c->skin = skin;
    c->skinCustomSO = std::move(so);
    for (auto* group : {&c->colorGroup1, &c->colorGroup2, &c->colorGroup3})
      group->emplace_back(
          engine::GameObject::Create("sprite", root->transform())->AddComponent<engine::SpriteRenderer>());
    for (int k = 0; k < 3; ++k) {
      auto* acc = engine::GameObject::Create("accessory", root->transform());
      acc->SetActive(k == 2);
      c->accessories.emplace_back(acc);
    }
    return c;
  }
};

TEST_F(SkinTest, SchemesAreDrawnAboutUniformlyAndPaintTheirGroups) {
  // The fixed seed makes the counts the same on each run. For 900 draws with a chance of one in
  // three the standard deviation is about 14, so a margin of 60 is wide for a fair draw but still
  // catches a lopsided one.
  engine::Random::InitState(11);
  auto so = ThreeSchemes();
  std::map<int, int> counts;
  std::map<int, int> accessories;
  const int n = 900;
  for (int i = 0; i < n; ++i) {
    SkinCustomer* c = MakeCustomer(so, StickmanSkin::Ninja);
    ASSERT_TRUE(c->AppliedScheme().has_value());
    const SkinScheme& s = *c->AppliedScheme();
    // A scheme that matches none of the three is counted under -1, which must stay unused.
    counts[s == kRed ? 0 : s == kGreen ? 1 : s == kBlue ? 2 : -1]++;
    EXPECT_EQ(c->colorGroup1[0]->color, s.color1);
    EXPECT_EQ(c->colorGroup2[0]->color, s.color2);
    EXPECT_EQ(c->colorGroup3[0]->color, s.color3);
    int shown = c->ShownAccessory();
    accessories[shown]++;
    for (int k = 0; k < 3; ++k)
      EXPECT_EQ(c->accessories[static_cast<size_t>(k)]->activeSelf(), k == shown || k == 2)
          << "one shown, the others as authored";
    // Fighters are removed as the loop goes, so 900 of them do not pile up in the world.
    engine::Destroy(c->gameObject());
  }
  EXPECT_EQ(counts.count(-1), 0u) << "only the first entry of the skin is used";
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(counts[k], n / 3, 60) << "scheme " << k;
    EXPECT_NEAR(accessories[k], n / 3, 60) << "accessory " << k;
  }
}

TEST_F(SkinTest, ASkinWithoutSchemesGetsNothing) {
  auto so = ThreeSchemes();
  // The list has entries for Ninja alone, so the lookup returns an empty optional and not some
  // default scheme.
  EXPECT_FALSE(so->GetColorScheme(StickmanSkin::Diver).has_value());
  // The capture has to start before the customer is made, since the message is logged while it
  // wakes.
  engine::LogCapture log;
  SkinCustomer* c = MakeCustomer(so, StickmanSkin::Diver);
  EXPECT_FALSE(c->AppliedScheme().has_value());
  EXPECT_EQ(c->colorGroup1[0]->color, Color::White()) << "left as authored";
  EXPECT_TRUE(log.Contains("No colour scheme for skin Diver"));
}

// Every shipped template wears its own skin, one of that skin's schemes and exactly one accessory,
// and its limbs fade back to the scheme's colours after a hit's tint.
TEST_F(SkinTest, ShippedTemplatesWearTheirSkins) {
  auto schemes = content::SkinSchemes();
  for (int s = 0; s < kStickmanSkinCount; ++s) {
    auto skin = static_cast<StickmanSkin>(s);
    SCOPED_TRACE(StickmanSkinName(skin));
    const SkinCustomInfo* info = schemes->Find(skin);
    ASSERT_NE(info, nullptr);
    // This relies on the order of the enum: skins up to and including Soldier must offer at least
    // two schemes, the later ones at least one.
    bool plain = s <= static_cast<int>(StickmanSkin::Soldier);
    EXPECT_GE(info->schemes.size(), plain ? 2u : 1u);
    EXPECT_GE(content::AccessoryCount(skin), 1);
    for (bool player : {true, false}) {
      engine::GameObject* root = nullptr;
      {
        // The skin is applied when the scope closes, so the checks on the root have to come after
        // this block.
        engine::BuildScope scope;
        root = player ? content::BuildPlayer(nullptr, skin) : content::BuildEnemy(nullptr, skin);
      }
      auto* c = root->GetComponent<SkinCustomer>();
      ASSERT_NE(c, nullptr);
      EXPECT_EQ(c->skin, skin);
      ASSERT_TRUE(c->AppliedScheme().has_value());
      const SkinScheme& applied = *c->AppliedScheme();
      // Which scheme was drawn is left to chance, so the test asks only that it is one of those
      // listed for the skin.
      EXPECT_NE(std::find(info->schemes.begin(), info->schemes.end(), applied), info->schemes.end());
      int shown = 0;
      for (auto& acc : c->accessories) shown += acc->activeSelf() ? 1 : 0;
      EXPECT_EQ(shown, 1);
      // An empty first group would let the loop below pass without checking anything. The other
      // two groups may be empty for a skin that does not use them.
      EXPECT_FALSE(c->colorGroup1.empty());
      for (auto& sprite : c->colorGroup1) EXPECT_EQ(sprite->color, applied.color1);
      for (auto& sprite : c->colorGroup2) EXPECT_EQ(sprite->color, applied.color2);
      for (auto& sprite : c->colorGroup3) EXPECT_EQ(sprite->color, applied.color3);
      for (auto* taker : root->GetComponentsInChildren<DamageTaker>()) {
        EXPECT_EQ(taker->defaultColor, taker->partSp->color) << taker->name();
        // The first call moves the sprite away from its own colour. The second, at full strength
        // with the clear colour, must then bring back defaultColor and not leave the sprite
        // transparent.
        taker->HurtingColorChange(0.45f, {0, 1, 0, 1});
        taker->HurtingColorChange(1, Color::Clear());
        EXPECT_EQ(taker->partSp->color, taker->defaultColor);
      }
      engine::Destroy(root);
      // The static instance would otherwise still point at the player just destroyed when the next
      // fighter is built.
      Player::instance = nullptr;
    }
  }
}

// Each bad text breaks one rule, and the error must name both the file and the place in it, so
// whoever edits the data can find the mistake. The first case has a colour of five digits, the
// second an unknown skin, then come an empty list, a missing list and text that is cut short.
TEST(SkinSchemesFile, BadFieldsNameTheFileAndTheField) {
  struct Case {
    const char* text;
    const char* says;
  };
  const Case cases[] = {
      {R"({"infos":[{"skin":"Ninja","schemes":[{"color1":"#000000","color2":"#00ff0","color3":"#ffffff"}]}]})",
       "infos[0].schemes[0].color2"},
      {R"({"infos":[{"skin":"Ninjaa","schemes":[]}]})", "names no skin: \"Ninjaa\""},
      {R"({"infos":[{"skin":"Ninja","schemes":[]}]})", "infos[0].schemes' must list"},
      {R"({"infos":[{"skin":"Ninja"}]})", "infos[0].schemes' is missing"},
      {R"({"infos":)", "not valid JSON"},
  };
  for (const Case& c : cases) {
    try {
      content::ParseSkinSchemes(c.text, "Skins.json");
      // Reached only if parsing did not throw, which is itself the failure.
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const content::DataError& e) {
      std::string what = e.what();
      EXPECT_NE(what.find("Skins.json"), std::string::npos) << what;
      EXPECT_NE(what.find(c.says), std::string::npos) << what;
    }
  }
  // A good text shows the accepted forms: six digits, eight digits with the alpha last, and
  // capital letters.
  auto so = content::ParseSkinSchemes(
      R"({"infos":[{"skin":"Samurai","schemes":[{"color1":"#ff0000","color2":"#00ff0080","color3":"#0000FF"}]}]})",
      "x");
  ASSERT_EQ(so->infos.size(), 1u);
  EXPECT_EQ(so->infos[0].skin, StickmanSkin::Samurai);
  // The last two digits, 80, are 128 in decimal, so the alpha is 128 / 255, about 0.5.
  EXPECT_EQ(so->infos[0].schemes[0].color2, Color::Hex(0x00ff00, 128.0f / 255.0f));
}

TEST_F(SkinTest, HighlightsMoveOntoTheMarkedItem) {
  auto* item = engine::GameObject::Create("item");
  item->transform()->SetPosition({100, 200, 0});
  auto* light = engine::GameObject::Create("light")->AddComponent<SkinLight>();
  // The light starts hidden, so its being active later is due to Show.
  light->gameObject()->SetActive(false);
  light->Show(item->transform());
  EXPECT_EQ(light->transform()->parent(), item->transform());
  // This light becomes a child of the item and sits at a fixed offset in the item's own space, so
  // it follows the item when that moves.
  EXPECT_EQ(light->transform()->localPosition(), (engine::Vec3{0, 49, 0}));
  EXPECT_TRUE(light->gameObject()->activeSelf());
  light->Hide();
  EXPECT_FALSE(light->gameObject()->activeSelf());
  auto* weaponLight = engine::GameObject::Create("weapon light")->AddComponent<WeaponLight>();
  weaponLight->offset = {0, 10, 0};
  weaponLight->Show(item->transform());
  // For the weapon light the check is on the world position: the item's (100, 200) plus the offset
  // of 10 upwards.
  EXPECT_EQ(weaponLight->transform()->position(), (engine::Vec3{100, 210, 0}));
}

TEST_F(SkinTest, PreviewShowsOneGenerationAndRestartsItsAnimation) {
  auto set = std::make_shared<engine::AnimationSet>("preview");
  set->Add("idle", 1, nullptr);
  set->Add("attack", 1, nullptr);
  auto* picker = engine::GameObject::Create("picker")->AddComponent<SpineGenPicker>();
  for (int g = 0; g < 2; ++g) {
    auto* rect = engine::RectTransform::Create("gen");
    auto* anim = rect->gameObject()->AddComponent<engine::SkeletonAnimation>();
    anim->SetAnimationSet(set);
    picker->spine.emplace_back(anim);
  }
  engine::RectTransform* shown = nullptr;
  // The last argument is filled in by Set with the rect of the generation now showing, so the
  // caller need not look it up.
  picker->Set(1, "attack", shown);
  EXPECT_FALSE(picker->spine[0]->gameObject()->activeSelf());
  EXPECT_TRUE(picker->spine[1]->gameObject()->activeSelf());
  EXPECT_EQ(shown, picker->spine[1]->GetComponent<engine::RectTransform>());
  EXPECT_EQ(picker->spine[1]->AnimationName(), "attack");
  EXPECT_EQ(picker->currentShowingGen, 1);
  auto first = picker->spine[1]->state().GetCurrent(0);
  // Moving the animation on to 0.4 s makes the restart visible. Without this the track time would
  // be 0 whether or not Set began again.
  picker->spine[1]->state().Update(0.4f);
  picker->Set(1, "attack", shown);
  auto again = picker->spine[1]->state().GetCurrent(0);
  EXPECT_TRUE(picker->spine[1]->gameObject()->activeSelf()) << "the same generation shows again";
  EXPECT_NE(again, first) << "a fresh entry";
  EXPECT_FLOAT_EQ(again->trackTime(), 0);
  EXPECT_TRUE(again->loop());
}

}  // namespace

namespace {

// Every skin has one name of its own, and an id outside the list has none.
TEST(SkinTitle, EverySkinHasItsOwnName) {
  std::set<std::string> seen;
  for (int s = 0; s < brawlix::kStickmanSkinCount; ++s) {
    std::string title = brawlix::StickmanSkinTitle(static_cast<brawlix::StickmanSkin>(s));
    EXPECT_FALSE(title.empty()) << s;
    // The insert reports false when the name is already in the set, which is how a repeated name
    // is caught.
    EXPECT_TRUE(seen.insert(title).second) << title << " twice";
  }
  EXPECT_EQ(brawlix::StickmanSkinTitle(brawlix::StickmanSkin::Sentinel), "Sentinel");
  // Valid ids run from 0 to the count less one, so the count itself and -1 are the nearest values
  // outside either end.
  EXPECT_EQ(brawlix::StickmanSkinTitle(static_cast<brawlix::StickmanSkin>(brawlix::kStickmanSkinCount)), "");
  EXPECT_EQ(brawlix::StickmanSkinTitle(static_cast<brawlix::StickmanSkin>(-1)), "");
}

}  // namespace
