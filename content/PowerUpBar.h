#pragma once
// The in-fight power-up bar: four round buttons (shield, heal, power buff, random weapon), each
// with its stock, an ad mark at 0, a cool-down shade that empties and a lock.
#include "engine/ui/Image.h"

namespace engine {
class RectTransform;
}
namespace brawlix {
class PowerUpEvent;
}

namespace content {

// Authored cool-downs in seconds of game time, by PowerUp.
inline constexpr int kPowerUpCooldowns[4] = {8, 6, 8, 6};

// Fills the bar rectangle (anchored along the bottom edge) with its four buttons.
void BuildPowerUpBar(brawlix::PowerUpEvent* bar);

// The power-up's picture, shared by the bar and the win screen's cards.
engine::Image::IconDrawer PowerUpIcon(int powerUp);

}  // namespace content
