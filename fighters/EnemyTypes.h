#pragma once
#include <cstdint>
#include <functional>

namespace brawlix {

enum class FightingStyle : int32_t { ApproachToPlayer = 0, GetAwayFromPlayer = 1, RetrieveToMid = 2, WaitForRevive = 3 };
enum class EnemyType : int32_t { Creeps = 0, Elite = 1, Boss = 2 };
// Names formations; no behaviour depends on it.
enum class TeamFormation : int32_t { Triangle = 0, Arrow = 1, Line = 2 };

using SuggestedFunction = std::function<void()>;

}  // namespace brawlix
