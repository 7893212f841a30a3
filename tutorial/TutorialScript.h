#pragma once
// The first-run tutorial's three phases, run by the tutorial's engine: the warm-up and the first
// fight, the first daily reward, and the way into the first story level.
#include <string>
#include <vector>

#include "tutorial/Tutorial.h"

namespace brawlix::tutorial_script {

inline const std::vector<std::string> kWelcome = {"Welcome to the tutorial", "This is your character, stickman",
                                                  "I will show you how to control this"};
inline const std::string kMoveToArea = "Let move your stickman to the highlighted area";
inline const std::string kAnotherOne = "Another one";
inline const std::string kDestroyEnemy = "Next step, let destroy an enemy!";

// Where the fighter is sent in the warm-up fight (world units).
inline constexpr engine::Vec2 kFirstSpot{8.27f, 5.06f};
inline constexpr engine::Vec2 kSecondSpot{-2.5f, 0};

// The fighters of the tutorial fight and of the first story level.
inline constexpr int kTutorialPlayerHealth = 9999999;
inline constexpr int kTutorialPlayerDamage = 180;
inline constexpr int kTutorialEnemyHealth = 1200;
inline constexpr int kFirstStoryEnemyHealth = 750;
inline constexpr int kEnemyDamage = 150;

std::vector<Tutorial::ForcedAction> FirstPhase(Tutorial& t);
std::vector<Tutorial::ForcedAction> SecondPhase(Tutorial& t);
std::vector<Tutorial::ForcedAction> ThirdPhase(Tutorial& t);

}  // namespace brawlix::tutorial_script
