#pragma once
// Makes the level's traps from their templates, indexed by TrapType.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "fighters/TrapType.h"
#include "foundation/Singleton.h"

namespace engine {
class GameObject;
}

namespace brawlix {

class TrapManager : public Singleton<TrapManager> {
 public:
  // By TrapType.
  std::vector<engine::Template> trapList;

  // A new instance of the type's template; null (and a log line) for a type without one.
  engine::GameObject* GetTrap(TrapType trapType);
  // A level's placement: at (x, y, 0) whatever the template says, turned by rotation degrees
  // about the view axis.
  engine::GameObject* PlaceTrap(TrapType trapType, engine::Vec2 position, float rotation);
};

}  // namespace brawlix
