#pragma once
// The fighter templates: ten capsule segments in BodyPartName order joined by limited hinges,
// puppet strings and a landing zone, dressed in a skin's look (content/Skins.h). One player and
// one enemy template per skin.
#include <string>

#include "fighters/StickmanSkin.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

// "Player Default", "Enemy Ninja", ...
std::string PlayerTemplateName(brawlix::StickmanSkin skin);
std::string EnemyTemplateName(brawlix::StickmanSkin skin);

// Registers every fighter template (once).
void RegisterFighterTemplates();

// Builds a fighter now (inside the caller's build scope).
engine::GameObject* BuildPlayer(engine::Transform* parent, brawlix::StickmanSkin skin);
engine::GameObject* BuildEnemy(engine::Transform* parent, brawlix::StickmanSkin skin);

}  // namespace content
