#pragma once
// The one sound service. Every other system asks it for a named sound; it owns one source per kind
// of sound (so a new punch cuts off the last punch, never the music) and the clip banks the
// variants are drawn from. Effects play only while soundOn, music only while musicOn.
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "foundation/ClickSoundType.h"
#include "foundation/CountingSoundType.h"
#include "foundation/PowerUp.h"
#include "foundation/Singleton.h"
#include "foundation/WeaponMaterial.h"

namespace engine {
class AudioClip;
}

namespace brawlix {

class AudioController : public Singleton<AudioController> {
 public:
  using Clip = std::shared_ptr<const engine::AudioClip>;
  using Source = engine::Ref<engine::AudioSource>;

  // The settings panel sets these directly too; whoever builds a scene's controller starts them
  // from the stored settings, so music switched off never starts with the next scene.
  bool soundOn = true;
  bool musicOn = true;

  Source bgMusic;
  Source btnClick;
  Source swipe;
  Source defaultCollision;
  Source defaultBlock;
  Source playerWeaponHit;
  Source enemyWeaponHit;
  Source weaponParry;
  Source endgame;
  Source currencyChange;
  Source spinningClick;
  Source cardOpen;
  Source stickmanBreak;
  Source counting;
  Source adsReward;
  std::vector<Source> powerUps;  // indexed by PowerUp

  Clip bgMenu;
  std::vector<Clip> btnClickSound;     // indexed by ClickSoundType
  std::vector<Clip> bgIngame;          // one drawn at random per fight
  std::vector<Clip> punchSound;        // bare-hand hit variants
  std::vector<Clip> weaponHitSound;    // 3 per WeaponMaterial, material-major
  std::vector<Clip> weaponParrySound;  // 0-1 blocks and non-steel clashes, 2-3 steel clashes
  std::vector<Clip> countSound;        // indexed by CountingSoundType - 1

  // Property Sound (write).
  void SetSound(bool value);
  // Property Music (write): also starts or stops the music that fits the active scene.
  void SetMusic(bool value);

  void ChangeBGMusic(bool isInMenu);
  // Music-side: needs musicOn, ignores soundOn.
  void Endgame();
  void ClickButton(ClickSoundType soundType);
  // Plays the click source's current clip whatever soundOn says.
  void DefaultSound();
  void Swipe();
  void CardOpen();
  void StickmanBreak();
  void CurrencyChange();
  void SpinningClick();
  void AdsReward();
  void Counting(CountingSoundType countingSoundType);
  void DefaultCollision();
  void DefaultBlock();
  void WeaponParry(WeaponMaterial weaponMaterial);
  void WeaponHit(WeaponMaterial weaponMaterial, bool isPlayer);
  void UsePowerUp(PowerUp powerUp);
};

}  // namespace brawlix
