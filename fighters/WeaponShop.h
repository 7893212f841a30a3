#pragma once
#include <cstdint>

namespace brawlix {

// The weapon entries of the shop, in catalogue order. Each catalogue entry names the WeaponType
// it makes and whether it is held in one hand or both.
enum class WeaponShop : int32_t {
  None = 0,
  Knife = 1,
  Glove = 2,
  TwinGloves = 3,
  BaseballBat = 4,
  TwinBaseballBat = 5,
  MoonSickle = 6,
  Sword = 7,
  TwinSword = 8,
  Trident = 9,
  JusticeGlove = 10,
  Hammer = 11,
  DarkAxe = 12,
  Shield = 13,
  Shuriken = 14,
  Stick = 15,
  Spear = 16,
  Katana = 17,
  Nunchaku = 18,
  Scepter = 19,
  TwinKatana = 20,
  GreatSword = 21,
};

}  // namespace brawlix
