/*
 * Builds the object tree that plays the game's sounds: one controller object with a child audio
 * source for each kind of sound. Clips come from the shared sound bank, and the on/off switches
 * from the player's stored settings. Each source starts with one clip and its own volume, and the
 * controller also receives the full lists of variants. Everything is assigned inside one build
 * scope, so the controller wakes fully wired.
 */
#include "content/AudioRig.h"

#include <array>
#include <string>

#include "content/Sounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "foundation/AudioController.h"
#include "profile/PlayerPersistentData.h"
#include "profile/SettingOption.h"

namespace content {
namespace {

// Gives the sound its own child object, so its clip, volume and looping are set apart from those
// of the other sources. The name only labels the object.
engine::AudioSource* AddSource(engine::Transform* parent, std::string name, ClipPtr clip, float volume,
                               bool loop = false) {
  engine::GameObject* go = engine::GameObject::Create(std::move(name), parent);
  auto* source = go->AddComponent<engine::AudioSource>();
  source->clip = std::move(clip);
  source->volume = volume;
  source->loop = loop;
  return source;
}

}  // namespace

brawlix::AudioController* BuildAudioController(engine::Transform* parent) {
  const SoundBank& bank = Sounds();
  // Awake (and any action left pending for the controller) waits until every field is set.
  engine::BuildScope scope;
  engine::GameObject* root = engine::GameObject::Create("AudioController", parent);
  auto* audio = root->AddComponent<brawlix::AudioController>();
  engine::Transform* t = root->transform();

  // The player's stored switches, before anything can play.
  audio->soundOn = brawlix::PlayerPersistentData::GetSettingOption(brawlix::SettingOption::Sound);
  audio->musicOn = brawlix::PlayerPersistentData::GetSettingOption(brawlix::SettingOption::Music);

  // Levels: music well under the effects; hits loudest, the constant UI ticks quietest.
  audio->bgMusic = AddSource(t, "bgMusic", bank.menuMusic.clip, 0.45f, true);
  audio->endgame = AddSource(t, "endgame", bank.endgame, 0.6f);
  // The click list is indexed by the enum's value, so the bank must keep its clicks in
  // ClickSoundType order.
  audio->btnClick = AddSource(t, "btnClick", bank.clicks[static_cast<size_t>(brawlix::ClickSoundType::Default)], 0.7f);
  audio->swipe = AddSource(t, "swipe", bank.swipe, 0.6f);
  // Sources with several variants start on the first, and front() needs a list that is not empty.
  // The full punch list is handed over further down.
  audio->defaultCollision = AddSource(t, "defaultCollision", bank.punches.front(), 0.9f);
  audio->defaultBlock = AddSource(t, "defaultBlock", bank.parries.front(), 0.85f);
  audio->playerWeaponHit = AddSource(t, "playerWeaponHit", bank.weaponHits.front(), 0.95f);
  // Same clip as the player's weapon hit, but quieter: 0.85 against 0.95.
  audio->enemyWeaponHit = AddSource(t, "enemyWeaponHit", bank.weaponHits.front(), 0.85f);
  // Takes the last parry clip where defaultBlock takes the first, so the two differ once the bank
  // holds more than one.
  audio->weaponParry = AddSource(t, "weaponParry", bank.parries.back(), 0.8f);
  audio->currencyChange = AddSource(t, "currencyChange", bank.coins, 0.55f);
  audio->spinningClick = AddSource(t, "spinningClick", bank.wheelTick, 0.6f);
  audio->cardOpen = AddSource(t, "cardOpen", bank.cardOpen, 0.8f);
  audio->stickmanBreak = AddSource(t, "stickmanBreak", bank.stickmanBreak, 0.9f);
  audio->counting = AddSource(t, "counting", bank.counts.front(), 0.85f);
  audio->adsReward = AddSource(t, "adsReward", bank.adsReward, 0.8f);
  // Order matters: name p is paired with bank.powerUps[p], so the bank needs at least four clips
  // in this order, and audio->powerUps ends up with the same indices.
  static constexpr std::array<const char*, 4> kPowerUpNames = {"Shield", "Heal", "PowerBuff", "RandomWeapon"};
  for (size_t p = 0; p < kPowerUpNames.size(); ++p)
    audio->powerUps.push_back(AddSource(t, std::string("powerUp ") + kPowerUpNames[p], bank.powerUps[p], 0.8f));

  audio->bgMenu = bank.menuMusic.clip;
  // Keeps the bank's order, so an index into bgIngame picks the same loop as in fightMusic. Only
  // the clip of each loop is passed on.
  for (const MusicLoop& m : bank.fightMusic) audio->bgIngame.push_back(m.clip);
  audio->btnClickSound = bank.clicks;
  audio->punchSound = bank.punches;
  audio->weaponHitSound = bank.weaponHits;
  audio->weaponParrySound = bank.parries;
  audio->countSound = bank.counts;
  return audio;
}

}  // namespace content
