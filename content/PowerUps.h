#pragma once
// The player's four power-up effects (shield, heal, power buff, random weapon) with their
// animations, authored on the player's template.
namespace brawlix {
class Player;
}

namespace content {

// Authored lengths: the shield lasts as long as its animation; the buff and the random weapon
// last their duration (the tutorial promises ten seconds for the weapon).
inline constexpr float kShieldSeconds = 4.0f;
inline constexpr float kPowerBuffSeconds = 10.0f;
inline constexpr float kRandomWeaponSeconds = 10.0f;

// Adds Shield, Heal, PowerBuff and RandomWeapon under the player and fills fxList in PowerUp order.
void AddPowerUpEffects(brawlix::Player* player);

}  // namespace content
