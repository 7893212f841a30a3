/*
 * Instantiates trap templates chosen by the enum's value, either as the template stands or at a
 * given place and angle.
 */
#include "fighters/TrapManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace brawlix {

engine::GameObject* TrapManager::GetTrap(TrapType trapType) {
  auto i = static_cast<size_t>(trapType);
  // The sign is tested on the int, because the cast to size_t turns -1 into a huge index.
  if (static_cast<int>(trapType) < 0 || i >= trapList.size() || !trapList[i]) {
    engine::Log::Warning("Something wrong! No trap template for type {}", static_cast<int>(trapType));
    return nullptr;
  }
  return engine::Instantiate(trapList[i]);
}

engine::GameObject* TrapManager::PlaceTrap(TrapType trapType, engine::Vec2 position, float rotation) {
  auto i = static_cast<size_t>(trapType);
  // A type without a template goes through GetTrap, which logs the warning and returns null.
  if (static_cast<int>(trapType) < 0 || i >= trapList.size() || !trapList[i]) return GetTrap(trapType);
  // Placed inside the build, so the trap's bodies start where it stands.
  return engine::Instantiate(trapList[i], {position.x, position.y, 0}, {0, 0, rotation});
}

}  // namespace brawlix
