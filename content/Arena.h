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
// Bottom of the ceiling collider: room above the highest hanging fighter of a wave (y = 8).
inline constexpr float kCeilingBottom = 10.5f;
// The space fighters can reach: between the walls, from the ground to the ceiling. The camera's
// clamp and its widest view come from it.
inline constexpr engine::Vec2 kArenaCentre{0, (kGroundTop + kCeilingBottom) * 0.5f};
inline constexpr engine::Vec2 kArenaInnerHalf{kArenaHalf.x, (kCeilingBottom - kGroundTop) * 0.5f};

engine::GameObject* BuildArena();
// The fight camera rig (BuildFightCameraRig): a perspective camera 50 units in front of the arena
// that frames the fighters once CameraFollow::allowFollow is set, and the whole arena until then.
engine::GameObject* BuildFightCamera();

}  // namespace content
