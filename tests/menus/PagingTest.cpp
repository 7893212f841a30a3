// Pointer holders and paged grids through the real event system: what counts as a tap, the
// swipe thresholds, arrows and dots, and receivers that leave the bus.
#include "MenuFixture.h"

#include <string>
#include <vector>

#include "content/AudioRig.h"
#include "content/UiNodes.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "foundation/AudioController.h"
#include "foundation/EventDispatcher.h"
#include "menus/AnimatedButton.h"
#include "menus/UIArrow.h"
#include "menus/UIDotTab.h"
#include "menus/WipeListGridItemEvent.h"

using brawlix::HorizontalDirection;
using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;

namespace {

// Page width in pixels, shared by the view, the cells and the page positions, so page n is in view
// when the strip stands at x = -400n. The tests build a strip of such pages, drive it with
// injected pointers, arrow taps or direct page changes, let it settle, then compare its x, its
// page index and the swipe sound's count. Page changes reach the arrows and dots over the event
// bus.
constexpr float kPage = 400;

// A paged grid over `pages` pages of one cell each, recording its taps.
class TestGrid : public brawlix::WipeListGridItemEvent {
 public:
  std::vector<std::string> taps;
  // Runs when the holder accepts a press and release as a tap, so an empty list means the gesture
  // was turned down.
  bool ClickAction(engine::PointerEventData*, GameObject* clicked) override {
    taps.push_back(clicked->name());
    return true;
  }
  // Build places the pages by hand, so there is nothing to load.
  void LoadItems() override {}
  // The id is a page index. Anything outside 0 to childCount - 1 gives null instead of a child
  // that does not exist.
  GameObject* GetItemObjectById(int id) override {
    return id >= 0 && id < horizontalGrid->transform()->childCount()
               ? horizontalGrid->transform()->GetChild(id)->gameObject()
               : nullptr;
  }
  // Items press and release the holder's default way.
  void UpAction(GameObject* item) override { EventHolder::Up(item); }
  void DownAction(GameObject* item) override { EventHolder::Down(item); }
  // Counted from the live children, so destroying the only page brings it to 0 without further
  // bookkeeping. The empty-grid test depends on this.
  int GetPageNumber() override { return horizontalGrid->transform()->childCount(); }
};

// Build must run first in each test, since the pointers below are null until then. Inside it the
// grid comes before the arrows and dots, which copy its event id and keep a pointer to it.
class Paging : public MenuWorld {
 protected:
  void Build(int pages) {
    engine::EventSystem::Ensure();
    auto* services = GameObject::Create("Services");
    services->AddComponent<brawlix::EventDispatcher>();
    content::BuildAudioController(services->transform());
    engine::Canvas* canvas = engine::Canvas::Create("Canvas");
    engine::BuildScope scope;
    RectTransform* view =
        content::Node("View", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kPage, 500});
    view->gameObject()->AddComponent<engine::Image>();
    view->gameObject()->SetTag("EventHolder");
    // Anchored and pivoted at the view's left edge, so x = 0 shows page 0 and moving the strip
    // left brings in the later pages.
    RectTransform* content = content::Node("Pages", view->transform(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0},
                                           {kPage * static_cast<float>(pages), 500});
    auto* layout = content->gameObject()->AddComponent<engine::GridLayoutGroup>();
    layout->cellSize = {kPage, 500};
    // The pages are placed at multiples of kPage by hand, the same spots a row of kPage-wide cells
    // gives.
    for (int i = 0; i < pages; ++i) {
      RectTransform* page = content::Node("Page " + std::to_string(i), content->transform(), {0, 0.5f}, {0, 0.5f},
                                          {0, 0.5f}, {kPage * static_cast<float>(i), 0}, {kPage, 500});
      page->gameObject()->AddComponent<engine::Image>();
      // Two items on the first page: a press on one and a release on the other is no tap.
      if (i == 0)
        for (const char* item : {"A", "B"})
          content::Node(item, page->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                        {item[0] == 'A' ? -100.0f : 100.0f, 0}, {150, 150})
              ->gameObject()
              ->AddComponent<engine::Image>();
    }
    grid = view->gameObject()->AddComponent<TestGrid>();
    grid->horizontalGrid = content;
    grid->horizontalGridProp = layout;
    // Has to be set before the loop below, where each arrow copies it as the event to listen for.
    grid->postEventID = brawlix::EventID::ChapterTabChanged;
    // Both limits are compared with the mean travel per drag event in pixels, not with the whole
    // distance of the swipe.
    grid->minValueToSwipe = 20;
    grid->maxValueToSwipe = 60;
    for (HorizontalDirection d : {HorizontalDirection::Left, HorizontalDirection::Right}) {
      // The view ends 200 from the centre and an arrow spans 260 to 340, so a tap on an arrow does
      // not land on the grid.
      RectTransform* a =
          content::Node(d == HorizontalDirection::Left ? "Left" : "Right", canvas->transform(), {0.5f, 0.5f},
                        {0.5f, 0.5f}, {0.5f, 0.5f}, {d == HorizontalDirection::Left ? -300.0f : 300.0f, 0}, {80, 80});
      auto* arrow = a->gameObject()->AddComponent<brawlix::UIArrow>();
      arrow->direction = d;
      arrow->registeredEvent = grid->postEventID;
      arrow->targetGridItemEvent = grid;
      // The picture is a child that is switched off when there is no page that way. The arrow
      // object itself stays active and keeps listening.
      arrow->targetDisplay =
          content::Node("Picture", a->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {})->gameObject();
      arrow->eventImg = a->gameObject()->AddComponent<engine::Image>();
      // The arrow's click is bound to its page change, as the screens author it.
      auto* button = a->gameObject()->AddComponent<brawlix::AnimatedButton>();
      // Captured by value, because the handler outlives this loop pass, and tested before use,
      // because a test destroys an arrow.
      engine::Ref<brawlix::UIArrow> ref(arrow);
      button->clickEvent += [ref] {
        if (ref) ref->ChangePage();
      };
      (d == HorizontalDirection::Left ? left : right) = arrow;
    }
    // Static, so the template is registered once although every test calls Build, and so the
    // address given to the dots stays valid after Build returns.
    static const engine::Template& dot = engine::Templates::Register("Test Dot", [](engine::Transform* parent) {
      return content::Node("Dot", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {20, 20})
          ->gameObject()
          ->AddComponent<engine::Image>()
          ->gameObject();
    });
    RectTransform* dotsRt =
        content::Node("Dots", canvas->transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 40}, {300, 30});
    dots = dotsRt->gameObject()->AddComponent<brawlix::UIDotTab>();
    dots->registeredEvent = grid->postEventID;
    dots->targetGridItemEvent = grid;
    dots->dotTemplate = &dot;
  }
  // Time for the snap to its page to finish. Positions read earlier could be halfway.
  void Settle() { rt.RunSeconds(1.5); }
  float GridX() const { return grid->horizontalGrid->anchoredPosition().x; }
  // A running total for the clip, so tests compare it before and after a swipe.
  int Swipes() const { return audio->PlayCount(brawlix::AudioController::Instance()->swipe->clip->name()); }
  Vec2 PageMiddle() { return Middle(grid->gameObject()); }

  TestGrid* grid = nullptr;
  brawlix::UIArrow* left = nullptr;
  brawlix::UIArrow* right = nullptr;
  brawlix::UIDotTab* dots = nullptr;
};

TEST_F(Paging, TapsDragsAndTheHoldersOwnBackground) {
  Build(3);
  grid->InstantToFirstPage();
  rt.Frame();
  // Measured once, on page 0 at rest. The cases reuse these points, which is why each one ends by
  // going back to the first page.
  Vec2 a = Middle(Find("Canvas/View/Pages/Page 0/A"));
  Vec2 b = Middle(Find("Canvas/View/Pages/Page 0/B"));
  GameObject* itemA = Find("Canvas/View/Pages/Page 0/A");
  struct Case {
    const char* name;
    std::vector<Vec2> path;  // press, moves, release
    bool ignoreDrag;
    std::vector<std::string> taps;
  };
  // The last case presses 200 above A's middle. A is 150 tall and reaches 75 up, the page reaches
  // 250, so the press is on the page but on neither item.
  const Case cases[] = {
      {"tap", {a, a}, false, {"A"}},
      {"press on A, release on B", {a, b}, false, {}},
      {"a drag ends on A", {a, a + Vec2{30, 0}, a + Vec2{60, 0}, a}, false, {}},
      {"a drag counts when told to", {a, a + Vec2{30, 0}, a + Vec2{60, 0}, a}, true, {"A"}},
      {"the holder's background", {a + Vec2{0, 200}, a + Vec2{0, 200}}, false, {}},
  };
  auto* es = engine::EventSystem::current();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    grid->taps.clear();
    grid->ignoreDragProtector = c.ignoreDrag;
    es->InjectPointerDown(0, c.path.front());
    rt.Frame();
    EXPECT_NEAR(itemA->transform()->localScale().x, c.path.front() == a ? 0.9f : 1.0f, 1e-5f) << "pressed item shrinks";
    // Leaves out the first and last points, which are the press and the release. A path of two
    // points therefore sends no move and starts no drag.
    for (size_t i = 1; i + 1 < c.path.size(); ++i) {
      es->InjectPointerMove(0, c.path[i]);
      rt.Frame();
    }
    es->InjectPointerUp(0, c.path.back());
    rt.Frame();
    EXPECT_EQ(grid->taps, c.taps);
    EXPECT_FLOAT_EQ(itemA->transform()->localScale().x, 1) << "released items are back at scale 1";
    // A drag flag left standing would carry over into the next case's tap.
    EXPECT_FALSE(grid->wasDragging);
    Settle();
    grid->InstantToFirstPage();
  }
}

TEST_F(Paging, SwipeThresholds) {
  Build(3);
  grid->InstantToFirstPage();
  rt.Frame();
  // Twenty equal moves a frame apart; the first one starts the drag, so the mean travel per
  // drag event is 19/20 of the step.
  struct Case {
    const char* name;
    float step;  // pixels per move; negative moves the finger left, towards the next page
    int startPage;
    int page;
    bool sound;
  };
  // Traced against the lower limit of 20: 21 x 19/20 = 19.95 falls short, 21.06 x 19/20 = 20.007
  // passes. A step of 90 gives 85.5, above the upper limit of 60, and still turns one page.
  const Case cases[] = {
      {"just below the threshold snaps back", -21, 0, 0, false},
      {"at the threshold moves one page", -21.06f, 0, 1, true},
      {"a fast swipe still moves one page", -90, 0, 1, true},
      {"back from the second page", 22, 1, 0, true},
      {"forward on the last page stays, with the sound", -22, 2, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Strip and index are both set, so the swipe starts from a page at rest: start page 2 stands
    // at x = -800.
    grid->horizontalGrid->SetAnchoredPosition({-kPage * static_cast<float>(c.startPage), 0});
    grid->SetCurrentPage(c.startPage);
    rt.Frame();
    int before = Swipes();
    Drag(PageMiddle(), {c.step, 0}, 20);
    EXPECT_EQ(grid->timeDelta, 20);
    Settle();
    EXPECT_EQ(grid->currentPage(), c.page);
    EXPECT_NEAR(GridX(), -kPage * static_cast<float>(c.page), 0.5f);
    // The sound follows the speed of the swipe, not the change of page: the last page stays put
    // and still plays it, while a snap back is silent.
    EXPECT_EQ(Swipes() - before, c.sound ? 1 : 0);
  }
  // A press and release with no drag move in between has no speed: it snaps back.
  grid->horizontalGrid->SetAnchoredPosition({-kPage * 0.3f, 0});
  grid->SetCurrentPage(0);
  engine::PointerEventData e;
  e.position = PageMiddle();
  grid->OnBeginDrag(e);
  grid->OnEndDrag(e);
  Settle();
  EXPECT_NEAR(GridX(), 0, 0.5f);
}

TEST_F(Paging, ArrowsOverFivePagesAndTheDots) {
  Build(5);
  // An arrow now moves by three pages, cut off at the ends.
  grid->pagePerScreen = 3;
  grid->InstantToFirstPage();
  rt.Frame();
  EXPECT_FALSE(left->targetDisplay->activeSelf());
  EXPECT_TRUE(right->targetDisplay->activeSelf());
  EXPECT_EQ(dots->VisibleDots(), 5);
  // From page 0 the first tap gives 3. The second would give 6 and stops at 4. The third finds the
  // arrow switched off and changes nothing.
  for (int want : {3, 4, 4}) {
    Tap("Canvas/Right");
    Settle();
    EXPECT_EQ(grid->currentPage(), want);
    EXPECT_NEAR(GridX(), -kPage * static_cast<float>(want), 0.5f);
  }
  EXPECT_FALSE(right->targetDisplay->activeSelf()) << "page 4 is the last";
  EXPECT_FALSE(right->eventImg->raycastTarget());
  EXPECT_TRUE(left->targetDisplay->activeSelf());
  EXPECT_EQ(dots->dotList[4]->color(), engine::Color::White());
  EXPECT_EQ(dots->dotList[0]->color(), dots->originalColor);
  // The same page twice keeps the colours.
  grid->SetCurrentPage(4);
  EXPECT_EQ(dots->dotList[4]->color(), engine::Color::White());
  EXPECT_EQ(dots->dotList[3]->color(), dots->originalColor);
  Tap("Canvas/Left");
  Settle();
  // Three back from page 4.
  EXPECT_EQ(grid->currentPage(), 1);
}

TEST_F(Paging, OneEmptyAndOneSinglePageGrid) {
  Build(1);
  grid->InstantToFirstPage();
  EXPECT_FALSE(left->targetDisplay->activeSelf());
  EXPECT_FALSE(right->targetDisplay->activeSelf());
  EXPECT_EQ(dots->VisibleDots(), 1);
  engine::Destroy(grid->horizontalGrid->transform()->GetChild(0)->gameObject());
  // The frame lets the destruction take effect, so the grid counts 0 pages when it posts again.
  rt.Frame();
  grid->InstantToFirstPage();  // posts page 0 of -1
  EXPECT_EQ(dots->VisibleDots(), 0);
  // With no dot left, index 0 would point at nothing; -1 stands for no active dot.
  EXPECT_EQ(dots->currentActiveIndex, -1);
}

TEST_F(Paging, DestroyedReceiversLeaveTheBus) {
  Build(2);
  auto* bus = brawlix::EventDispatcher::Instance();
  size_t before = bus->ListenerCount(grid->postEventID);
  EXPECT_EQ(before, 3u) << "two arrows and the dots";
  engine::Destroy(right->gameObject());
  engine::Destroy(dots->gameObject());
  rt.Frame();
  EXPECT_EQ(bus->ListenerCount(grid->postEventID), 1u);
  // A listener left behind by a destroyed arrow or dot row would be called here. The left arrow
  // shows because page 1 has a page before it.
  grid->SetCurrentPage(1);  // reaches only the live arrow
  EXPECT_TRUE(left->targetDisplay->activeSelf());
}

}  // namespace
