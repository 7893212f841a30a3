// The menu scene's screen stack: pane and banner per screen, animations at a paused clock, back
// taps during a close, reopening during a close, the fighter rebuilt on a skin change.
#include "MenuFixture.h"

#include <cmath>

#include "fighters/BodyPart.h"

#include "engine/ui/Canvas.h"
#include "menus/BannerSwitch.h"
#include "menus/MenuScreenName.h"
#include "menus/PopUpEvent.h"
#include "menus/UIScreenEvent.h"
#include "profile/CurrencyPane.h"
#include "profile/PlayerPersistentData.h"

using brawlix::MenuScreenName;
using brawlix::UIScreen;
using brawlix::UIScreenEvent;

namespace {

// Opens and closes the menu's screens, mostly by calling the screen events directly and in one
// test by taps, then runs the clock and checks what is on and where it stands. SetUp loads the
// menu first and only then fetches the UIScreenEvent singleton, which the tests share through
// events. The checks read the scene's own state: depth and top of the screen stack, active
// objects, resting positions and scales. A check made right after a call sees its immediate
// effect, one made after RunSeconds sees the finished animation.
class ScreenStack : public MenuWorld {
 protected:
  void SetUp() override {
    MenuWorld::SetUp();
    LoadMenu();
    events = UIScreenEvent::Instance();
    ASSERT_NE(events, nullptr);
  }
  // A missing pane, or a pane without its rect, counts as hidden, so this gives false instead of
  // following a null pointer.
  bool PaneShown() const {
    auto* pane = brawlix::CurrencyPane::Instance();
    return pane && pane->paneRect && pane->paneRect->gameObject()->activeSelf();
  }
  // The main screen is fully on: areas at rest, middle buttons at full size.
  bool MainOn() const {
    // The length is compared squared, so 1e-4 lets an area rest up to 0.01 units from its place.
    for (auto* a : {events->topArea.Get(), events->leftArea.Get(), events->rightArea.Get(), events->belowArea.Get()})
      if (a->anchoredPosition().SqrMagnitude() > 1e-4f) return false;
    for (auto& b : events->middleButtons)
      if (std::fabs(b->localScale().x - 1) > 1e-4f) return false;
    return events->menuScreen->gameObject()->activeSelf();
  }
  UIScreenEvent* events = nullptr;
};

TEST_F(ScreenStack, PaneAndBannerFollowEveryScreenName) {
  struct Case {
    MenuScreenName name;
    bool pane, banner;
  };
  using N = MenuScreenName;
  const Case cases[] = {{N::Main, true, false},
                        {N::Shop, true, true},
                        {N::ConfirmPopUp, false, false},
                        {N::SelectChapter, true, true},
                        {N::SelectLevel, true, true},
                        {N::MissionPopUp, false, false},
                        {N::DailyReward, true, false},
                        {N::LuckyWheel, true, true},
                        {N::NotInMenu, false, false},
                        {N::NotInMenuButShowCurrency, true, false},
                        {N::NotInMenuButShowBannerAds, false, true},
                        {N::NotInMenuButShowBoth, true, true}};
  // A screen name added to the enum without a row in the table fails here.
  ASSERT_EQ(std::size(cases), static_cast<size_t>(brawlix::kMenuScreenNameCount));
  EXPECT_TRUE(PaneShown()) << "the main menu shows the pane";
  EXPECT_FALSE(brawlix::BannerSwitch::Shown()) << "and no banner";
  // One screen object plays the twelve names in turn. Its screenName is overwritten, so pane and
  // banner have to follow the name and not the object.
  UIScreen* shop = Screens()->GetScreen(N::Shop);
  for (const Case& c : cases) {
    shop->screenName = c.name;
    // No frame runs between the open, the checks and the exit, so pane and banner must switch
    // inside the calls themselves, not at the end of an animation.
    events->OnOpenClick(shop);
    EXPECT_EQ(PaneShown(), c.pane) << brawlix::MenuScreenNameText(c.name);
    EXPECT_EQ(brawlix::BannerSwitch::Shown(), c.banner) << brawlix::MenuScreenNameText(c.name);
    events->OnExitClick(shop);
    EXPECT_TRUE(PaneShown()) << "back on the main menu after " << brawlix::MenuScreenNameText(c.name);
    EXPECT_FALSE(brawlix::BannerSwitch::Shown());
  }
  shop->screenName = N::Shop;
}

TEST_F(ScreenStack, EveryScreenAnimationCompletesWhileTheGameIsPaused) {
  // At time scale 0 scaled time stands still, so an animation driven by it would never leave its
  // start.
  engine::Time::SetTimeScale(0);
  // The numbers are cast to screen names, so reordering the enum changes which screens this loop
  // covers.
  for (int i = 1; i <= 7; ++i) {
    UIScreen* s = Screens()->GetScreen(static_cast<MenuScreenName>(i));
    SCOPED_TRACE(s->gameObject()->name());
    if (s->isPopUp)
      brawlix::PopUpEvent::Instance()->OnOpenClick(s);
    else
      events->OnOpenClick(s);
    long long frames = engine::Time::frameCount();
    rt.RunSeconds(2);
    // Proves that the paused clock did not stop the frames: two seconds must bring at least 119 of
    // them, or the checks below would say nothing about the animations.
    ASSERT_GE(engine::Time::frameCount() - frames, 119);
    EXPECT_TRUE(s->gameObject()->activeSelf());
    if (s->isPopUp) {
      EXPECT_FLOAT_EQ(s->transform()->localScale().x, 1);
    }
    for (auto& w : s->wipedList) EXPECT_LT(w->anchoredPosition().SqrMagnitude(), 1e-4f);
    for (auto& p : s->poppedList) EXPECT_FLOAT_EQ(p->localScale().x, 1);
    if (!s->isPopUp) {
      // Compared exactly: the slide has to end on outPos itself, not just near it. Pop-ups are
      // left out of this check.
      EXPECT_EQ(events->rightArea->anchoredPosition().x, events->outPos) << "the main menu slid out";
    }
    if (s->isPopUp)
      brawlix::PopUpEvent::Instance()->OnExitClick(s);
    else
      events->OnExitClick(s);
    rt.RunSeconds(2);
    EXPECT_FALSE(s->gameObject()->activeSelf()) << "closed";
    EXPECT_TRUE(MainOn()) << "the main menu is back";
  }
  // Depth 1 is the main screen alone, so the seven open and close pairs left nothing on the stack.
  EXPECT_EQ(Screens()->screenDepth(), 1);
}

TEST_F(ScreenStack, ASecondBackTapDuringTheCloseLeavesTheMainMenu) {
  Tap("Menu Canvas/Main/Right/Shop");
  rt.RunSeconds(1);
  ASSERT_EQ(Top(), "Shop");
  UIScreen* shop = Screens()->GetScreen(MenuScreenName::Shop);
  int closed = 0;
  shop->closedEvent += [&closed] { ++closed; };
  // Measured once, before the close begins, so both taps hit the same point even though the shop
  // moves away in between.
  engine::Vec2 back = Middle(Find("Menu Canvas/Shop/Back"));
  TapAt(back);
  TapAt(back);  // the shop is still sliding away
  rt.RunSeconds(1);
  EXPECT_EQ(Screens()->screenDepth(), 1);
  EXPECT_EQ(Top(), "Main");
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(MainOn());
  // Closing with nothing above the main screen keeps the main screen.
  EXPECT_FALSE(events->SceneOff(shop));
  EXPECT_EQ(Screens()->screenDepth(), 1);
}

TEST_F(ScreenStack, OpeningAgainDuringTheCloseKeepsTheScreenOpen) {
  UIScreen* shop = Screens()->GetScreen(MenuScreenName::Shop);
  events->OnOpenClick(shop);
  rt.RunSeconds(1);
  events->OnExitClick(shop);
  // Short enough that the close is still under way when the shop is opened again. The 1.5 seconds
  // after that outlast the close, so a leftover of it would show.
  rt.RunSeconds(0.1);
  events->OnOpenClick(shop);
  rt.RunSeconds(1.5);
  EXPECT_TRUE(shop->gameObject()->activeSelf()) << "the old close must not switch it off";
  EXPECT_EQ(Top(), "Shop");
  EXPECT_LT(shop->wipedList[0]->anchoredPosition().SqrMagnitude(), 1e-4f);
}

TEST_F(ScreenStack, OnlyAScreenOnTopCloses) {
  UIScreen* chapters = Screens()->GetScreen(MenuScreenName::SelectChapter);
  UIScreen* shop = Screens()->GetScreen(MenuScreenName::Shop);
  events->OnOpenClick(chapters);
  // The stack is now main screen, chapters, shop. SceneOff on the chapters must refuse and leave
  // the shop on top.
  events->ScreenOn(shop);
  EXPECT_FALSE(events->SceneOff(chapters)) << "the shop is on top";
  EXPECT_EQ(Top(), "Shop");
  events->OnExitClickCarefully(shop);
  rt.RunSeconds(1);
  EXPECT_EQ(Top(), "Select Chapter") << "back onto the chapter screen";
  EXPECT_EQ(events->rightArea->anchoredPosition().x, events->outPos) << "the main menu stays off";
}

TEST_F(ScreenStack, ASkinChangeRebuildsTheFighterAndArmsItAgain) {
  brawlix::Player* first = brawlix::Player::instance.Get();
  ASSERT_NE(first, nullptr);
  brawlix::PlayerPersistentData::SetUsedItem(brawlix::LoadingItem::Weapon, 4);
  // Only the weapon differs from what the menu last showed, so the fighter object has to stay and
  // just its weapon id changes.
  events->MenuOn(nullptr);
  rt.Frame();
  EXPECT_EQ(brawlix::Player::instance.Get(), first) << "same skin: same fighter";
  EXPECT_EQ(events->curWeaponId, 4);
  brawlix::PlayerPersistentData::SetUsedItem(brawlix::LoadingItem::Skin, 2);
  events->MenuOn(nullptr);
  rt.Frame();
  brawlix::Player* second = brawlix::Player::instance.Get();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(events->curSkinId, 2);
  EXPECT_EQ(events->curWeaponId, 4) << "armed again though the weapon did not change";
  EXPECT_NE(second->GetHand(brawlix::Hand::Right)->weaponAttached.Get(), nullptr);
  // Weapon 0 is the empty hand: creating it takes the attached weapon away and puts nothing in its
  // place.
  events->CreateWeapon(0);
  EXPECT_EQ(second->GetHand(brawlix::Hand::Right)->weaponAttached.Get(), nullptr);
}

}  // namespace
