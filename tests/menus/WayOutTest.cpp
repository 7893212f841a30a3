// Every button leads somewhere and every screen has a way out, through the game's own scenes: the
// back key (Escape, the phone's back) in a fight and in the menus, the switches on the fight's
// pause, the lose screen's Home, and the screens still to come saying so.
#include "MenuFixture.h"

#include <string>

#include "content/Ingame.h"
#include "engine/render/Input.h"
#include "engine/render/InputSystem.h"
#include "engine/ui/Text.h"
#include "foundation/AudioController.h"
#include "match/IngameController.h"
#include "menus/AsyncLoad.h"
#include "menus/IngameScreenName.h"
#include "menus/Traveler.h"
#include "menus/UIScreenEvent.h"
#include "profile/PlayerPersistentData.h"

using brawlix::IngameScreenName;
using brawlix::MenuScreenName;
using P = brawlix::PlayerPersistentData;

namespace {

// Puts every test in the menu scene with simulated keys reaching the game. The fight helpers leave
// from there, load the Ingame scene and wait for it, so a test that wants a second fight has to
// get back to the menus first.
class WayOut : public MenuWorld {
 protected:
  void SetUp() override {
    MenuWorld::SetUp();
    // Applies the pressed keys at the start of each frame, as a window's input does.
    rt.AddSystem(std::make_unique<engine::InputSystem>());
    LoadMenu();
  }
  // Holds the key for one frame and lets go in the next, so one call is one press, then runs 0.8 s
  // for the screen it opened or closed to settle before the caller looks.
  void PressBack(engine::Key key = engine::Key::Escape) {
    engine::Input::SimulateKey(key, true);
    rt.Frame();
    engine::Input::SimulateKey(key, false);
    rt.Frame();
    rt.RunSeconds(0.8);
  }
  // A missing object, or one without a UIScreen, counts as closed. A check that something closed
  // therefore means little unless the same path was seen open before, as the tests here do.
  static bool Open(const std::string& path) {
    auto* go = Find(path);
    auto* s = go ? go->GetComponent<brawlix::UIScreen>() : nullptr;
    return s && s->IsOpen();
  }
  // The chapter counts from 1 here, but the loader gets it from 0: chapter 1 is passed on as 0. A
  // failed assertion leaves just this helper and not the test, so the caller checks the top screen
  // again.
  void StoryFight(int chapter, int level) {
    content::ChooseStoryLevel(chapter, level);
    brawlix::AsyncLoad::Instance()->LoadStoryMode(-1, chapter - 1);
    ASSERT_TRUE(RunUntilScene("Ingame"));
    rt.RunSeconds(0.5);
  }
  // Needs the main menu on screen, since it goes through its button.
  void ToSurvival() {
    Tap("Menu Canvas/Main/Survival");
    ASSERT_TRUE(RunUntilScene("Ingame"));
    rt.RunSeconds(0.5);
  }
  // The lose screen as a defeat opens it.
  void Lose() {
    auto* m = Screens();
    brawlix::UIScreenEvent::Instance()->OnOpenClick(m->GetScreen(IngameScreenName::EndgameLose));
    rt.RunSeconds(1.5);
  }
  // The path must name an existing object with a RectTransform; nothing is checked before the
  // access.
  static float X(const std::string& path) {
    return Find(path)->GetComponent<engine::RectTransform>()->anchoredPosition().x;
  }
};

TEST_F(WayOut, BackInAFightPausesAndResumesAndNeverQuits) {
  ToSurvival();
  ASSERT_EQ(Top(), "Hud");
  // The second key finds the fight as the first one found it, because the loop body ends with the
  // HUD on top and time running.
  for (engine::Key key : {engine::Key::Escape, engine::Key::Back}) {
    SCOPED_TRACE(static_cast<int>(key));
    PressBack(key);
    EXPECT_EQ(Top(), "Setting") << "back opens the pause";
    // Game time stands still from here on, so the next press also shows that the pause can be
    // closed at a time scale of 0.
    EXPECT_EQ(engine::Time::timeScale(), 0);
    PressBack(key);
    EXPECT_EQ(Top(), "Hud") << "back on the pause resumes";
    EXPECT_GT(engine::Time::timeScale(), 0);
    EXPECT_FALSE(rt.quitRequested());
  }
  Lose();
  PressBack();
  EXPECT_EQ(Top(), "Endgame Lose") << "the end of a fight keeps its own answers";
}

TEST_F(WayOut, BackInTheMenusClosesTheTopScreenThenAsksBeforeQuitting) {
  Tap("Menu Canvas/Main/Story");
  rt.RunSeconds(0.8);
  Tap("Menu Canvas/Select Chapter/Panel/View/Pages/Chapter Card");
  rt.RunSeconds(1);
  Tap("Menu Canvas/Select Level/Panel/View/Pages/Level Page/Level");
  rt.RunSeconds(0.8);
  ASSERT_TRUE(Open("Menu Canvas/Missions"));
  PressBack();
  EXPECT_FALSE(Open("Menu Canvas/Missions")) << "the pop-up closes first";
  EXPECT_EQ(Top(), "Select Level");
  PressBack();
  EXPECT_EQ(Top(), "Select Chapter") << "as the level screen's back button does";
  PressBack();
  EXPECT_EQ(Top(), "Main");
  EXPECT_FALSE(rt.quitRequested());

  // Nothing is left to close on the main menu, so this press has to open the question instead of
  // quitting.
  PressBack();
  ASSERT_TRUE(Open("Menu Canvas/Confirm")) << "the main menu asks first";
  EXPECT_EQ(Find("Menu Canvas/Confirm/Panel/Message")->GetComponent<engine::Text>()->text(), "Quit the game?");
  PressBack();
  EXPECT_FALSE(Open("Menu Canvas/Confirm")) << "back again answers no";
  EXPECT_FALSE(rt.quitRequested());
  // Opens the question once more, as the press before last closed it; the quit request must come
  // from Yes alone.
  PressBack();
  Tap("Menu Canvas/Confirm/Panel/Yes");
  EXPECT_TRUE(rt.quitRequested());
}

TEST_F(WayOut, ThePauseSwitchesTakeEffectAtOnceAndAreStored) {
  ASSERT_EQ(P::GetSettingOption(), "1101") << "sound, music, no vibration, stick on the right";
  ToSurvival();
  Tap("Ingame Screens/Hud/Top/Pause");
  rt.RunSeconds(0.8);
  ASSERT_EQ(Top(), "Setting");
  const std::string rows = "Ingame Screens/Setting/Panel/Rows/";
  auto* ingame = brawlix::IngameController::Instance();
  ASSERT_NE(ingame, nullptr);
  // An anchor of 1 is the right edge of the parent and 0 the left one.
  EXPECT_EQ(ingame->joystickArea->anchorMin().x, 1) << "the stick starts on the right";
  Tap(rows + "Row Joystick on the right/Switch/Knob");
  EXPECT_EQ(ingame->joystickArea->anchorMin().x, 0) << "moved to the left while still paused";
  Tap(rows + "Row Sound/Switch/Knob");
  EXPECT_FALSE(brawlix::AudioController::Instance()->soundOn);
  Tap(rows + "Row Vibration/Switch/Knob");
  // The digits follow the taps: 1101 becomes 1100 with the stick on the left, 0100 without sound
  // and 0110 with vibration. Music, the second digit, is never touched.
  EXPECT_EQ(P::GetSettingOption(), "0110");
  const int blood = P::Blood();
  Tap(rows + "Row Blood/Swatch/Blood");
  EXPECT_NE(P::Blood(), blood);

  // The carried settings pop-up shows the same state when it opens next.
  brawlix::Traveler::Instance()->OpenSetting();
  rt.RunSeconds(0.8);
  // Reads a switch by where its knob sits: an anchor in the right half means on.
  auto on = [](const std::string& row) {
    return Find("Traveler/Traveling Canvas/Setting/Panel/Rows/Row " + row + "/Switch/Knob")
               ->GetComponent<engine::RectTransform>()
               ->anchorMax()
               .x > 0.5f;
  };
  EXPECT_FALSE(on("Sound"));
  EXPECT_TRUE(on("Vibration"));
  EXPECT_FALSE(on("Joystick on the right"));
}

TEST_F(WayOut, EveryLoseScreenOffersHomeWithItsButtonsCentred) {
  struct Case {
    const char* name;
    int chapter, level;  // chapter 0: survival
    bool skip;
  };
  const Case cases[] = {
      {"a story level with one after it", 1, 1, true},
      {"a chapter's last level", 1, 20, false},
      {"survival", 0, 0, false},
  };
  const std::string card = "Ingame Screens/Endgame Lose/Panel/";
  // Each round ends on the main menu by way of Home, which is where both ways into the next fight
  // can start.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.chapter > 0) {
      StoryFight(c.chapter, c.level);
    } else {
      ToSurvival();
    }
    Lose();
    ASSERT_EQ(Top(), "Endgame Lose");
    EXPECT_TRUE(Find(card + "Home")->activeInHierarchy());
    EXPECT_TRUE(Find(card + "Replay")->activeInHierarchy());
    EXPECT_EQ(Find(card + "Skip Level")->activeInHierarchy(), c.skip);
    if (c.skip) {
      EXPECT_FLOAT_EQ(X(card + "Home"), -X(card + "Skip Level"));
      EXPECT_FLOAT_EQ(X(card + "Replay"), 0);
    } else {
      EXPECT_FLOAT_EQ(X(card + "Home"), -X(card + "Replay")) << "two buttons sit either side of the middle";
      // Rules out both buttons lying on the middle, since 0 equals -0 and would pass the line
      // above.
      EXPECT_LT(X(card + "Home"), 0);
    }
    Tap(card + "Home");
    ASSERT_TRUE(RunUntilScene("Menu"));
    rt.RunSeconds(1);
    EXPECT_EQ(Top(), "Main");
  }
}

}  // namespace
