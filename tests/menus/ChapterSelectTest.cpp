// The chapter and level select on the menu scene, through the event system: locks and prices,
// buying once, the reused level pages, the mission pop-up and the fight it starts, stars after a win,
// press-and-hold, and chapter files that cannot be read.
#include "MenuFixture.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "content/Ingame.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/LevelController.h"
#include "match/MissionController.h"
#include "menus/AsyncLoad.h"
#include "menus/ChapterItem.h"
#include "menus/HiddenStuffs.h"
#include "menus/LevelItem.h"
#include "menus/SelectChapterGridItemEvent.h"
#include "menus/SelectLevelGridItemEvent.h"
#include "menus/UIDotTab.h"
#include "menus/UIScreen.h"
#include "profile/PlayerPersistentData.h"

using brawlix::ChapterItem;
using brawlix::LevelItem;
using brawlix::MenuScreenName;
using brawlix::Mission3;
using brawlix::MissionController;
using P = brawlix::PlayerPersistentData;

namespace {

// The paths must match the object names in the menu scene. Find starts at a root object and gives
// null when a part is missing, and the helpers below use its result directly.
constexpr const char* kChapters = "Menu Canvas/Select Chapter/Panel/View";
constexpr const char* kLevels = "Menu Canvas/Select Level/Panel/View";
constexpr const char* kConfirm = "Menu Canvas/Confirm";

// Starts every test on the chapter select of an empty profile. The helpers look their objects up
// at each call and keep no pointers, so they still work after a test has loaded the menu scene
// again.
class ChapterSelect : public MenuWorld {
 protected:
  void SetUp() override {
    MenuWorld::SetUp();
    LoadMenu();
    Tap("Menu Canvas/Main/Story");
    // Positions are measured from the live layout, so the screen gets time to finish opening
    // before a test taps or compares anything.
    rt.RunSeconds(0.8);
  }
  static brawlix::SelectChapterGridItemEvent* Chapters() {
    return Find(kChapters)->GetComponent<brawlix::SelectChapterGridItemEvent>();
  }
  static brawlix::SelectLevelGridItemEvent* Levels() {
    return Find(kLevels)->GetComponent<brawlix::SelectLevelGridItemEvent>();
  }
  static ChapterItem* Card(int id) { return Chapters()->GetItemById<ChapterItem>(id); }
  // Reads the lock from what the card displays, not from the profile. Tests that buy something
  // therefore check both this and P::HasChapter.
  static bool Locked(ChapterItem* c) { return c->hider->isShowing(static_cast<int>(ChapterItem::HiddenIndex::Locker)); }
  // Taps wherever the card's middle lies at that moment, so a card on another page needs ShowPage
  // or a swipe first. Card 0 is in view when the screen opens.
  void TapCard(int id) { TapAt(Middle(Card(id)->gameObject())); }
  std::string ConfirmText() const {
    return Find(std::string(kConfirm) + "/Panel/Message")->GetComponent<engine::Text>()->text();
  }
  // ConfirmText reads the message without asking whether the pop-up is open, so this is the check
  // that it really came up.
  bool ConfirmOpen() const { return Screens()->GetScreen(MenuScreenName::ConfirmPopUp)->IsOpen(); }
  // Brings card id into view, as a swipe would.
  void ShowPage(int id) {
    // The cards lie one pageWidth apart and the whole row moves, so card 2 comes into view at x =
    // -2 * pageWidth. Setting the position skips the drag, and the frame after it lets the view
    // take the new place before a tap.
    Chapters()->HorizontalGrid()->SetAnchoredPosition({-Chapters()->pageWidth * static_cast<float>(id), 0});
    rt.Frame();
  }
  // The middle of go lies in the paged view at `view` and a tap there reaches it.
  static bool InView(engine::GameObject* go, const char* view) {
    engine::Vec2 m = Middle(go);
    // A button on a neighbouring page still has a valid rectangle, so its middle is first tested
    // against the view's own rectangle.
    if (!Find(view)->GetComponent<engine::RectTransform>()->GetWorldRect().Contains(m)) return false;
    engine::RaycastResult hit = engine::EventSystem::Raycast(m);
    // The ray may hit a child such as a label, so the search climbs from the hit object to its
    // parents. If something else covers go, the climb ends at the root without meeting it and the
    // result is false.
    for (engine::GameObject* g = hit.gameObject.Get(); g; g = g->Parent())
      if (g == go) return true;
    return false;
  }
  // Shown in the middle of the view, where a page puts its card.
  static bool Centred(engine::GameObject* go, const char* view) {
    const float mid = Find(view)->GetComponent<engine::RectTransform>()->GetWorldRect().center().x;
    // Only x is compared, since the pages move sideways. The tolerance of 4 allows for a small
    // remainder when the page settles.
    return std::fabs(Middle(go).x - mid) < 4;
  }
  // Expects the chapter select to be on top with card 0 in view. A failed ASSERT_EQ in here
  // returns from this helper only; the calling test records the failure and runs on.
  void OpenChapterOne() {
    TapCard(0);
    rt.RunSeconds(1);
    ASSERT_EQ(Top(), "Select Level");
  }
};

TEST_F(ChapterSelect, FreshProfileShowsChapterOneOpenAndTheOthersLockedAtTheirPrices) {
  ASSERT_EQ(Chapters()->GetPageNumber(), 3) << "the coming-soon card is no chapter";
  EXPECT_FALSE(Locked(Card(0)));
  // Three stars can be won on each level, so the 20 levels of chapter one read "0/60".
  EXPECT_EQ(Card(0)->textStar->text(), "0/" + std::to_string(Card(0)->info->levels.size() * 3));
  for (int id : {1, 2}) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(Locked(Card(id)));
    // The expected text comes from the card's own price, so the test holds for whatever price the
    // chapter file sets. The check for more than zero keeps a price that was never read from
    // passing as "0".
    EXPECT_EQ(Card(id)->textPrice->text(), std::to_string(Card(id)->Price()));
    EXPECT_GT(Card(id)->Price(), 0);
  }
}

TEST_F(ChapterSelect, UnlockingChapterTwoChargesOnceAndIsRefusedWhenShort) {
  const int price = Card(1)->Price();
  // One payment leaves exactly 300, so a second charge would show in the balance. The same 300
  // then has to be too little for chapter three in the second half of the test.
  P::SetGold(price + 300);
  ShowPage(1);
  TapCard(1);
  rt.RunSeconds(0.5);
  ASSERT_TRUE(ConfirmOpen());
  EXPECT_EQ(ConfirmText(), "You will lose " + std::to_string(price) + " Gold");
  // Two taps on accept while the pop-up closes: one payment.
  Tap(std::string(kConfirm) + "/Panel/Yes");
  Tap(std::string(kConfirm) + "/Panel/Yes");
  rt.RunSeconds(0.6);
  EXPECT_EQ(P::Gold(), 300);
  EXPECT_TRUE(P::HasChapter(1));
  EXPECT_FALSE(Locked(Card(1)));
  // Bought already: a stale accept charges nothing.
  Card(1)->Buy();
  EXPECT_EQ(P::Gold(), 300);

  ShowPage(2);
  TapCard(2);
  rt.RunSeconds(0.5);
  ASSERT_TRUE(ConfirmOpen());
  EXPECT_EQ(ConfirmText(),
            "It costs " + std::to_string(Card(2)->Price()) + " Gold.\nYou don't have enough Gold.\nGo to shop?");
  // This time Yes agrees to visit the shop and not to pay, so the gold and the lock must stay as
  // they were.
  Tap(std::string(kConfirm) + "/Panel/Yes");
  rt.RunSeconds(0.6);
  EXPECT_EQ(P::Gold(), 300);
  EXPECT_FALSE(P::HasChapter(2));
  EXPECT_TRUE(Locked(Card(2)));
  // Index 2 is the card's own place behind cards 0 and 1. A card put back at another index would
  // stand on the wrong page.
  EXPECT_EQ(Card(2)->transform()->GetSiblingIndex(), 2) << "the card went back into the grid";
}

// The boundary case: a balance equal to the price is enough, so the shortage message may appear
// only when the gold is below the price. Answering No then shows that asking alone takes nothing.
TEST_F(ChapterSelect, APriceEqualToTheBalanceAsksForConfirmation) {
  const int price = Card(1)->Price();
  P::SetGold(price);
  ShowPage(1);
  TapCard(1);
  rt.RunSeconds(0.5);
  EXPECT_EQ(ConfirmText(), "You will lose " + std::to_string(price) + " Gold");
  Tap(std::string(kConfirm) + "/Panel/No");
  rt.RunSeconds(0.6);
  EXPECT_EQ(P::Gold(), price);
  EXPECT_FALSE(P::HasChapter(1));
}

TEST_F(ChapterSelect, LevelPagesAreReusedAndAShortChapterHidesTheLeftovers) {
  // Builds a chapter in memory with a name and a number of default levels, so page counts can be
  // tried that no chapter file has to provide.
  auto chapter = [](int levels) {
    auto c = std::make_shared<brawlix::Chapter>();
    c->name = "Test";
    c->levels.resize(static_cast<size_t>(levels));
    return std::shared_ptr<const brawlix::Chapter>(c);
  };
  auto* grid = Levels();
  engine::Transform* pages = grid->HorizontalGrid()->transform();
  // The page count is levels / 18 rounded up, but at least one. 40 levels make 18 + 18 + 4, which
  // is three pages with four buttons on the last; 0 levels keep one page with no button on.
  struct Case {
    int levels, pages, lastPageButtons;
  };
  // The order matters. 40 levels come first and bring the grid to three pages, which every later
  // case must find again. 19 after 18 then needs a page that had just been switched off.
  for (Case c : {Case{40, 3, 4}, Case{18, 1, 18}, Case{19, 2, 1}, Case{5, 1, 5}, Case{0, 1, 0}}) {
    SCOPED_TRACE(c.levels);
    grid->SetLoadingChapter(chapter(c.levels));
    grid->LoadItems();
    EXPECT_EQ(grid->GetPageNumber(), c.pages);
    EXPECT_EQ(pages->childCount(), 3) << "pages are reused, never rebuilt";
    for (int p = 0; p < pages->childCount(); ++p) {
      engine::Transform* page = pages->GetChild(p);
      EXPECT_EQ(page->gameObject()->activeSelf(), p < c.pages) << "page " << p;
      // What a switched-off page still holds does not matter, so its buttons are not counted.
      if (p >= c.pages) continue;
      int active = 0;
      // activeSelf looks at the button's own switch. The level screen is never opened in this
      // test, so a check through the parents would depend on that screen and not on the grid.
      for (int k = 0; k < page->childCount(); ++k) active += page->GetChild(k)->gameObject()->activeSelf() ? 1 : 0;
      EXPECT_EQ(active, p == c.pages - 1 ? c.lastPageButtons : 18) << "page " << p;
    }
  }
}

TEST_F(ChapterSelect, LevelOnesPopUpShowsItsMissionsAndItsFightPlaysThem) {
  // Two stars are stored before the pop-up opens, which is why the loop below expects the first
  // two star fills on and the third off.
  P::SetLevelStar(0, 0, 2);
  // A fight chosen earlier (as the command line would): the pop-up must replace it.
  content::ChooseStoryLevel(1, 3);
  OpenChapterOne();
  TapAt(Middle(Levels()->Button(0)->gameObject()));
  rt.RunSeconds(0.6);
  ASSERT_TRUE(Screens()->GetScreen(MenuScreenName::MissionPopUp)->IsOpen());
  const brawlix::Chapter& chapter = *Card(0)->info;
  const brawlix::Level& level = chapter.levels[0];
  // The third mission takes its number from the chapter according to the level's type: a headshot
  // count, a time in seconds, or 0 for the other types. The same value is compared again with the
  // running fight.
  const int number = level.mission3Type == Mission3::Headshot              ? chapter.mission3headshotTime
                     : level.mission3Type == Mission3::CompleteLevelInTime ? chapter.mission3completedSecond
                                                                           : 0;
  EXPECT_EQ(Find("Menu Canvas/Missions/Panel/Title")->GetComponentInChildren<engine::Text>()->text(),
            chapter.name + " - Level 1");
  const std::string rows = "Menu Canvas/Missions/Panel/Missions/Mission ";
  // The texts are put together with MissionController's own strings and FillNumber. The comparison
  // therefore tests which mission and number the pop-up picked, not the wording.
  const std::string expected[3] = {
      "Kill all enemies", MissionController::FillNumber(MissionController::HaveHealthLeft, chapter.mission2healthLeft),
      MissionController::FillNumber(MissionController::Mission3String[static_cast<size_t>(level.mission3Type)],
                                    number)};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Find(rows + std::to_string(i) + "/Text")->GetComponent<engine::Text>()->text(), expected[i]) << i;
    EXPECT_EQ(Find(rows + std::to_string(i) + "/Star/Fill")->activeSelf(), i < 2) << "the best rating, star " << i;
  }

  // The counter is read just before Play, so the later check for plays + 1 catches a start that is
  // counted twice or not at all.
  const int plays = P::PlayCountSinceLastRateUs();
  Tap("Menu Canvas/Missions/Panel/Play");
  // RunUntilScene waits for a load that completes after this call, so a scene that was already
  // active cannot satisfy it.
  ASSERT_TRUE(RunUntilScene("Ingame", 5));
  rt.RunSeconds(0.5);
  EXPECT_EQ(brawlix::LevelController::currentMode, brawlix::GameMode::Story);
  ASSERT_NE(brawlix::LevelController::Instance(), nullptr);
  EXPECT_EQ(P::PlayCountSinceLastRateUs(), plays + 1) << "one play";
  auto* missions = MissionController::Instance();
  ASSERT_NE(missions, nullptr);
  // Levels are counted from zero here, while the pop-up's title counts from one: "Level 1" is
  // index 0.
  EXPECT_EQ(missions->LevelId(), 0);
  EXPECT_EQ(missions->ChapterId(), chapter.id);
  EXPECT_EQ(missions->mission2Number, chapter.mission2healthLeft);
  EXPECT_EQ(missions->mission3type, level.mission3Type);
  EXPECT_EQ(missions->mission3Number, number);
  ASSERT_NE(brawlix::LevelController::chapter, nullptr);
  EXPECT_EQ(brawlix::LevelController::chapter->id, chapter.id);
  // Compares addresses, not contents: the level must point into the levels of the chapter the
  // controller holds. An equal copy would fail, and so would the level 3 chosen at the start.
  EXPECT_EQ(brawlix::LevelController::level.get(), &brawlix::LevelController::chapter->levels[0]) << "not level 3";
}

TEST_F(ChapterSelect, SwipesAndArrowsReachEveryChapterAndTheComingSoonCard) {
  const std::string panel = "Menu Canvas/Select Chapter/Panel";
  // A quick swipe to the left shows the next card, and one to the right the first again.
  EXPECT_TRUE(Centred(Card(0)->gameObject(), kChapters));
  // Ten steps of 40 pixels, one a frame, move the finger 400 pixels to the left. The second that
  // follows gives the page time to settle before Centred measures it.
  Drag(Middle(Card(0)->gameObject()), {-40, 0}, 10);
  rt.RunSeconds(1);
  EXPECT_TRUE(Centred(Card(1)->gameObject(), kChapters));
  Drag(Middle(Card(1)->gameObject()), {40, 0}, 10);
  rt.RunSeconds(1);
  ASSERT_TRUE(Centred(Card(0)->gameObject(), kChapters));

  for (const char* control : {"/Dots", "/Previous Page", "/Next Page"})
    ASSERT_NE(Find(panel + control), nullptr) << "the chapter view has its arrows and dots";
  auto* dots = Find(panel + "/Dots")->GetComponent<brawlix::UIDotTab>();
  ASSERT_NE(dots, nullptr);
  // The coming-soon card has no dot of its own, so the count matches the three chapters although
  // the row holds a fourth card.
  EXPECT_EQ(dots->VisibleDots(), 3) << "one a chapter";
  // The one white dot, or -1 when there is not exactly one.
  auto whiteDot = [dots] {
    // Counting as well as searching matters: with two white dots the last one found would look
    // like a valid answer, so anything but a single one gives -1.
    int white = -1, count = 0;
    for (size_t i = 0; i < dots->dotList.size(); ++i)
      if (dots->dotList[i]->color() == engine::Color::White()) {
        white = static_cast<int>(i);
        ++count;
      }
    return count == 1 ? white : -1;
  };
  EXPECT_EQ(whiteDot(), 0);
  EXPECT_TRUE(Centred(Card(0)->gameObject(), kChapters));
  // Nothing lies before the first page, so its arrow is off. The same rule switches the other
  // arrow off on the last chapter.
  EXPECT_FALSE(Find(panel + "/Previous Page")->activeInHierarchy());
  ASSERT_TRUE(Find(panel + "/Next Page")->activeInHierarchy());

  // The swipe again, then the arrow.
  Drag(Middle(Card(0)->gameObject()), {-40, 0}, 10);
  rt.RunSeconds(1);
  EXPECT_TRUE(Centred(Card(1)->gameObject(), kChapters));
  EXPECT_EQ(whiteDot(), 1);
  Tap(panel + "/Next Page");
  rt.RunSeconds(1);
  EXPECT_TRUE(Centred(Card(2)->gameObject(), kChapters));
  EXPECT_FALSE(Find(panel + "/Next Page")->activeInHierarchy()) << "no chapter after the last";
  EXPECT_TRUE(Find(panel + "/Previous Page")->activeInHierarchy());
  EXPECT_EQ(whiteDot(), 2);

  // One more swipe shows the card of the chapters to come, and the tap on the last chapter still
  // reaches it there.
  Drag(Middle(Card(2)->gameObject()), {-40, 0}, 10);
  rt.RunSeconds(1);
  // Only a swipe leads here, because the next arrow is already off on card 2. The previous arrow
  // must then go back by one card, to the last chapter.
  EXPECT_TRUE(Centred(Find(std::string(kChapters) + "/Pages/Coming Soon"), kChapters));
  Tap(panel + "/Previous Page");
  rt.RunSeconds(1);
  EXPECT_TRUE(Centred(Card(2)->gameObject(), kChapters));
  TapCard(2);
  rt.RunSeconds(0.5);
  EXPECT_TRUE(ConfirmOpen()) << "the locked chapter offers itself for gold";
}

TEST_F(ChapterSelect, TheLevelGridPagesAndOpensOnThePageOfTheNewestOpenLevel) {
  const std::string panel = "Menu Canvas/Select Level/Panel";
  OpenChapterOne();
  // The first page holds buttons 0 to 17 and the second holds 18 and 19. The checks below use
  // button 18 to tell the pages apart.
  ASSERT_EQ(Levels()->GetPageNumber(), 2) << "20 levels, 18 a page";
  EXPECT_TRUE(InView(Levels()->Button(0)->gameObject(), kLevels));
  EXPECT_FALSE(InView(Levels()->Button(18)->gameObject(), kLevels));
  // A swipe to the left shows levels 19 and 20, one to the right the first page again.
  Drag(Middle(Levels()->Button(7)->gameObject()), {-40, 0}, 10);
  rt.RunSeconds(1);
  EXPECT_TRUE(InView(Levels()->Button(18)->gameObject(), kLevels));
  Drag(Middle(Levels()->Button(18)->gameObject()), {40, 0}, 10);
  rt.RunSeconds(1);
  ASSERT_TRUE(InView(Levels()->Button(0)->gameObject(), kLevels));

  for (const char* control : {"/Dots", "/Previous Page", "/Next Page"})
    ASSERT_NE(Find(panel + control), nullptr) << "the level grid has its arrows and dots";
  EXPECT_EQ(Find(panel + "/Dots")->GetComponent<brawlix::UIDotTab>()->VisibleDots(), 2);
  EXPECT_FALSE(Find(panel + "/Previous Page")->activeInHierarchy());

  Tap(panel + "/Next Page");
  rt.RunSeconds(1);
  EXPECT_TRUE(InView(Levels()->Button(19)->gameObject(), kLevels)) << "level 20 on the second page";
  EXPECT_FALSE(InView(Levels()->Button(0)->gameObject(), kLevels));
  EXPECT_FALSE(Find(panel + "/Next Page")->activeInHierarchy());
  Drag(Middle(Levels()->Button(18)->gameObject()), {40, 0}, 10);
  rt.RunSeconds(1);
  EXPECT_TRUE(InView(Levels()->Button(0)->gameObject(), kLevels)) << "a swipe to the right goes back";

  // The price on a locked button and in the shortage message.
  auto price = [](LevelItem* b) {
    return b->transform()->Find("Hider/Locker/Price")->gameObject()->GetComponent<engine::Text>()->text();
  };
  EXPECT_EQ(price(Levels()->Button(1)), "500");
  // 100 gold is below the 500 asked, so the tap must lead to the shortage message instead of the
  // purchase question.
  P::SetGold(100);
  TapAt(Middle(Levels()->Button(1)->gameObject()));
  rt.RunSeconds(0.5);
  ASSERT_TRUE(ConfirmOpen());
  EXPECT_EQ(ConfirmText(), "It costs 500 Gold.\nYou don't have enough Gold.\nGo to shop?");
  Tap(std::string(kConfirm) + "/Panel/No");
  rt.RunSeconds(0.6);

  // Level 19 open (a skip): the grid opens on its page.
  P::GetLevel(0, 18);
  // The level select is left and opened again, so that its page is chosen with level 19 open.
  // Index 18 divided by 18 a page gives page 1, the second one.
  Tap("Menu Canvas/Select Level/Back");
  rt.RunSeconds(1.5);
  Tap("Menu Canvas/Main/Story");
  rt.RunSeconds(0.8);
  OpenChapterOne();
  EXPECT_TRUE(InView(Levels()->Button(18)->gameObject(), kLevels));
  EXPECT_TRUE(Find(panel + "/Previous Page")->activeInHierarchy());
}

TEST_F(ChapterSelect, ALockedLevelSellsForFiveHundredAndAWonLevelShowsItsStars) {
  OpenChapterOne();
  P::SetGold(600);
  // The pointer is kept across the purchase: the same button has to change its display in place,
  // without the grid being loaded again by the test.
  LevelItem* second = Levels()->Button(1);
  ASSERT_FALSE(P::HasLevel(0, 1));
  TapAt(Middle(second->gameObject()));
  rt.RunSeconds(0.5);
  EXPECT_EQ(ConfirmText(), "You will lose 500 Gold");
  Tap(std::string(kConfirm) + "/Panel/Yes");
  rt.RunSeconds(0.6);
  // 600 - 500 = 100, one payment.
  EXPECT_EQ(P::Gold(), 100);
  EXPECT_TRUE(P::HasLevel(0, 1));
  // The level's text must take the place of the locker, so both are checked; showing the text
  // above a locker that stays would fail.
  EXPECT_TRUE(second->hider->isShowing(static_cast<int>(LevelItem::HiddenIndex::Text)));
  EXPECT_FALSE(second->hider->isShowing(static_cast<int>(LevelItem::HiddenIndex::Locker)));

  // A win stores the stars; the menu built on the return shows them on the button.
  P::SetLevelStar(0, 0, 2);
  // Loads the menu scene anew and asks for chapter 0, level 0. The objects of the old scene go
  // with it, so the button is looked up again afterwards and the pointer above is not used any
  // more.
  brawlix::AsyncLoad::Instance()->LoadMenuToLevel(0, 0);
  ASSERT_TRUE(RunUntilScene("Menu"));
  rt.RunSeconds(1.5);
  LevelItem* first = Levels()->Button(0);
  EXPECT_EQ(first->Star(), 2);
  EXPECT_TRUE(first->starList[0]->activeSelf());
  EXPECT_TRUE(first->starList[1]->activeSelf());
  EXPECT_FALSE(first->starList[2]->activeSelf());
}

TEST_F(ChapterSelect, AShortPressOpensAtOnceAndAHoldLiftsTheCardFirst) {
  struct Case {
    double hold;
    bool lifts;
  };
  // The two times lie on either side of the point where a press becomes a hold. Both must end on
  // the level screen; only the longer one lifts the card on the way.
  for (Case c : {Case{0.1, false}, Case{0.3, true}}) {
    SCOPED_TRACE(c.hold);
    // The point is taken before the press, since a lifted card may move. Pressing and releasing at
    // the same place keeps this from becoming a drag.
    engine::Vec2 at = Middle(Card(0)->gameObject());
    engine::EventSystem::current()->InjectPointerDown(0, at);
    rt.RunSeconds(c.hold);
    EXPECT_EQ(Chapters()->Lifted(), c.lifts);
    engine::EventSystem::current()->InjectPointerUp(0, at);
    rt.Frame();
    rt.RunSeconds(1);
    EXPECT_EQ(Top(), "Select Level");
    EXPECT_FALSE(Chapters()->Lifted());
    EXPECT_EQ(Card(0)->transform()->parent(), Chapters()->HorizontalGrid()->transform()) << "back in the grid";
    // Goes back to the chapter select so that the next case starts from the same screen, with the
    // card in its grid.
    Tap("Menu Canvas/Select Level/Back");
    rt.RunSeconds(1);
    ASSERT_EQ(Top(), "Select Chapter");
    EXPECT_EQ(Find("Menu Canvas/Screen Mask/Temp Bg"), nullptr) << "the zoom's copy goes with the level screen";
  }
}

// Runs the menu on a temporary copy of the assets with two chapter files damaged, so the real
// files stay as they are for the other tests.
class BrokenChapterFiles : public MenuWorld {
 protected:
  void SetUp() override {
    MenuWorld::SetUp();
    namespace fs = std::filesystem;
    dir = fs::temp_directory_path() /
          ("brawlix-chapters-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    // The folder name can repeat between runs, so a leftover folder is cleared before the copy.
    fs::remove_all(dir);
    fs::copy(BRAWLIX_SOURCE_DIR "/assets", dir, fs::copy_options::recursive);
    // Valid JSON whose price has the wrong type, so reading fails at a field and not at the
    // syntax. The temporary stream closes at the end of the statement, which puts the text on disk
    // before the menu loads.
    std::ofstream(dir / "Resources/Chapter/Chapter 2.json") << R"({"id": 1, "name": "Broken", "price": "a lot"})";
    fs::remove(dir / "Resources/Chapter/Chapter 3.json");
    // Must follow MenuWorld::SetUp, which points the assets at the source folder, and come before
    // LoadMenu, which reads the chapters.
    engine::Resources::SetAssetsRoot(dir.string());
  }
  void TearDown() override {
    std::filesystem::remove_all(dir);
    MenuWorld::TearDown();
  }
  std::filesystem::path dir;
};

TEST_F(BrokenChapterFiles, ShowAsUnavailableWithTheFileAndFieldLogged) {
  // Has to exist before the menu loads, because the messages are written while the chapter files
  // are read.
  engine::LogCapture log;
  LoadMenu();
  auto& chapters = brawlix::SelectChapterGridItemEvent::chapters;
  EXPECT_NE(chapters[0], nullptr);
  // A chapter that cannot be read leaves a null in its own slot, so the other chapters keep their
  // index.
  EXPECT_EQ(chapters[1], nullptr);
  EXPECT_EQ(chapters[2], nullptr);
  EXPECT_TRUE(log.Contains("Chapter 2.json"));
  EXPECT_TRUE(log.Contains("price"));
  EXPECT_TRUE(log.Contains("Chapter 3"));
  Tap("Menu Canvas/Main/Story");
  rt.RunSeconds(0.8);
  auto* grid = Find(kChapters)->GetComponent<brawlix::SelectChapterGridItemEvent>();
  // The card exists although its chapter is null, so anything that uses a card's chapter data has
  // to allow for that.
  ChapterItem* broken = grid->GetItemById<ChapterItem>(1);
  ASSERT_NE(broken, nullptr);
  EXPECT_TRUE(broken->unavailable);
  EXPECT_EQ(broken->textName->text(), "Unavailable");
  // A tap on it neither opens nor sells anything.
  P::SetGold(100000);
  // The broken card is page 1, one pageWidth to the left. With 100000 gold in the profile, a lack
  // of money cannot be the reason why nothing is sold.
  grid->HorizontalGrid()->SetAnchoredPosition({-grid->pageWidth, 0});
  rt.Frame();
  TapAt(Middle(broken->gameObject()));
  rt.RunSeconds(0.6);
  EXPECT_EQ(Top(), "Select Chapter");
  EXPECT_FALSE(Screens()->GetScreen(MenuScreenName::ConfirmPopUp)->IsOpen());
  EXPECT_EQ(P::Gold(), 100000);
}

}  // namespace
