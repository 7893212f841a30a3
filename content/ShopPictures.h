#pragma once
// The shop's pictures, drawn from the game's own templates: a fighter in each skin (holding a
// weapon or not) and each weapon as it is built for the fight, plus the power-up and currency
// pack pictures. A template is built once, off the scene, its shapes kept and the copy thrown
// away; the pictures are plain data afterwards.
#include "engine/ui/Image.h"

namespace brawlix {
class ResourceManager;
struct CurrencyInfo;
}  // namespace brawlix

namespace content {

// The fighter in skin `skinId` holding the shop weapon `weaponId` (0: bare hands).
engine::Image::IconDrawer FighterPicture(int skinId, int weaponId);
// The shop weapon on its own (its template's shapes); empty for bare fists.
engine::Image::IconDrawer WeaponPicture(int weaponId);
// How hard the weapon's template hits (1: as a fist).
float WeaponHitScale(int weaponId);
engine::Image::IconDrawer PowerUpPicture(int powerUpId);
// `rank`: the pack's place among the packs of its way to earn (0 the smallest).
engine::Image::IconDrawer CurrencyPicture(const brawlix::CurrencyInfo& pack);
// Fills the shop's picture tables for the loaded catalogue.
void FillShopPictures(brawlix::ResourceManager* resources);

}  // namespace content
