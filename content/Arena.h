#pragma once
// The fight arena: a ground that bounces fighters back up, walls, a ceiling, four wall sensors and
// the backdrop. Centred on the origin, kArenaHalf wide and high.
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace content {

inline constexpr engine::Vec2 kArenaHalf{11.0f, 7.0f};
// Top of the ground collider.
inline constexpr float kGroundTop = -6.3f;
// Bottom of the ceiling collider, above the view.
inline constexpr float kCeilingBottom = 10.5f;

engine::GameObject* BuildArena();
// The fight camera rig (BuildFightCameraRig): a perspective camera 50 units in front of the arena
// that frames the fighters once CameraFollow::allowFollow is set, and the whole arena until then.
engine::GameObject* BuildFightCamera();

}  // namespace content
