#pragma once
// The game's physics layer numbers, here so that every floor (the fighters' hit rules as much as
// the content that builds the collision matrix) names the same ones. Numbers 6 to 10 are fixed by
// the game rules: 6 player hand and arm segments (their weapon can be knocked out), 7 to 9 the
// first three enemies of a wave, 10 loose pieces.

namespace brawlix::layer {

inline constexpr int kDefault = 0;
inline constexpr int kPlayerArms = 6;
inline constexpr int kEnemy = 7;
inline constexpr int kEnemy2 = 8;
inline constexpr int kEnemy3 = 9;
inline constexpr int kLoose = 10;
inline constexpr int kPlayer = 11;
inline constexpr int kEnemyCorpse = 12;
inline constexpr int kWeaponLeft = 13;
inline constexpr int kWeaponRight = 14;
inline constexpr int kGround = 15;
inline constexpr int kTrap = 16;
inline constexpr int kDetector = 17;
inline constexpr int kLanding = 18;
// The links a chain saw hangs from (seen only by its guard) and the guard's area.
inline constexpr int kTrapChain = 19;
inline constexpr int kTrapGuard = 20;

}  // namespace brawlix::layer
