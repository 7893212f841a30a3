// The tutorial's engine on a bare canvas (steps, signals, lifted controls, the dimming), and its
// script in the real menu where the rules keep a player from being locked out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/MenuWidgets.h"
#include "content/RunSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/platform/Clock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "menus/AnimatedButton.h"
#include "menus/EventHolder.h"
#include "menus/GridItem.h"
#include "menus/HiddenStuffs.h"
#include "menus/MenuController.h"
#include "profile/PlayerPersistentData.h"
#include "tests/menus/MenuFixture.h"
#include "tutorial/Tutorial.h"
#include "tutorial/TutorialWarmUp.h"

namespace {

using brawlix::CursorDirection;
using brawlix::Tutorial;
using Step = Tutorial::ForcedAction;
using engine::RectTransform;
using engine::Vec2;

// A grid item to be lifted and tapped; buying plays no part in these tests, so Buy does nothing.
class Card : public brawlix::GridItem {
 public:
  void Buy() override {}
};

class Panel : public brawlix::EventHolder {
 public:
  // Names of the tapped objects in order, with an empty string for a tap that came without an
  // object. The tests use it to see whether a tap got through to the holder.
  std::vector<std::string> taps;
  bool ClickAction(engine::PointerEventData*, engine::GameObject* clicked) override {
    taps.push_back(clicked ? clicked->name() : "");
    return true;
  }
};

// A tutorial on its own canvas above a game canvas holding a panel of two cards and a button.
class TutorialEngine : public MenuWorld {
 protected:
  // Builds by hand what the menu would otherwise supply, and sets the tutorial's public fields
  // directly. The empty scene is loaded and given a frame first, so the canvases are built in it.
  void SetUp() override {
    MenuWorld::SetUp();
    engine::SceneManager::LoadScene("empty");
    rt.Frame();
    engine::EventSystem::Ensure();
    engine::BuildScope scope;
    engine::Canvas* game = engine::Canvas::Create("Game");
    panel = content::StretchNode("Panel", game->transform())->gameObject()->AddComponent<Panel>();
    for (const char* name : {"First", "Second"}) {
      RectTransform* c =
          content::Node(name, panel->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
      content::FillRect(c, engine::Color::White());
      c->gameObject()->AddComponent<Card>();
      // With a width of 200, the cards span -400 to -200 and 200 to 400. They do not overlap, so a
      // tap on the middle of one cannot land on the other.
      c->SetAnchoredPosition({std::string(name) == "First" ? -300.0f : 300.0f, 0});
    }
    content::ButtonLook look;
    button = content::MakeButton("Button", game->transform(), {0.5f, 0.5f}, {0, -400}, {200, 100}, look);
    engine::Canvas* own = engine::Canvas::Create("Tutorial Canvas");
    own->SetSortingLayerName("Beyond UI");
    tutorial = own->gameObject()->AddComponent<Tutorial>();
    // The tests pass their own steps to Cast, so the component must not begin a script by itself.
    tutorial->castOnStart = false;
    tutorial->tutorialCanvas = own;
    tutorial->bg = content::FillRect(content::StretchNode("Background", own->transform()), tutorial->state2);
    // The background starts out letting taps through. This flag is what Blocking reads, so a test
    // sees the screen blocked only after the tutorial has turned it on.
    tutorial->bg->SetRaycastTarget(false);
    // Lifted controls are moved under this node for the length of their step. It is made after the
    // background on the same canvas and so lies over the dimming.
    tutorial->showerBox = content::StretchNode("Shower Box", own->transform())->transform();
    tutorial->indicatorTemplate = engine::Templates::Find("Tutorial Hand");
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt.Frame();
  }
  // A step ready at once that counts its begin actions.
  Step Immediate(int* begun) {
    // A step hands back its begin action through the reference and returns the wait that releases
    // it. The action runs on release, not when the step is set up, so `begun` counts released
    // steps. The pointer must stay valid as long as the script can run.
    return [this, begun](std::function<void()>& begin) {
      begin = [begun] { ++*begun; };
      return tutorial->Immediately();
    };
  }
  // Like Immediate, but the wait lasts until a signal is set, by TriggerNextAction or by a tap on
  // a control the tutorial listens to.
  Step Signalled(int* begun) {
    return [this, begun](std::function<void()>& begin) {
      begin = [begun] { ++*begun; };
      return tutorial->OnSignal();
    };
  }
  static Vec2 Middle(engine::GameObject* go) { return RectTransform::Of(go)->GetWorldRect().center(); }
  bool Blocking() const { return tutorial->Bg()->raycastTarget(); }

  Tutorial* tutorial = nullptr;
  Panel* panel = nullptr;
  brawlix::AnimatedButton* button = nullptr;
};

TEST_F(TutorialEngine, AStepConsumesItsOwnSignalAndTheNextWaitsForAFreshOne) {
  int first = 0, second = 0;
  tutorial->Cast({Immediate(&first), Signalled(&second)}, false);
  // Enough frames for the first step to finish and the second to be waiting; a signal left over
  // from the first would release the second here.
  Frames(5);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0) << "released only by a signal set after the first step";
  tutorial->TriggerNextAction();
  Frames(2);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(tutorial->StepsDone(), 2);
  // The released step has used the signal up, so it cannot release a step of a later script.
  EXPECT_FALSE(tutorial->NextActionSignal());
  EXPECT_FALSE(Blocking()) << "endingBlock false leaves the screen free";
}

TEST_F(TutorialEngine, EndingBlockKeepsTheScreenBlockedAndASecondCastStopsTheFirstRunner) {
  int a = 0, b = 0;
  tutorial->Cast({Signalled(&a)}, true);
  Frames(2);
  tutorial->Cast({Immediate(&b), Signalled(&b)}, true);
  // Set before the new script has run a frame. Its immediate first step uses the signal up, which
  // is why `b` is 1 and not 2 after four frames. The old runner, had it lived on, would have
  // raised `a`.
  tutorial->TriggerNextAction();
  Frames(4);
  // The first runner took nothing from the second script.
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  tutorial->TriggerNextAction();
  Frames(3);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(tutorial->StepsDone(), 2);
  EXPECT_TRUE(Blocking());
}

TEST_F(TutorialEngine, AButtonIsLiftedOnceActiveAndEveryTapOnItSignalsAgain) {
  // Remembered before the cast, since lifting changes the parent and the step has to restore it.
  engine::Transform* home = button->transform()->parent();
  button->gameObject()->SetActive(false);
  tutorial->Cast(
      {[this](std::function<void()>&) { return tutorial->WaitToClickAnAnimatedButton(CursorDirection::Up, button); }},
      false);
  // Half a second at 60 frames a second, well short of the ten seconds after which the step would
  // give up on the button.
  Frames(30);
  EXPECT_EQ(button->transform()->parent(), home) << "not lifted while inactive";
  button->gameObject()->SetActive(true);
  Frames(2);
  EXPECT_EQ(button->transform()->parent(), tutorial->showerBox.Get());
  EXPECT_TRUE(Blocking());
  EXPECT_EQ(tutorial->PointedAt(), button->gameObject());
  TapAt(Middle(button->gameObject()));
  Frames(2);
  EXPECT_EQ(tutorial->StepsDone(), 1);
  EXPECT_EQ(button->transform()->parent(), home) << "put back where it was";
  // Outside any step this still sets the signal, so a script cast later may find one already
  // there.
  button->clickEvent.Invoke();
  EXPECT_TRUE(tutorial->NextActionSignal()) << "the listener stays on the button";
}

TEST_F(TutorialEngine, TapsOnTheDimmingNeverReachTheHolderAndTheLiftedItemDoes) {
  tutorial->Cast(
      {[this](std::function<void()>&) { return tutorial->WaitToClickAGridItem(CursorDirection::Up, panel, ""); }},
      false);
  Frames(2);
  // Looked for under the shower box because the lifted card is no longer a child of the panel.
  engine::Transform* lifted = tutorial->showerBox->Find("First");
  ASSERT_NE(lifted, nullptr) << "an empty item map lifts the first grid item";
  engine::GameObject* first = lifted->gameObject();
  // The committer ties the lifted card to its holder while the card is away from the panel, so the
  // tap below is still reported to the panel.
  EXPECT_EQ(tutorial->committer.Get(), panel);
  // The dimming, then the spot where the second item lies under it.
  TapAt({30, 30});
  // The second card stays in the panel under the dimming, so its middle is covered although the
  // card is active.
  TapAt(Middle(panel->transform()->Find("Second")->gameObject()));
  Frames(2);
  EXPECT_TRUE(panel->taps.empty());
  EXPECT_EQ(tutorial->StepsDone(), 0);
  TapAt(Middle(first));
  Frames(2);
  EXPECT_EQ(panel->taps, std::vector<std::string>{"First"});
  EXPECT_EQ(tutorial->StepsDone(), 1);
  EXPECT_EQ(first->transform()->parent(), panel->transform());
  EXPECT_EQ(tutorial->committer.Get(), nullptr) << "the finished step lets go of its holder";
  EXPECT_FALSE(Blocking());
  // Later taps on the dimming go nowhere.
  tutorial->Block();
  // The screen is blocked without a step here and the committer is empty, so the tap has no holder
  // to go to and the count stays at the one tap from before.
  TapAt({30, 30});
  EXPECT_EQ(panel->taps.size(), 1u);
}

TEST_F(TutorialEngine, AControlThatNeverComesIsSkippedAfterTenSecondsAndTheScreenFreed) {
  int after = 0;
  button->gameObject()->SetActive(false);
  // Blocked before the script starts, so that the last check shows the skip itself freeing the
  // screen.
  tutorial->Block();
  engine::LogCapture log;
  tutorial->Cast(
      {[this](std::function<void()>&) { return tutorial->WaitToClickAnAnimatedButton(CursorDirection::Left, button); },
       Immediate(&after)},
      false);
  // Nine seconds and then two more fall on either side of the ten-second limit, leaving a second
  // of slack both ways.
  rt.RunSeconds(9);
  EXPECT_EQ(tutorial->StepsSkipped(), 0);
  EXPECT_TRUE(Blocking());
  rt.RunSeconds(2);
  EXPECT_EQ(tutorial->StepsSkipped(), 1);
  EXPECT_EQ(after, 1) << "the script goes on";
  EXPECT_FALSE(Blocking());
  EXPECT_TRUE(log.Contains("step skipped"));
}

TEST_F(TutorialEngine, TheWarmUpSwitchesTheStickSideOnceAndTurnsItsPagesToTheEnd) {
  engine::BuildScope scope;
  auto* root = content::StretchNode("Warm Up", tutorial->transform());
  auto* warmUp = root->gameObject()->AddComponent<brawlix::TutorialWarmUp>();
  // Builds a set of `count` numbered nodes of which one is shown by index, as isShowing is asked
  // below.
  auto hidden = [&](const std::string& name, int count) {
    auto* h = content::StretchNode(name, root->transform())->gameObject()->AddComponent<brawlix::HiddenStuffs>();
    for (int i = 0; i < count; ++i)
      h->list.emplace_back(content::StretchNode(name + std::to_string(i), h->transform())->gameObject());
    return h;
  };
  warmUp->tab = hidden("Page", 3);
  warmUp->joystickSide = hidden("Mark", 2);
  RectTransform* choices = content::StretchNode("Choices", root->transform());
  engine::GameObject* sides[2];
  // Index 0 is right and 1 is left, for the choices, the marks and currentJoystick alike. In the
  // stored setting, true stands for right.
  for (int i = 0; i < 2; ++i) {
    sides[i] = content::StretchNode(i == 0 ? "Right" : "Left", choices->transform())->gameObject();
    sides[i]->SetTag("FirstItem");
  }
  brawlix::PlayerPersistentData::SetSettingOption(brawlix::SettingOption::JoystickSide, true);
  warmUp->ClickAction(nullptr, sides[1]);
  EXPECT_FALSE(brawlix::PlayerPersistentData::GetSettingOption(brawlix::SettingOption::JoystickSide));
  EXPECT_TRUE(warmUp->joystickSide->isShowing(1));
  // The same side again changes nothing, not even a setting changed behind its back.
  brawlix::PlayerPersistentData::SetSettingOption(brawlix::SettingOption::JoystickSide, true);
  // If choosing the same side wrote the setting again, it would turn back to false here.
  warmUp->ClickAction(nullptr, sides[1]);
  EXPECT_TRUE(brawlix::PlayerPersistentData::GetSettingOption(brawlix::SettingOption::JoystickSide));
  warmUp->ClickAction(nullptr, sides[0]);
  EXPECT_TRUE(brawlix::PlayerPersistentData::GetSettingOption(brawlix::SettingOption::JoystickSide));
  // The setting was already true before this choice, so the index is what proves that the switch
  // to the right took place.
  EXPECT_EQ(warmUp->currentJoystick, 0);

  // Starts as true so that the first call must write false. With three pages, the first call goes
  // from page 0 to 1 and the second from 1 to 2, where the end is reported on arriving at the last
  // page.
  bool isEnd = true;
  warmUp->NextTab(isEnd);
  EXPECT_FALSE(isEnd);
  EXPECT_TRUE(warmUp->tab->isShowing(1));
  warmUp->NextTab(isEnd);
  EXPECT_TRUE(isEnd);
  EXPECT_EQ(tutorial->TutorialCanvas()->sortingLayerName(), "Beyond UI");
}

// The script in the real menu, from a stored state given at the first launch.
class TutorialMenu : public MenuWorld {
 protected:
  // The profile hook has to be in place before LoadMenu, because the menu reads the stored state
  // as it launches. With `claimedToday` the daily reward is saved as taken now, so nothing is due.
  void StartAt(brawlix::TutorialState state, bool claimedToday = false) {
    content::Settings().tutorialDone = false;
    brawlix::MenuController::profileSetUp = [state, claimedToday] {
      brawlix::PlayerPersistentData::SetTutorialState(state);
      if (claimedToday)
        brawlix::PlayerPersistentData::SaveDaily(brawlix::DailyChecker::DailyReward, engine::Clock::Now());
    };
    LoadMenu();
  }
  void TearDown() override {
    // The hook is static and would otherwise carry over into the next test.
    Tutorial::dailyRewardDue = nullptr;
    MenuWorld::TearDown();
  }
  static Tutorial* Running() { return Tutorial::Instance(); }
  // Runs until the hand points at something it did not point at before, at most `seconds`.
  engine::GameObject* NextTarget(double seconds = 5) {
    // Compares the number of placements, not the object, so a hand placed again on the same
    // control counts as new. `seen_` lasts between calls, and a hand already placed is returned
    // without running a frame. On running out of time the result is null, which callers check
    // before using it.
    for (double s = 0; s < seconds; s += 1.0 / 60) {
      Tutorial* t = Running();
      if (t && t->Placements() > seen_ && t->PointedAt()) {
        seen_ = t->Placements();
        return t->PointedAt();
      }
      rt.Frame();
    }
    return nullptr;
  }
  int seen_ = 0;
};

TEST_F(TutorialMenu, TheDailyPhaseWithNothingDueMovesOnToTheStoryAndLeavesTheMenuUsable) {
  // Claimed before a restart: nothing to claim today.
  StartAt(brawlix::TutorialState::DailyReward, true);
  ASSERT_NE(Running(), nullptr);
  engine::GameObject* story = NextTarget();
  ASSERT_NE(story, nullptr);
  EXPECT_EQ(story->name(), "Story");
  EXPECT_EQ(Running()->Phase(), "Two") << "the phase the menu started";
  // State 2 is the story step, so the daily step was passed over in the stored profile too and not
  // just on screen.
  EXPECT_EQ(static_cast<int>(brawlix::PlayerPersistentData::TutorialState()), 2);
  TapAt(Middle(story));
  rt.RunSeconds(1);
  EXPECT_EQ(Top(), "Select Chapter");
}

TEST_F(TutorialMenu, AClaimButtonThatNeverShowsDoesNotLockTheMenu) {
  // The phase is told a day is due, but the daily reward (claimed today) never opens: the step
  // gives up on its claim button and frees the menu.
  Tutorial::dailyRewardDue = [] { return true; };
  StartAt(brawlix::TutorialState::DailyReward, true);
  ASSERT_NE(Running(), nullptr);
  rt.RunSeconds(3);
  EXPECT_TRUE(Running()->Bg()->raycastTarget()) << "blocked while it waits";
  // Together with the three seconds above this makes eleven, past the ten-second limit for a
  // control that does not appear.
  rt.RunSeconds(8);
  EXPECT_EQ(Running()->StepsSkipped(), 1);
  EXPECT_EQ(static_cast<int>(brawlix::PlayerPersistentData::TutorialState()), 2) << "on to the story";
  engine::GameObject* story = NextTarget();
  ASSERT_NE(story, nullptr);
  EXPECT_EQ(story->name(), "Story") << "the hand goes on to the story button, which takes the tap";
  TapAt(Middle(story));
  rt.RunSeconds(1);
  EXPECT_EQ(Top(), "Select Chapter");
}

TEST_F(TutorialMenu, TheDailyPhaseLiftsTheClaimAndDayOnePaysOnceBeforeTheStory) {
  StartAt(brawlix::TutorialState::DailyReward);
  // Read after the launch, which sets up the profile, and before the tap that pays.
  const int gold = brawlix::PlayerPersistentData::Gold();
  engine::GameObject* claim = NextTarget();
  ASSERT_NE(claim, nullptr);
  EXPECT_EQ(claim->name(), "Claim");
  EXPECT_EQ(Top(), "Daily Reward") << "it opened by itself at the tutorial's daily step";
  TapAt(Middle(claim));
  rt.RunSeconds(0.5);
  // Exactly 2 means that one day was claimed; a second payment would have moved it further.
  EXPECT_EQ(brawlix::PlayerPersistentData::RewardDay(), 2);
  EXPECT_GT(brawlix::PlayerPersistentData::Gold(), gold);
  EXPECT_EQ(static_cast<int>(brawlix::PlayerPersistentData::TutorialState()), 2);
  engine::GameObject* story = NextTarget();
  ASSERT_NE(story, nullptr);
  EXPECT_EQ(story->name(), "Story");
  EXPECT_EQ(Top(), "Main");
}

TEST_F(TutorialMenu, TheStoryPhaseLiftsTheFirstLevelAndTheDimmingAroundItTakesNoTap) {
  StartAt(brawlix::TutorialState::FirstStoryGame);
  engine::GameObject* story = NextTarget();
  ASSERT_NE(story, nullptr);
  TapAt(Middle(story));
  engine::GameObject* card = NextTarget();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->name(), "Chapter Card");
  TapAt(Middle(card));
  engine::GameObject* level = NextTarget();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->name(), "Level");
  // Kept so that the tap in the corner can be shown to finish no step. That tap gets a full second
  // to take effect before the checks, so a delayed reaction would be noticed.
  const int done = Running()->StepsDone();
  TapAt({20, 20});
  rt.RunSeconds(1);
  EXPECT_EQ(Running()->StepsDone(), done);
  EXPECT_FALSE(Find("Menu Canvas/Missions")->activeInHierarchy());
  TapAt(Middle(level));
  rt.RunSeconds(1);
  EXPECT_TRUE(Find("Menu Canvas/Missions")->activeInHierarchy()) << "the lifted level opens its missions";
  // Opening the missions finishes the level's step, and the hand moves on to a control in the new
  // screen.
  EXPECT_EQ(NextTarget()->name(), "Play");
}

}  // namespace
