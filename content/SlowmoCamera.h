#pragma once
// Slow motion and the fight camera as the scenes author them: the detector zones on the player's
// limbs and weapons, the slow-motion services and the camera rig.

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace brawlix {
class Player;
class Weapon;
}  // namespace brawlix

namespace content {

// How far a detector zone reaches beyond the limb or the weapon it wraps, in units.
inline constexpr float kLimbZoneMargin = 0.4f;
inline constexpr float kWeaponZoneMargin = 0.45f;
// Real seconds between two repairs of the slow-motion watchdog.
inline constexpr float kSlowmotionWatchStep = 1.0f;

// A trigger zone around each of the player's ten limbs (slots 0..9 in BodyPartName order).
void AddSlowmotionDetectors(brawlix::Player* player);
// An inactive trigger zone around the weapon's shape (slot 10 left hand, 11 right hand); the hand
// that takes the weapon for the player registers and switches it on.
void AddWeaponDetector(brawlix::Weapon* weapon, int slot);
// The rig on the arena plane with CameraFollow and the perspective "MainCamera" 50 units in front.
engine::GameObject* BuildFightCameraRig();
// The slow-motion controller (with SlowmotionConfig) and its watchdog under servicesParent.
void BuildSlowmotion(engine::Transform* servicesParent);

}  // namespace content
