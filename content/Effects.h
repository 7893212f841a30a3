#pragma once
// The hit effects and health bars of a fight: the pool with its five partitions and their
// templates (damage number, impact flash, dust puff, stun stars, blood spray), the effect
// services, and the health-bar canvas (a bar over every fighter's head, the player's in the
// top-left corner).
#include <string>

namespace engine {
class Canvas;
class GameObject;
class Transform;
}  // namespace engine

namespace brawlix {
class BodyCorpse;
class CollisionFXController;
class DamageShowerController;
class HealthBarController;
class Pool;
}  // namespace brawlix

namespace content {

// Template names, one per pool partition in partition order.
inline constexpr const char* kDamageNumberTemplate = "FX Damage Number";
inline constexpr const char* kImpactTemplate = "FX Impact";
inline constexpr const char* kDustTemplate = "FX Dust";
inline constexpr const char* kStunTemplate = "FX Stun";
inline constexpr const char* kBloodTemplate = "FX Blood";

// Seconds a broken limb or a dropped weapon lies about before it goes.
inline constexpr float kCorpseLifeTime = 3.0f;

struct MatchEffects {
  brawlix::Pool* pool = nullptr;
  brawlix::CollisionFXController* collisionFX = nullptr;
  brawlix::DamageShowerController* damageShower = nullptr;
  brawlix::HealthBarController* healthBars = nullptr;
  engine::Canvas* barCanvas = nullptr;
};

// Registers the effect templates (once).
void RegisterEffectTemplates();

// Builds the pool (pre-filled), the hit-effect services and the health-bar canvas into the
// loaded scene; the services go under servicesParent. Needs the scene's EventDispatcher first:
// the player's bars start listening as they are built.
MatchEffects BuildMatchEffects(engine::Transform* servicesParent = nullptr);

// The timed remover a fighter segment carries, off until BodyPart::Break switches it on:
//   part->corpse = content::AddBodyCorpse(segment);
brawlix::BodyCorpse* AddBodyCorpse(engine::GameObject* segment);

// "fx-demo": two hanging fighters trading hits, to look at every effect and bar.
void RegisterEffectsDemo();

}  // namespace content
