// The message box typing in real time, the star row, the rating prompt's timing and its prize.
#include "MenuFixture.h"

#include <string>
#include <vector>

#include "content/Ingame.h"
#include "engine/core/Template.h"
#include "engine/platform/Device.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "fighters/Player.h"
#include "match/IngameController.h"
#include "menus/AsyncLoad.h"
#include "menus/MessageBox.h"
#include "menus/PopUpEvent.h"
#include "menus/RateUsController.h"
#include "menus/StarVoteEvent.h"
#include "menus/UIConfigManager.h"
#include "menus/UIScreen.h"
#include "profile/PlayerPersistentData.h"

using brawlix::HorizontalDirection;
using brawlix::MessageShowingMode;
using brawlix::VerticalDirection;
using P = brawlix::PlayerPersistentData;

namespace {

// Drives a message box, a star row and the rating prompt through injected frames and reads back
// text, activity and counters. SetUp hand-builds a bare box, which the typing tests feed with
// Show, let run with Real and advance with NextAction. The star test builds its own row and leaves
// the box alone. The rating tests load the menu scene and work on the persistent play count, so
// they zero it before counting.
class Messages : public MenuWorld {
 protected:
  void SetUp() override {
    MenuWorld::SetUp();
    engine::Canvas* canvas = engine::Canvas::Create("Canvas");
    engine::BuildScope scope;
    auto* boxRt = engine::RectTransform::Create("Box", canvas->transform());
    box = boxRt->gameObject()->AddComponent<brawlix::MessageBox>();
    box->rect = boxRt;
    auto* textRt = engine::RectTransform::Create("Text", boxRt->transform());
    box->mainTxt = textRt->gameObject()->AddComponent<engine::Text>();
    // The text starts as "authored", so an expectation made right after Show passes only if Show
    // has replaced it.
    box->mainTxt->SetText("authored");
    boxRt->gameObject()->SetActive(false);
  }
  std::string Shown() const { return box->mainTxt->text(); }
  // Frames of real time: the game clock is stopped in these tests.
  void Real(double seconds) {
    // Each frame counts as 1/60 s, and t starts at 0, so Real(0.04) runs three frames: t = 0,
    // 0.017 and 0.033.
    for (double t = 0; t < seconds; t += 1.0 / 60) rt.Frame();
  }
  brawlix::MessageBox* box = nullptr;
};

TEST_F(Messages, TypesWordByWordWhileTheGameIsPausedAndCallsBackAfterTheLastTap) {
  // With the scale at 0, typing that waited on game time would stay at its first word.
  engine::Time::SetTimeScale(0);
  int called = 0;
  box->Show({"one two", "three four", "five six"}, {0.5f, 0.5f}, MessageShowingMode::Sequence,
            HorizontalDirection::Left, VerticalDirection::Down, [&] { ++called; });
  // The first word is there before any frame has run. Each word brings a trailing space, which the
  // later expectations include.
  EXPECT_EQ(Shown(), "one ");
  EXPECT_FALSE(box->isEnd);
  Real(0.04);
  EXPECT_EQ(Shown(), "one two ");
  Real(1);
  EXPECT_EQ(Shown(), "one two ") << "waits for a tap";
  // A tap with messages left returns false and starts the next one. Typing to the end of a message
  // does not move on by itself.
  EXPECT_FALSE(box->NextAction());
  Real(0.1);
  EXPECT_EQ(Shown(), "three four ");
  box->NextAction();
  Real(0.1);
  // The last message being fully typed sets isEnd but runs no callback. That takes one more tap,
  // which returns true, and then some frames.
  EXPECT_TRUE(box->isEnd);
  EXPECT_EQ(called, 0);
  EXPECT_TRUE(box->NextAction());
  Real(0.1);
  EXPECT_EQ(called, 1);
  EXPECT_EQ(box->transform()->localScale().x, 1) << "mirrored for a speaker on the left";
}

TEST_F(Messages, ANewShowStopsTheOldTypingAndItsCallback) {
  int first = 0, second = 0;
  box->Show({"a b c d e f"}, {0, 0}, MessageShowingMode::Sequence, HorizontalDirection::Right, VerticalDirection::Up,
            [&] { ++first; });
  // Three frames leave the six-word message half typed, so the second Show has a running routine
  // to stop.
  Real(0.04);
  box->Show({"x y"}, {0, 0}, MessageShowingMode::Sequence, HorizontalDirection::Right, VerticalDirection::Up,
            [&] { ++second; });
  // Long enough for a leftover routine to add its words to the text, or for the new message to
  // finish alone.
  Real(0.3);
  EXPECT_EQ(Shown(), "x y ") << "no words of the old message in between";
  box->NextAction();
  Real(0.1);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);

  // NoneSequence puts up the first message whole and runs the callback inside Show, with no frame
  // or tap: second goes from 1 to 2 here.
  box->Show({"at once", "never"}, {0, 0}, MessageShowingMode::NoneSequence, HorizontalDirection::Right,
            VerticalDirection::Up, [&] { ++second; });
  EXPECT_EQ(Shown(), "at once");
  EXPECT_EQ(second, 2);
}

TEST_F(Messages, StarRowLightsUpToTheChosenStarAndIgnoresOtherIndexes) {
  auto* row = engine::RectTransform::Create("Stars");
  auto* stars = row->gameObject()->AddComponent<brawlix::StarVoteEvent>();
  std::vector<engine::GameObject*> fills;
  for (int i = 0; i < 5; ++i) {
    auto* star = engine::RectTransform::Create("Star", row->transform());
    fills.push_back(engine::RectTransform::Create("Fill", star->transform())->gameObject());
  }
  // One digit per star, left to right: "11100" means stars 0 to 2 are lit.
  auto lit = [&] {
    std::string s;
    for (auto* f : fills) s += f->activeSelf() ? '1' : '0';
    return s;
  };
  struct Case {
    int from, to;
    const char* expect;
  };
  // Covers going down, going up, choosing the same star again and the lowest star. From 4 to 2,
  // fills 3 and 4 must go dark; from 0 to 2, fills 1 and 2 must light.
  for (Case c : {Case{4, 2, "11100"}, Case{0, 2, "11100"}, Case{2, 2, "11100"}, Case{4, 0, "10000"}}) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    // Fills and index are set together, so the row starts out agreeing with itself even if only
    // the difference is redrawn.
    for (int i = 0; i < 5; ++i) fills[static_cast<size_t>(i)]->SetActive(i <= c.from);
    stars->curVotedIndex = c.from;
    stars->SetStarsByIndex(c.to);
    EXPECT_EQ(lit(), c.expect);
    EXPECT_EQ(stars->curVotedIndex, c.to);
  }
  // The last case left star 0 chosen. One below the range, one past it and one far out must all
  // leave that state untouched.
  for (int bad : {-1, 5, 99}) {
    stars->SetStarsByIndex(bad);
    EXPECT_EQ(stars->curVotedIndex, 0) << bad;
    EXPECT_EQ(lit(), "10000");
  }
}

TEST_F(Messages, RatingPromptOnTheFourthCheckNeverAfterRatingAndItsPrizeOnce) {
  LoadMenu();
  auto* rate = brawlix::RateUsController::Instance();
  ASSERT_NE(rate, nullptr);
  brawlix::UIScreen* popUp = rate->rateUs.Get();
  ASSERT_NE(popUp, nullptr);
  P::SetPlayCountSinceLastRateUs(0);
  // Checks 1 to 3 only count. The fourth opens the prompt and puts the count back to 0.
  for (int i = 1; i <= 4; ++i) {
    rate->CheckShow(false);
    rt.RunSeconds(0.5);
    EXPECT_EQ(popUp->IsOpen(), i == 4) << "check " << i;
  }
  EXPECT_EQ(P::PlayCountSinceLastRateUs(), 0);
  // Not over an interstitial.
  for (int i = 0; i < 4; ++i) rate->CheckShow(true);
  // Under an interstitial the fourth check still counts but does not reset, so 4 remains where the
  // loop above ended at 0.
  EXPECT_EQ(P::PlayCountSinceLastRateUs(), 4);

  brawlix::UIConfigManager::RateUsPrized = true;
  const int gold = P::Gold();
  engine::Device::ClearHistory();
  rate->Rate();
  rate->Rate();
  // The flag is static and would outlast this test. It is put back before the next ASSERT, which
  // could leave the test early.
  brawlix::UIConfigManager::RateUsPrized = false;
  // Two calls pay 500 once, yet both open the store, hence two entries in the history.
  EXPECT_EQ(P::Gold(), gold + 500);
  ASSERT_EQ(engine::Device::History().size(), 2u);
  EXPECT_EQ(engine::Device::History()[0].url, brawlix::RateUsController::StoreUrl());
  EXPECT_FALSE(brawlix::RateUsController::StoreUrl().empty());

  // The prompt is closed first, otherwise IsOpen could not tell a new opening from the old one.
  // Eight checks are twice what opened it before.
  brawlix::PopUpEvent::Instance()->OnExitClick(popUp);
  rt.RunSeconds(0.5);
  for (int i = 0; i < 8; ++i) rate->CheckShow(false);
  rt.RunSeconds(0.5);
  EXPECT_FALSE(popUp->IsOpen()) << "never after rating";
}

}  // namespace

namespace {

// Each fight counts once, from the menu or a replay, however many end screens ask for the rating.
TEST_F(Messages, TheEndOfTheFourthFightAsksForARatingEachFightCountedOnce) {
  LoadMenu();
  P::SetPlayCountSinceLastRateUs(0);
  content::ChooseStoryLevel(1, 1);
  brawlix::AsyncLoad::Instance()->LoadStoryMode(0, 0);
  for (int play = 1; play <= 4; ++play) {
    // The first play comes from the menu and the other three are replays, so both ways into a
    // fight are counted.
    if (play > 1) brawlix::AsyncLoad::Instance()->ReloadGameplay();
    ASSERT_TRUE(RunUntilScene("Ingame", 5)) << "play " << play;
    rt.RunSeconds(3.5);
    auto* ingame = brawlix::IngameController::Instance();
    ASSERT_NE(ingame, nullptr);
    ASSERT_NE(brawlix::Player::instance.Get(), nullptr);
    brawlix::Player::instance->TakeDamage(100000);
    rt.RunSeconds(2.6);
    ingame->GiveUpRevive();  // the lose screen
    rt.RunSeconds(3.5);
    // Fetched again in each play, because the scene has been loaded anew since the last one.
    auto* rate = brawlix::RateUsController::Instance();
    ASSERT_NE(rate, nullptr);
    ASSERT_TRUE(rate->rateUs);
    EXPECT_EQ(rate->rateUs->IsOpen(), play == 4) << "play " << play;
    // The count after each play reads 1, 2, 3, 0. A second count for the same fight would show
    // below as 2, 3, 4 or 1.
    EXPECT_EQ(P::PlayCountSinceLastRateUs(), play == 4 ? 0 : play);
    // Another end screen asking in the same fight counts nothing.
    ingame->ShowRateUsAfter(0);
    rt.RunSeconds(0.2);
    EXPECT_EQ(P::PlayCountSinceLastRateUs(), play == 4 ? 0 : play);
  }
}

}  // namespace
