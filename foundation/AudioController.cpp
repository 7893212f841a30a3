/*
 * Turns sound requests into plays on the controller's audio sources. An effect call checks soundOn
 * (DefaultSound does not), picks a clip index where the sound has variants, and ends in Play or
 * PlayClip, which both fetch the source through Require. Music runs on two sources: Endgame pauses
 * the background music and starts the jingle, and the next ChangeBGMusic with music on stops the
 * jingle and starts a clip afresh. A missing source or clip costs a log line, not a crash.
 */
#include "foundation/AudioController.h"

#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"

namespace brawlix {
namespace {

using Clip = AudioController::Clip;
using Source = AudioController::Source;

// A source the scene forgot to author is a content fault: say which one and stay silent.
engine::AudioSource* Require(const Source& source, std::string_view what) {
  if (!source) engine::Log::Warning("AudioController: no audio source for {}", what);
  return source.Get();
}

void Play(const Source& source, std::string_view what) {
  if (engine::AudioSource* s = Require(source, what)) s->Play();
}

// Puts the clip on the source and starts it; a playing source restarts with the new clip.
void PlayClip(const Source& source, const std::vector<Clip>& bank, int index, std::string_view what) {
  // Checked before the source is touched, so a bad index leaves its current clip in place. An
  // empty bank refuses every index, 0 included.
  if (index < 0 || index >= static_cast<int>(bank.size())) {
    engine::Log::Warning("AudioController: no clip {} for {} (the bank holds {})", index, what, bank.size());
    return;
  }
  engine::AudioSource* s = Require(source, what);
  if (!s) return;
  s->clip = bank[static_cast<size_t>(index)];
  s->Play();
}

}  // namespace

// Only gates later requests; an effect already sounding plays on.
void AudioController::SetSound(bool value) { soundOn = value; }

void AudioController::SetMusic(bool value) {
  musicOn = value;
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  // The flag must be set first, because ChangeBGMusic reads it to choose between stopping and
  // starting. With no active scene the fight music is chosen.
  ChangeBGMusic(scene && scene->name() == "Menu");
}

void AudioController::ChangeBGMusic(bool isInMenu) {
  engine::AudioSource* music = Require(bgMusic, "bgMusic");
  if (!musicOn) {
    if (music) music->Stop();
    return;
  }
  // Stopped before the music source is checked, so the jingle ends even when there is no
  // background source.
  if (engine::AudioSource* jingle = Require(endgame, "endgame")) jingle->Stop();
  if (!music) return;
  Clip next;
  if (isInMenu) {
    next = bgMenu;
  } else if (!bgIngame.empty()) {
    next = bgIngame[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(bgIngame.size())))];
  }
  // An empty clip pointer or an empty fight bank ends here, and whatever the source was playing
  // continues.
  if (!next) {
    engine::Log::Warning("AudioController: no {} music clip", isInMenu ? "menu" : "fight");
    return;
  }
  music->clip = std::move(next);
  music->Play();
}

void AudioController::Endgame() {
  if (!musicOn) return;
  if (engine::AudioSource* music = Require(bgMusic, "bgMusic")) music->Pause();
  Play(endgame, "endgame");
}

void AudioController::ClickButton(ClickSoundType soundType) {
  if (!soundOn) return;
  const int index = static_cast<int>(soundType);
  // None and anything else past the bank is a silent tap, not a fault.
  if (index < 0 || index >= static_cast<int>(btnClickSound.size())) return;
  PlayClip(btnClick, btnClickSound, index, "btnClick");
}

// Shares its source with ClickButton, so it repeats the clip the last successful click put there.
void AudioController::DefaultSound() { Play(btnClick, "btnClick"); }

void AudioController::Swipe() {
  if (soundOn) Play(swipe, "swipe");
}

void AudioController::CardOpen() {
  if (soundOn) Play(cardOpen, "cardOpen");
}

void AudioController::StickmanBreak() {
  if (soundOn) Play(stickmanBreak, "stickmanBreak");
}

void AudioController::CurrencyChange() {
  if (soundOn) Play(currencyChange, "currencyChange");
}

void AudioController::SpinningClick() {
  if (soundOn) Play(spinningClick, "spinningClick");
}

void AudioController::AdsReward() {
  if (soundOn) Play(adsReward, "adsReward");
}

void AudioController::Counting(CountingSoundType countingSoundType) {
  if (!soundOn || countingSoundType == CountingSoundType::None) return;
  // One to Three become indexes 0 to 2; None would give -1, hence the early return.
  PlayClip(counting, countSound, static_cast<int>(countingSoundType) - 1, "counting");
}

void AudioController::DefaultCollision() {
  if (!soundOn) return;
  PlayClip(defaultCollision, punchSound, engine::Random::Range(0, static_cast<int>(punchSound.size())),
           "defaultCollision");
}

void AudioController::DefaultBlock() {
  if (!soundOn) return;
  // Borrows the first two parry clips but plays them on its own source, so a block does not cut
  // off a parry.
  PlayClip(defaultBlock, weaponParrySound, engine::Random::Range(0, 2), "defaultBlock");
}

void AudioController::WeaponParry(WeaponMaterial weaponMaterial) {
  if (!soundOn) return;
  // Steel draws index 2 or 3, every other material 0 or 1, so the bank needs four clips in that
  // order.
  const int index = weaponMaterial == WeaponMaterial::Steel ? engine::Random::Range(2, 4) : engine::Random::Range(0, 2);
  PlayClip(weaponParry, weaponParrySound, index, "weaponParry");
}

void AudioController::WeaponHit(WeaponMaterial weaponMaterial, bool isPlayer) {
  if (!soundOn) return;
  // Each material owns three neighbouring clips: Wood (2) gives 3 * 2 + 0..2, so 6 to 8. All four
  // materials need 12 clips.
  const int index = 3 * static_cast<int>(weaponMaterial) + engine::Random::Range(0, 3);
  // Separate sources let a player's hit and an enemy's hit sound together.
  if (isPlayer)
    PlayClip(playerWeaponHit, weaponHitSound, index, "playerWeaponHit");
  else
    PlayClip(enemyWeaponHit, weaponHitSound, index, "enemyWeaponHit");
}

void AudioController::UsePowerUp(PowerUp powerUp) {
  if (!soundOn) return;
  const int index = static_cast<int>(powerUp);
  // Guards the vector access below; a listed but empty source is reported later by Require.
  if (index < 0 || index >= static_cast<int>(powerUps.size())) {
    engine::Log::Warning("AudioController: no audio source for power-up {}", index);
    return;
  }
  Play(powerUps[static_cast<size_t>(index)], "powerUps");
}

}  // namespace brawlix
