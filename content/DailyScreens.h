#pragma once
// The menu's time-gated screens: the daily reward calendar, the lucky wheel and the online
// reward pop-up, with the daily timers that drive them and their badges on the main screen.
namespace engine {
class Transform;
}
namespace brawlix {
class MenuRefs;
class TravelerRefs;
class UIScreen;
class UIScreenEvent;
}  // namespace brawlix

namespace content {

struct DailyScreens {
  brawlix::UIScreen* reward = nullptr;
  brawlix::UIScreen* wheel = nullptr;
  brawlix::UIScreen* online = nullptr;
};

// Builds the screens under the menu canvas, the online reward's button in the main screen's left
// area and the controllers on an object of their own.
DailyScreens BuildDailyScreens(engine::Transform* canvas, brawlix::UIScreenEvent* events, brawlix::MenuRefs* refs,
                               brawlix::TravelerRefs* travelerRefs);

}  // namespace content
