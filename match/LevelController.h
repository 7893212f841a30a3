#pragma once
// Runs one fight from its first wave to a win or a loss. Grows with the level flow; for now it
// holds the revive offer and the play-time counter the fighters use.
#include "fighters/EnemyTypes.h"
#include "foundation/Singleton.h"
#include "match/GameMode.h"

namespace brawlix {

class LevelController : public Singleton<LevelController> {
 public:
  // Set by the scene flow before the gameplay scene loads, so it is kept across loads.
  static inline GameMode currentMode = GameMode::Story;
  // The player may still be revived once in this fight.
  bool canRevive = true;
  // Seconds of fight counted while not paused.
  float playTime = 0;
  // Runs when the last enemy of a wave is gone: the next wave, or the win.
  SuggestedFunction LoadWave;

  void PlayTimePause() { playTimePaused_ = true; }
  void PlayTimeResume() { playTimePaused_ = false; }
  bool IsPlayTimePaused() const { return playTimePaused_; }

 protected:
  void Update() override;

 private:
  bool playTimePaused_ = false;
};

}  // namespace brawlix
