/*
 * Checks which clip the audio controller plays on which source, and the sound bank those clips
 * come from. The controller tests load scenes that build the real audio rig on a backend that
 * records events instead of making sound, then compare clip names and recorded events. The bank
 * tests need no scene and look at names, samples and lengths directly. Clips are made on demand,
 * so a source can count as playing before its samples exist. The bank returned by Sounds is shared
 * by the process, so a test that needs unmade clips builds its own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/AudioRig.h"
#include "content/Sounds.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "foundation/AudioController.h"

using brawlix::AudioController;
using brawlix::ClickSoundType;
using brawlix::CountingSoundType;
using brawlix::PowerUp;
using brawlix::WeaponMaterial;
using Type = engine::AudioEvent::Type;

namespace {

// The scenes' own audio rig on a recording backend, in a "Menu" and an "Ingame" scene.
class AudioControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto b = std::make_unique<engine::NullAudioBackend>();
    // The raw pointer is taken before the move, since the audio system owns the backend from then
    // on. It is good until TearDown sets another one.
    backend = b.get();
    engine::Audio::SetBackend(std::move(b));
    // A fixed seed makes the random draws the same on every run, so the checks that every variant
    // turns up cannot fail now and then.
    engine::Random::InitState(7);
    for (const char* scene : {"Menu", "Ingame"})
      engine::SceneManager::Register(scene, [](engine::Scene&) { content::BuildAudioController(); });
    Load("Menu");
  }
  // The backend is shared state, so it is taken out again for the next test. The backend pointer
  // must not be used after this.
  void TearDown() override { engine::Audio::SetBackend(nullptr); }

  void Load(const std::string& scene) {
    engine::SceneManager::LoadScene(scene);
    // Each scene builds its own rig, so the controller is fetched again after every load and a
    // pointer from the scene before is not reused.
    audio = AudioController::Instance();
    ASSERT_NE(audio, nullptr);
    // Loading a scene may itself produce audio events. Clearing them lets each test start from an
    // empty record.
    backend->ClearEvents();
  }
  // Name of the clip a source is playing now, or "" when it is silent.
  static std::string Playing(const AudioController::Source& s) {
    // The whole chain of && is the condition of the ?:, so a null source, a stopped one and one
    // without a clip all give "".
    return s && s->isPlaying() && s->clip ? s->clip->name() : "";
  }
  // Both ends are included, so Names(bank, 6, 8) reads three clips, and to must stay below the
  // bank's size.
  static std::set<std::string> Names(const std::vector<AudioController::Clip>& bank, int from, int to) {
    std::set<std::string> out;
    for (int i = from; i <= to; ++i) out.insert(bank[static_cast<size_t>(i)]->name());
    return out;
  }
  // Keeps the order in which the events came, so the last entry is the latest thing the backend
  // was told.
  std::vector<Type> EventTypes() const {
    std::vector<Type> t;
    for (const auto& e : backend->Events()) t.push_back(e.type);
    return t;
  }

  engine::Runtime rt;
  engine::NullAudioBackend* backend = nullptr;
  AudioController* audio = nullptr;
};

// Calls each effect with sound off and expects an empty record: the setting has to be checked
// before a source is started, not applied as a volume of zero.
TEST_F(AudioControllerTest, SoundOffSilencesEveryEffectButDefaultSound) {
  audio->SetSound(false);
  audio->ClickButton(ClickSoundType::Default);
  audio->Swipe();
  audio->CardOpen();
  audio->StickmanBreak();
  audio->CurrencyChange();
  audio->SpinningClick();
  audio->AdsReward();
  audio->Counting(CountingSoundType::Three);
  audio->DefaultCollision();
  audio->DefaultBlock();
  audio->WeaponParry(WeaponMaterial::Steel);
  audio->WeaponHit(WeaponMaterial::Wood, true);
  audio->UsePowerUp(PowerUp::Heal);
  EXPECT_TRUE(backend->Events().empty());

  // DefaultSound is the exception. It plays the default click whatever the setting says, on the
  // same source that ClickButton uses.
  audio->DefaultSound();
  EXPECT_EQ(backend->PlayedClips(), std::vector<std::string>{"Click_Default"});
  EXPECT_EQ(Playing(audio->btnClick), "Click_Default");
}

TEST_F(AudioControllerTest, ClicksAndCountsPickTheirClipAndNoneIsSilent) {
  struct Case {
    ClickSoundType type;
    const char* clip;
  };
  for (Case c : {Case{ClickSoundType::Default, "Click_Default"}, Case{ClickSoundType::Back, "Click_Back"},
                 Case{ClickSoundType::Scroll, "Click_Scroll"}}) {
    audio->ClickButton(c.type);
    EXPECT_EQ(Playing(audio->btnClick), c.clip);
  }
  backend->ClearEvents();
  // None has the value 3, equal to the number of click clips and so one past the last valid index.
  // It needs a check before the bank is read.
  audio->ClickButton(ClickSoundType::None);
  audio->Counting(CountingSoundType::None);
  EXPECT_TRUE(backend->Events().empty()) << "None is past the click bank and is no count";

  // The counts are numbered from 1 while their clips are stored from 0, so Three must play the
  // clip at index 2.
  for (auto [type, clip] : {std::pair{CountingSoundType::One, "Count1"}, std::pair{CountingSoundType::Two, "Count2"},
                            std::pair{CountingSoundType::Three, "Count3"}}) {
    audio->Counting(type);
    EXPECT_EQ(Playing(audio->counting), clip);
  }
}

TEST_F(AudioControllerTest, WeaponHitDrawsTheThreeClipsOfItsMaterialOnTheStruckSidesSource) {
  // The bank is material-major: Wood (2) owns clips 6, 7 and 8.
  EXPECT_EQ(Names(audio->weaponHitSound, 6, 8),
            (std::set<std::string>{"WeaponHit_Wood_0", "WeaponHit_Wood_1", "WeaponHit_Wood_2"}));
  for (WeaponMaterial m :
       {WeaponMaterial::Steel, WeaponMaterial::Dagger, WeaponMaterial::Wood, WeaponMaterial::Other}) {
    const int first = 3 * static_cast<int>(m);
    const std::set<std::string> allowed = Names(audio->weaponHitSound, first, first + 2);
    // The flag says which side was struck and so chooses the source. Player and enemy hits can
    // then sound together without cutting each other off.
    for (bool isPlayer : {true, false}) {
      const AudioController::Source& struck = isPlayer ? audio->playerWeaponHit : audio->enemyWeaponHit;
      const AudioController::Source& other = isPlayer ? audio->enemyWeaponHit : audio->playerWeaponHit;
      // The other source may still be playing from the pass before. It is stopped first, so any
      // sound on it inside the loop must come from this call.
      other->Stop();
      std::set<std::string> seen;
      // If the three clips are equally likely, 60 draws miss one of them less than once in a
      // billion runs.
      for (int i = 0; i < 60; ++i) {
        audio->WeaponHit(m, isPlayer);
        const std::string clip = Playing(struck);
        ASSERT_TRUE(allowed.count(clip)) << clip << " for material " << first / 3;
        EXPECT_EQ(Playing(other), "");
        seen.insert(clip);
      }
      EXPECT_EQ(seen, allowed) << "every variant of material " << first / 3 << " gets drawn";
    }
  }
}

// The parry bank holds four clips: 0 and 1 are blocks, 2 and 3 are steel clashes. Only Steel draws
// from the second pair; Dagger, Wood and Other all sound like a block.
TEST_F(AudioControllerTest, ParriesAndBlocksDrawFromTheirHalfOfTheParryBank) {
  const std::set<std::string> blocks = Names(audio->weaponParrySound, 0, 1);
  const std::set<std::string> steel = Names(audio->weaponParrySound, 2, 3);
  EXPECT_EQ(blocks, (std::set<std::string>{"Block0", "Block1"}));
  EXPECT_EQ(steel, (std::set<std::string>{"SteelClash0", "SteelClash1"}));
  struct Case {
    WeaponMaterial material;
    // Points at one of the two sets above, which outlive the table, so the sets need not be copied
    // into each case.
    const std::set<std::string>* expected;
  };
  for (Case c : {Case{WeaponMaterial::Steel, &steel}, Case{WeaponMaterial::Dagger, &blocks},
                 Case{WeaponMaterial::Wood, &blocks}, Case{WeaponMaterial::Other, &blocks}}) {
    std::set<std::string> seen;
    for (int i = 0; i < 40; ++i) {
      audio->WeaponParry(c.material);
      seen.insert(Playing(audio->weaponParry));
    }
    EXPECT_EQ(seen, *c.expected) << "material " << static_cast<int>(c.material);
  }
  // DefaultBlock draws from the same two block clips but plays them on a source of its own, apart
  // from the weapon parries.
  std::set<std::string> seen;
  for (int i = 0; i < 40; ++i) {
    audio->DefaultBlock();
    seen.insert(Playing(audio->defaultBlock));
  }
  EXPECT_EQ(seen, blocks);
}

// All punches share one source, and each call starts it again. A quick second punch therefore cuts
// the first short instead of adding another voice.
TEST_F(AudioControllerTest, PunchesDrawEveryVariantAndRestartTheirSource) {
  std::set<std::string> seen;
  for (int i = 0; i < 60; ++i) {
    audio->DefaultCollision();
    seen.insert(Playing(audio->defaultCollision));
  }
  // The expected set is the whole bank, so adding a punch clip widens this check without a change
  // here.
  EXPECT_EQ(seen, Names(audio->punchSound, 0, static_cast<int>(audio->punchSound.size()) - 1));
  // One source, one voice: the events all land on the same voice.
  std::set<engine::VoiceId> voices;
  for (const auto& e : backend->Events()) voices.insert(e.voice);
  EXPECT_EQ(voices.size(), 1u);
}

TEST_F(AudioControllerTest, NamedEffectsAndPowerUpsPlayOnTheirOwnSources) {
  struct Case {
    // Each case pairs a method with the source field it should use, both as member pointers, so
    // one loop can call the method and then read that source.
    void (AudioController::*play)();
    AudioController::Source AudioController::*source;
    const char* clip;
  };
  const std::vector<Case> cases = {
      Case{&AudioController::Swipe, &AudioController::swipe, "Swipe"},
      Case{&AudioController::CardOpen, &AudioController::cardOpen, "CardOpen"},
      Case{&AudioController::StickmanBreak, &AudioController::stickmanBreak, "StickmanBreak"},
      Case{&AudioController::CurrencyChange, &AudioController::currencyChange, "Coins"},
      Case{&AudioController::SpinningClick, &AudioController::spinningClick, "WheelTick"},
      Case{&AudioController::AdsReward, &AudioController::adsReward, "AdsReward"}};
  AudioController* a = audio;
  for (const Case& c : cases) {
    (a->*c.play)();
    EXPECT_EQ(Playing(a->*c.source), c.clip);
  }
  // Listed in the order of the PowerUp values, because the value is the index into the
  // controller's sources: Shield is 0, Heal 1, PowerBuff 2 and RandomWeapon 3.
  const char* kPowerUps[] = {"PowerUp_Shield", "PowerUp_Heal", "PowerUp_PowerBuff", "PowerUp_RandomWeapon"};
  for (int p = 0; p < 4; ++p) {
    audio->UsePowerUp(static_cast<PowerUp>(p));
    EXPECT_EQ(Playing(audio->powerUps[static_cast<size_t>(p)]), kPowerUps[p]);
  }
  // Each kind has its own source, so none of these cut another off.
  EXPECT_EQ(Playing(audio->swipe), "Swipe");
  // Shield was played first and three other power-ups followed, so it would be silent by now if
  // they shared a source.
  EXPECT_EQ(Playing(audio->powerUps[0]), "PowerUp_Shield");
}

TEST_F(AudioControllerTest, WritingMusicStartsTheSceneMusicOrStopsIt) {
  audio->SetMusic(true);
  // The source already counts as playing, and names its clip, while the music's samples may not
  // have been made yet.
  EXPECT_EQ(Playing(audio->bgMusic), "MenuMusic");
  // Loops are made on first play; the source starts on the frame after that.
  ASSERT_EQ(audio->bgMusic->clip->LoadAudioDataNow(), engine::AudioClip::LoadState::Loaded);
  // Stands in for the next frame. Update notices that the clip is ready and only then sends the
  // play event to the backend.
  audio->bgMusic->Update();
  ASSERT_FALSE(backend->Events().empty());
  EXPECT_TRUE(backend->Events().back().loop);

  audio->SetMusic(false);
  EXPECT_EQ(Playing(audio->bgMusic), "");
  // Turning music off must reach the backend as a stop, as the voice would otherwise loop on
  // there.
  EXPECT_EQ(EventTypes().back(), Type::Stop);

  // musicOn off: ChangeBGMusic only stops, whichever scene it is asked for.
  backend->ClearEvents();
  // The argument asks for the menu loop, but with music off nothing may start.
  audio->ChangeBGMusic(true);
  EXPECT_TRUE(backend->PlayedClips().empty());
}

TEST_F(AudioControllerTest, OutsideTheMenuEachMusicWriteDrawsAFightTrack) {
  Load("Ingame");
  std::set<std::string> fights;
  // The allowed names come from the controller's own list, so the test follows the bank when a
  // fight track is added.
  for (const auto& clip : audio->bgIngame) fights.insert(clip->name());
  ASSERT_GE(fights.size(), 2u);
  std::set<std::string> seen;
  for (int i = 0; i < 30; ++i) {
    // Writing true again while music is already on is not ignored. It makes a new draw, which is
    // why repeated writes reach every track.
    audio->SetMusic(true);
    const std::string clip = Playing(audio->bgMusic);
    ASSERT_TRUE(fights.count(clip)) << clip;
    seen.insert(clip);
  }
  EXPECT_EQ(seen, fights);

  // The argument decides, not the scene: asking for menu music in a fight gets it.
  audio->ChangeBGMusic(true);
  EXPECT_EQ(Playing(audio->bgMusic), "MenuMusic");
}

TEST_F(AudioControllerTest, EndgamePausesTheMusicForTheJingleOnlyWhileMusicIsOn) {
  audio->SetMusic(true);
  audio->musicOn = false;  // as the settings panel would, without going through Music
  backend->ClearEvents();
  // With musicOn false the call returns without touching the loop, so there is no event and the
  // menu music keeps its place.
  audio->Endgame();
  EXPECT_TRUE(backend->Events().empty());
  EXPECT_EQ(Playing(audio->bgMusic), "MenuMusic");

  audio->musicOn = true;
  audio->SetSound(false);  // the jingle is music, not an effect
  audio->Endgame();
  // The loop is paused and not stopped, and the jingle runs on a source of its own, so the two
  // never share a voice.
  EXPECT_TRUE(audio->bgMusic->isPaused());
  EXPECT_EQ(Playing(audio->endgame), "Endgame");

  // Back to the menu's music: the jingle stops and the loop starts over.
  audio->ChangeBGMusic(true);
  EXPECT_EQ(Playing(audio->endgame), "");
  EXPECT_EQ(Playing(audio->bgMusic), "MenuMusic");
}

TEST_F(AudioControllerTest, AMissingSourceIsLoggedAndStaysSilent) {
  engine::LogCapture log;
  // Two different gaps are tried: here the source itself is missing, while further down the source
  // is there but its bank is empty, so there is no index to draw.
  audio->swipe = nullptr;
  audio->Swipe();
  audio->punchSound.clear();
  audio->DefaultCollision();
  EXPECT_TRUE(backend->Events().empty());
  // The message carries the field's name, so whoever reads the log can tell which source or bank
  // was left unset.
  EXPECT_TRUE(log.Contains("swipe"));
  EXPECT_TRUE(log.Contains("defaultCollision"));
}

TEST_F(AudioControllerTest, ASecondRigSharesTheBankInsteadOfRebuildingIt) {
  // Taken from the menu scene's rig and compared after the next scene has built another one. Equal
  // handles mean that the samples are not made again on each scene change.
  const AudioController::Clip menu = audio->bgMenu;
  Load("Ingame");
  EXPECT_EQ(audio->bgMenu, menu) << "same clip object";
  // Two calls must give the same address, so Sounds returns one lasting bank and not a new one
  // each time.
  EXPECT_EQ(&content::Sounds(), &content::Sounds());
}

// ---- The sound bank ----

TEST(SoundBankTest, EveryClipIsNamedAudibleAndWithinFullScale) {
  const content::SoundBank& bank = content::Sounds();
  EXPECT_GE(bank.punches.size(), 3u);
  EXPECT_EQ(bank.parries.size(), 4u);
  // Four materials with three variants each.
  EXPECT_EQ(bank.weaponHits.size(), 12u);
  EXPECT_EQ(bank.counts.size(), 3u);
  EXPECT_EQ(bank.powerUps.size(), 4u);
  EXPECT_EQ(bank.clicks.size(), static_cast<size_t>(ClickSoundType::None)) << "one per sounding click type";
  EXPECT_GE(bank.fightMusic.size(), 2u);

  std::set<std::string> names;
  for (const content::ClipPtr& clip : bank.All()) {
    ASSERT_NE(clip, nullptr);
    SCOPED_TRACE(clip->name());
    // insert reports false when the name is already in the set. The controller tests tell clips
    // apart by name alone, so two clips with one name would make them pass wrongly.
    EXPECT_TRUE(names.insert(clip->name()).second) << "names identify clips, so they must be unique";
    ASSERT_EQ(clip->LoadAudioDataNow(), engine::AudioClip::LoadState::Loaded);
    ASSERT_FALSE(clip->empty());
    bool finite = true;
    // NaN makes every ordered comparison false, so a peak found by comparing could miss it. The
    // result is gathered over the whole clip to give one failure per clip, not one per sample.
    for (float x : clip->samples()) finite = finite && std::isfinite(x);
    EXPECT_TRUE(finite);
    // A sample beyond 1 would be above full scale and could be clipped on output.
    EXPECT_LE(clip->Peak(), 1.0f);
    EXPECT_GT(clip->Rms(), 0.01f) << "not silent";
  }
}

TEST(SoundBankTest, EachEffectIsMadeOnDemandFromItsOwnRecipe) {
  // Built afresh because the clips must still be unmade. In the shared bank, an earlier test may
  // already have loaded them.
  const content::SoundBank bank = content::BuildSoundBank();
  using MakeFn = engine::AudioClip (*)();
  struct Slot {
    content::ClipPtr clip;
    std::function<engine::AudioClip()> make;
  };
  std::vector<Slot> slots;
  // The loop variable is captured by value, since the recipes are called only after these loops
  // have ended.
  for (int v = 0; v < content::kPunchVariants; ++v)
    slots.push_back({bank.punches[v], [v] { return content::PunchSound(v); }});
  for (int i = 0; i < 4; ++i) slots.push_back({bank.parries[i], [i] { return content::ParrySound(i); }});
  // The index 3 * m + v follows the bank's order by material first: material 2 with variant 1 is
  // clip 7.
  for (int m = 0; m < 4; ++m)
    for (int v = 0; v < content::kWeaponHitVariants; ++v)
      slots.push_back({bank.weaponHits[3 * m + v], [m, v] { return content::WeaponHitSound(WeaponMaterial(m), v); }});
  // The enum starts at 1 and the bank at 0, hence n - 1 for the clip and n for the recipe.
  for (int n = 1; n <= 3; ++n)
    slots.push_back({bank.counts[n - 1], [n] { return content::CountSound(CountingSoundType(n)); }});
  for (int p = 0; p < 4; ++p) slots.push_back({bank.powerUps[p], [p] { return content::PowerUpSound(PowerUp(p)); }});
  for (int t = 0; t < 3; ++t) slots.push_back({bank.clicks[t], [t] { return content::ClickSound(ClickSoundType(t)); }});
  // Every entry of a braced list in a range-based for must have the same type. Wrapping each
  // function in MakeFn makes all the pairs alike.
  for (auto [clip, make] :
       {std::pair{bank.stickmanBreak, MakeFn{content::StickmanBreakSound}},
        std::pair{bank.swipe, MakeFn{content::SwipeSound}}, std::pair{bank.cardOpen, MakeFn{content::CardOpenSound}},
        std::pair{bank.coins, MakeFn{content::CoinsSound}}, std::pair{bank.wheelTick, MakeFn{content::WheelTickSound}},
        std::pair{bank.adsReward, MakeFn{content::AdsRewardSound}},
        std::pair{bank.endgame, MakeFn{content::EndgameSound}}})
    slots.push_back({clip, make});
  // An effect added to the bank without a slot above makes the counts differ, so it cannot go
  // unchecked.
  ASSERT_EQ(slots.size(), bank.Effects().size());

  for (const Slot& slot : slots) {
    // This must come before the load further down, which changes the state. It shows that building
    // the bank does not make any effect yet.
    EXPECT_EQ(slot.clip->loadState(), engine::AudioClip::LoadState::Unloaded) << slot.clip->name() << " made too early";
    const engine::AudioClip direct = slot.make();
    SCOPED_TRACE(direct.name());
    EXPECT_EQ(slot.clip->name(), direct.name()) << "the name is known before the clip is made";
    ASSERT_EQ(slot.clip->LoadAudioDataNow(), engine::AudioClip::LoadState::Loaded);
    // The samples must match exactly, so a recipe has to give the same result each time and must
    // not depend on shared random state or on the order in which clips are made.
    EXPECT_TRUE(slot.clip->samples() == direct.samples());
  }
}

TEST(SoundBankTest, MusicLoopsAreExactlyTheirBarsLong) {
  // The bank's loops are made on demand; these are the same recipes rendered on the spot.
  content::SoundBank bank;
  bank.menuMusic = content::MenuMusic();
  for (int i = 0; i < content::kFightMusicCount; ++i) bank.fightMusic.push_back(content::FightMusic(i));
  // The pointers are taken only after all fight tracks have been added, because a growing vector
  // may move its elements.
  std::vector<const content::MusicLoop*> loops{&bank.menuMusic};
  for (const auto& m : bank.fightMusic) loops.push_back(&m);
  std::set<float> fightTempi;
  for (const content::MusicLoop* m : loops) {
    SCOPED_TRACE(m->clip->name());
    // Bars times beats gives the beats, and 60 / bpm the seconds for each. Eight bars of four
    // beats at 120 bpm would last 32 * 0.5 = 16 seconds.
    const double seconds = m->bars * m->beatsPerBar * 60.0 / m->bpm;
    // The length is rounded to the nearest sample. A loop that is longer or shorter than its bars
    // would stumble at the join on every turn.
    EXPECT_EQ(m->clip->sampleCount(), std::llround(seconds * engine::AudioClip::kSampleRate));
    if (m != &bank.menuMusic) fightTempi.insert(m->bpm);
  }
  EXPECT_GE(bank.menuMusic.bars, 8);
  // Equal tempi fall together in the set, so the sizes match only if no two fight tracks share
  // one.
  EXPECT_EQ(fightTempi.size(), bank.fightMusic.size()) << "each fight track has its own tempo";

  // Only tempo and name are compared with the shared bank, since both are known without making its
  // loops.
  const content::SoundBank& shared = content::Sounds();
  EXPECT_EQ(shared.menuMusic.bpm, bank.menuMusic.bpm);
  EXPECT_EQ(shared.menuMusic.clip->name(), bank.menuMusic.clip->name());
  ASSERT_EQ(shared.fightMusic.size(), bank.fightMusic.size());
  for (size_t i = 0; i < bank.fightMusic.size(); ++i) {
    EXPECT_EQ(shared.fightMusic[i].bpm, bank.fightMusic[i].bpm);
    EXPECT_EQ(shared.fightMusic[i].clip->name(), bank.fightMusic[i].clip->name());
  }
}

TEST(SoundBankTest, MusicLoopsPlayOnceMade) {
  const content::SoundBank& bank = content::Sounds();
  engine::AudioSource source;
  source.clip = bank.fightMusic.front().clip;
  // The bank is the process's: a test before this one may have started making the clip.
  if (source.clip->loadState() == engine::AudioClip::LoadState::Loading) source.clip->LoadAudioDataNow();
  // Play is called without waiting for the samples. The source takes the request and counts as
  // playing from then on.
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  ASSERT_EQ(source.clip->LoadAudioDataNow(), engine::AudioClip::LoadState::Loaded);
  // With the clip loaded, this update starts the sound. The source must still be playing
  // afterwards and not have dropped the earlier request.
  source.Update();
  EXPECT_TRUE(source.isPlaying());
  // The sample rate times 10 is ten seconds of samples, so the loaded track has to be a real
  // stretch of music and not a short or empty clip.
  EXPECT_GT(source.clip->sampleCount(), engine::AudioClip::kSampleRate * 10);
}

}  // namespace
