#pragma once
// The look of the first-run tutorial: the "Tutorial Canvas" template the menu creates while the
// tutorial is unfinished (dimming, hand, message box, warm-up screen, marker, the random-weapon
// introduction), and the tutorial fight's chapter (id 999) and level.
#include <memory>

namespace brawlix {
struct Chapter;
}

namespace content {

inline constexpr const char* kTutorialCanvasTemplate = "Tutorial Canvas";
inline constexpr const char* kTutorialHandTemplate = "Tutorial Hand";

// The tutorial fight: one chapter with one level of one plain enemy.
std::shared_ptr<const brawlix::Chapter> TutorialChapter();

void RegisterTutorialCanvas();

}  // namespace content
