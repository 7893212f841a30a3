#pragma once
// The trap templates: a row of thorns standing on its base, and a chain saw hanging from an anchor
// on a chain of linked bodies, swinging, with the guard that keeps chain and blade in their area.
// Each trap's hurting colliders carry the tag "Trap" and a Trap whose Unit deals its damage.

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace brawlix {
class TrapManager;
}

namespace content {

inline constexpr const char* kThornTemplate = "Trap Thorn";
inline constexpr const char* kChainSawTemplate = "Trap ChainSaw";
// Damage of one contact, before the struck limb's scale.
inline constexpr int kThornDamage = 50;
inline constexpr int kSawDamage = 70;
// The chain saw: links from the anchor down to the blade's hub, and the blade's radius. Each
// simulated link is drawn as two rings; three keep a level with three saws within budget.
inline constexpr int kChainLinks = 3;
inline constexpr float kChainLinkLength = 0.98f;
inline constexpr float kSawRadius = 0.62f;

// Registers both templates (once).
void RegisterTrapTemplates();
// A TrapManager on a new object under parent, its trapList in TrapType order.
brawlix::TrapManager* BuildTrapManager(engine::Transform* parent = nullptr);

// Built now (inside the caller's build scope); the root stands at the thorns' base / the anchor.
engine::GameObject* BuildThorn(engine::Transform* parent = nullptr);
engine::GameObject* BuildChainSaw(engine::Transform* parent = nullptr);

}  // namespace content
