#pragma once
// The training boost's display in a fight: an aura badge with the time left and a shrinking bar
// at the top left, and the survival result line on the lose screen.
namespace engine {
class RectTransform;
class Transform;
}  // namespace engine
namespace brawlix {
class TrainingBoostController;
}

namespace content {

brawlix::TrainingBoostController* BuildTrainingBoost(engine::Transform* services, engine::Transform* canvas);
// The survival result line on the lose screen's card.
void AttachBoosterBonus(engine::RectTransform* loseCard);

}  // namespace content
