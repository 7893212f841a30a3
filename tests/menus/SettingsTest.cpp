// The settings panel on the game's scenes: every switch and the blood colour take effect at
// once, are stored, and hold after a restart (a fresh carrier on the same profile file) in the
// menu and in a fight.
#include "MenuFixture.h"

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

#include "content/Ingame.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Device.h"
#include "foundation/AudioController.h"
#include "match/CollisionFXController.h"
#include "match/IngameController.h"
#include "menus/AsyncLoad.h"
#include "menus/Traveler.h"
#include "profile/PlayerPersistentData.h"

using P = brawlix::PlayerPersistentData;

namespace {

constexpr const char* kRows = "Traveler/Traveling Canvas/Setting/Panel/Rows/";

class Settings : public MenuWorld {
 protected:
  void SetUp() override {
    MenuWorld::SetUp();
    std::string pattern = (std::filesystem::temp_directory_path() / "brawlix-settings-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    ASSERT_TRUE(engine::Prefs::Open(dir + "/profile.db"));
  }
  void TearDown() override {
    engine::Prefs::UseMemory();
    std::filesystem::remove_all(dir);
    MenuWorld::TearDown();
  }
  static std::string Knob(const std::string& row) { return std::string(kRows) + "Row " + row + "/Switch/Knob"; }
  static bool KnobOn(const std::string& row) {
    return engine::RectTransform::Of(Find(Knob(row)))->anchorMax().x > 0.5f;
  }
  void OpenSettings() {
    Tap("Menu Canvas/Main/Top/Settings");
    rt.RunSeconds(0.6);
  }
  // Voices whose last start was a loop and that still play: the music.
  int MusicPlaying() const {
    std::map<engine::VoiceId, bool> loops;
    for (const auto& e : audio->Events())
      if (e.type == engine::AudioEvent::Type::Play) loops[e.voice] = e.loop;
    int n = 0;
    for (auto [voice, loop] : loops) n += loop && audio->IsPlaying(voice) ? 1 : 0;
    return n;
  }
  // The loops render on a worker the first time: wait (in real time) until the music starts.
  bool WaitForMusic() {
    for (int i = 0; i < 500 && MusicPlaying() == 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      rt.Frame();
    }
    return MusicPlaying() > 0;
  }
  // A new run on the same profile: the carrier and its panel are made anew.
  void Restart() {
    engine::Prefs::Close();
    ASSERT_TRUE(engine::Prefs::Open(dir + "/profile.db"));
    LoadMenu();
  }
  std::string dir;
};

TEST_F(Settings, EverySwitchTakesEffectAndHoldsAfterARestart) {
  LoadMenu();
  EXPECT_EQ(P::GetSettingOption(), "1101");
  ASSERT_TRUE(WaitForMusic());
  OpenSettings();
  for (const char* row : {"Sound", "Music", "Vibration", "Joystick on the right"}) Tap(Knob(row));
  Tap(std::string(kRows) + "Row Blood/Swatch/Blood");
  rt.RunSeconds(0.3);

  EXPECT_EQ(P::GetSettingOption(), "0010");
  EXPECT_EQ(P::Blood(), 2);
  EXPECT_EQ(MusicPlaying(), 0) << "music off stops the music";
  EXPECT_FALSE(brawlix::AudioController::Instance()->soundOn);
  EXPECT_TRUE(engine::Device::VibrationEnabled());

  audio->ClearEvents();
  Restart();
  EXPECT_EQ(P::GetSettingOption(), "0010");
  EXPECT_FALSE(KnobOn("Sound"));
  EXPECT_FALSE(KnobOn("Music"));
  EXPECT_TRUE(KnobOn("Vibration"));
  EXPECT_FALSE(KnobOn("Joystick on the right"));
  EXPECT_EQ(MusicPlaying(), 0) << "the menu's music stays off";
  EXPECT_FALSE(brawlix::AudioController::Instance()->soundOn);

  // In a fight: the stick on the left, the chosen blood, still no music.
  content::ChooseStoryLevel(1, 1);
  brawlix::AsyncLoad::Instance()->LoadStoryMode(0, 0);
  ASSERT_TRUE(RunUntilScene("Ingame", 5));
  rt.RunSeconds(0.5);
  auto* ingame = brawlix::IngameController::Instance();
  ASSERT_NE(ingame, nullptr);
  ASSERT_TRUE(ingame->joystickArea);
  EXPECT_EQ(ingame->joystickArea->anchorMin().x, 0) << "left side";
  auto* hits = brawlix::CollisionFXController::Instance();
  ASSERT_NE(hits, nullptr);
  EXPECT_EQ(hits->currentColor, hits->bloodColors[2]);
  EXPECT_EQ(MusicPlaying(), 0);
  EXPECT_FALSE(brawlix::AudioController::Instance()->soundOn);
}

TEST_F(Settings, TheSoundSwitchPlaysOneSoundComingOnAndNoneGoingOff) {
  LoadMenu();
  OpenSettings();
  struct Case {
    const char* turn;
    int sounds;
  };
  for (Case c : {Case{"off", 0}, Case{"on", 1}}) {
    SCOPED_TRACE(c.turn);
    audio->ClearEvents();
    Tap(Knob("Sound"));
    int played = 0;
    for (const auto& e : audio->Events()) played += e.type == engine::AudioEvent::Type::Play ? 1 : 0;
    EXPECT_EQ(played, c.sounds);
  }
}

TEST_F(Settings, StoredOptionsApplyWhenThePanelIsMadeAndVibrationOffGatesTheMotor) {
  P::SetSettingOption(brawlix::SettingOption::Sound, false);
  P::SetSettingOption(brawlix::SettingOption::Vibration, true);
  P::SetSettingOption(brawlix::SettingOption::JoystickSide, false);
  LoadMenu();
  EXPECT_FALSE(brawlix::AudioController::Instance()->soundOn);
  EXPECT_TRUE(WaitForMusic());
  EXPECT_TRUE(engine::Device::VibrationEnabled());
  EXPECT_FALSE(KnobOn("Joystick on the right"));
  EXPECT_TRUE(static_cast<bool>(brawlix::IngameController::promiseAction())) << "the side waits for the fight";

  engine::Device::SetVibrationEnabled(false);
  engine::Device::ClearHistory();
  engine::Device::Vibrate(80);
  EXPECT_TRUE(engine::Device::History().empty());
}

}  // namespace
