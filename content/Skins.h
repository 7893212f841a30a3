#pragma once
// The looks of the 13 skins: each segment's paint, the skin's fixed features (masks, emblems,
// belts, boots) and its accessories (headgear, capes, shields, hair), all flat vector shapes, and
// the SkinCustomer that gives every new fighter one of the skin's colour schemes and one accessory.
// The schemes are read from assets/Resources/Tuning/SkinCustom.json.
#include <array>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "fighters/BodyPartName.h"
#include "fighters/StickmanSkin.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace brawlix {
class SkinCustomSO;
class SkinCustomer;
}  // namespace brawlix

namespace content {

// The pictures of a freshly built ragdoll, in BodyPartName order.
struct FighterPictures {
  engine::GameObject* root = nullptr;
  std::array<engine::GameObject*, brawlix::kBodyPartCount> segments{};
  std::array<engine::SpriteRenderer*, brawlix::kBodyPartCount> fills{};
  std::array<engine::SpriteRenderer*, brawlix::kBodyPartCount> rims{};
};

// Every skin's schemes, read once (a bad field throws content::DataError naming file and field).
std::shared_ptr<const brawlix::SkinCustomSO> SkinSchemes();
// Reads a schemes file from its text; `file` names it in errors.
std::shared_ptr<brawlix::SkinCustomSO> ParseSkinSchemes(const std::string& text, const std::string& file);
// Drops the cache (tests that swap the assets folder).
void ResetSkinSchemes();

// Paints the segments in the skin's look (its first scheme), adds its features and accessories
// (inactive), and fills in the root's SkinCustomer (added when missing). The customer paints on
// waking, so it must wake before the limbs' DamageTakers: make it the root's first component.
brawlix::SkinCustomer* DressFighter(const FighterPictures& pictures, brawlix::StickmanSkin skin, bool player);

// How many accessories the skin offers (each a whole look on one segment; one is shown).
int AccessoryCount(brawlix::StickmanSkin skin);

// "skins-demo": the 13 skins hanging side by side with their names.
void RegisterSkinsDemo();

}  // namespace content
