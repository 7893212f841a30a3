#pragma once
// The game's sound bank, synthesised in code: no audio files ship with the game.
// Each function below makes one finished clip; Sounds() sets up the bank once per process and
// hands the same clips to every later caller. Nothing is synthesised then: the effects are made
// the first time something loads them (a backend that needs no samples never does), the music
// loops on a worker the first time a scene plays one (most scenes play one of the three, and a
// loop is most of the work and memory of the bank). StartSoundWork makes the effects ahead of use.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "foundation/ClickSoundType.h"
#include "foundation/CountingSoundType.h"
#include "foundation/PowerUp.h"
#include "foundation/WeaponMaterial.h"

namespace content {

using ClipPtr = std::shared_ptr<const engine::AudioClip>;

// A music loop and the grid it is written on; the clip is exactly `bars` bars long.
struct MusicLoop {
  ClipPtr clip;
  float bpm = 120.0f;
  int bars = 0;
  int beatsPerBar = 4;
};

struct SoundBank {
  std::vector<ClipPtr> punches;     // bare-hand hits
  std::vector<ClipPtr> parries;     // block, block, steel clash, steel clash
  std::vector<ClipPtr> weaponHits;  // three per WeaponMaterial, material-major
  ClipPtr stickmanBreak;
  std::vector<ClipPtr> counts;    // CountingSoundType One, Two, Three
  std::vector<ClipPtr> powerUps;  // one per PowerUp
  std::vector<ClipPtr> clicks;    // one per ClickSoundType that makes a sound
  ClipPtr swipe;
  ClipPtr cardOpen;
  ClipPtr coins;
  ClipPtr wheelTick;
  ClipPtr adsReward;
  ClipPtr endgame;
  MusicLoop menuMusic;
  std::vector<MusicLoop> fightMusic;

  // Every effect, the menu's first.
  std::vector<ClipPtr> Effects() const;
  // Every clip: effects first, then the music.
  std::vector<ClipPtr> All() const;
};

// Sets up the bank from scratch, every clip made on demand (tools and benchmarks; the game uses
// Sounds()).
SoundBank BuildSoundBank();
// The bank, set up on first use. Safe to call from any thread.
const SoundBank& Sounds();
// The game's start: no sound is made while the first frame is (HoldSoundWork, before the first
// scene loads). StartSoundWork then lets the music asked for meanwhile start on its worker and makes
// every effect on another (engine::Audio::Prepare), so no effect is made on the spot when it plays.
void HoldSoundWork();
void StartSoundWork();

inline constexpr int kPunchVariants = 4;
inline constexpr int kWeaponHitVariants = 3;

// Single clips, for listening to one sound at a time.
engine::AudioClip PunchSound(int variant);
// 0 and 1: a guard or a non-steel clash; 2 and 3: steel on steel.
engine::AudioClip ParrySound(int index);
engine::AudioClip WeaponHitSound(brawlix::WeaponMaterial material, int variant);
engine::AudioClip StickmanBreakSound();
engine::AudioClip CountSound(brawlix::CountingSoundType type);
engine::AudioClip PowerUpSound(brawlix::PowerUp powerUp);
engine::AudioClip ClickSound(brawlix::ClickSoundType type);
engine::AudioClip SwipeSound();
engine::AudioClip CardOpenSound();
engine::AudioClip CoinsSound();
engine::AudioClip WheelTickSound();
engine::AudioClip AdsRewardSound();
engine::AudioClip EndgameSound();
// The loops rendered on the spot (tools and tests; the bank holds the same loops deferred).
MusicLoop MenuMusic();
// Different keys and tempi; index 0 .. kFightMusicCount - 1.
inline constexpr int kFightMusicCount = 2;
MusicLoop FightMusic(int index);

}  // namespace content
