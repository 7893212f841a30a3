/*
 * Presses, moves and releases are injected into the event system, and the tests check which
 * objects' handlers run, in what order and with what data. The handler components put on the boxes
 * append "<object>:<event>" entries to one global log, which a test compares whole, per object or
 * entry by entry. With the fixture, the injected calls run the handlers before they return, so the
 * log can be read without a frame; the queue test goes through Input and the frame loop instead.
 * The log outlives a test, so it has to be emptied before a test and between the phases of one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/render/Input.h"
#include "engine/render/InputSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectMask2D.h"

using namespace engine;
using uitest::UiFixture;

namespace {

// Entries stand in call order across objects, so a single list can prove that one object's event
// came before another's.
std::vector<std::string> g_log;

// Logs "<object>:<event>" for every pointer event it gets, and what the event carried.
class Recorder : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
 public:
  // A raw pointer, good only while the object it names lives. Like the two positions below it is
  // overwritten by each event, the closing exit of a tap included.
  GameObject* lastUnder = nullptr;
  Vec2 lastPress, lastPos;
  // The common end of the eight handlers, so the log and the fields below it cannot disagree about
  // which event came last.
  void Log(const char* what, PointerEventData& e) {
    g_log.push_back(name() + ":" + what);
    lastUnder = e.pointerCurrentRaycast.gameObject.Get();
    lastPress = e.pressPosition;
    lastPos = e.position;
  }
  void OnPointerEnter(PointerEventData& e) override { Log("enter", e); }
  void OnPointerExit(PointerEventData& e) override { Log("exit", e); }
  void OnPointerDown(PointerEventData& e) override { Log("down", e); }
  void OnPointerUp(PointerEventData& e) override { Log("up", e); }
  void OnPointerClick(PointerEventData& e) override { Log("click", e); }
  void OnBeginDrag(PointerEventData& e) override { Log("begindrag", e); }
  void OnDrag(PointerEventData& e) override { Log("drag", e); }
  void OnEndDrag(PointerEventData& e) override { Log("enddrag", e); }
};

// Only clicks, so down and drag go elsewhere.
class ClickOnly : public Component, public IPointerClickHandler {
 public:
  void OnPointerClick(PointerEventData&) override { g_log.push_back(name() + ":click"); }
};

// Only drags.
class DragOnly : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  void OnBeginDrag(PointerEventData&) override { g_log.push_back(name() + ":begindrag"); }
  void OnDrag(PointerEventData&) override { g_log.push_back(name() + ":drag"); }
  void OnEndDrag(PointerEventData&) override { g_log.push_back(name() + ":enddrag"); }
};

struct PointerTest : UiFixture {
  // Runs after UiFixture has built the canvas and before the test body, so entries from an earlier
  // test cannot spoil a whole-log comparison.
  PointerTest() { g_log.clear(); }
  // The box's object owns the recorder; the pointer is returned for tests that read what the last
  // event carried or switch the handler off.
  Recorder* Rec(RectTransform* rt) { return rt->gameObject()->AddComponent<Recorder>(); }
  // Only the entries of one object, in order.
  static std::vector<std::string> Of(const std::string& who) {
    std::vector<std::string> out;
    // rfind with position 0 matches only at the start of the entry, and the colon keeps "A" from
    // matching an object called "Above". For "Panel", the entry "Panel:enter" is cut at 6 and
    // gives "enter".
    for (auto& l : g_log)
      if (l.rfind(who + ":", 0) == 0) out.push_back(l.substr(who.size() + 1));
    return out;
  }
  // Matches a whole entry and tells nothing about how often or when it came; tests that care about
  // order compare lists instead.
  static bool Has(const std::string& entry) {
    for (auto& l : g_log)
      if (l == entry) return true;
    return false;
  }
  using V = std::vector<std::string>;
};

// The boxes span -250 to -150 and 150 to 250, so the release lands on B while the press belongs to
// A. The long move also makes A drag, but that is not what costs it the click: the List test below
// drags its own press handler and still gets one.
TEST_F(PointerTest, PressOnOneItemAndReleaseOnAnotherIsNoClick) {
  auto* a = Box("A", {-200, 0}, {100, 100});
  auto* b = Box("B", {200, 0}, {100, 100});
  Rec(a);
  Rec(b);
  events->InjectPointerDown(0, Screen({-200, 0}));
  events->InjectPointerMove(0, Screen({200, 0}));
  events->InjectPointerUp(0, Screen({200, 0}));
  EXPECT_FALSE(Has("A:click"));
  EXPECT_FALSE(Has("B:click"));
  EXPECT_TRUE(Has("A:up")) << "the pressed item hears the release";
  EXPECT_FALSE(Has("B:down"));

  g_log.clear();
  events->InjectClick(Screen({200, 0}));
  EXPECT_EQ(Of("B"), (V{"enter", "down", "up", "click", "exit"})) << "a touch enters on press and exits on release";
}

// Headless runs switch the frames' layout off; whatever a tap hits must still be where the layout
// groups put it.
TEST_F(PointerTest, WithoutFrameLayoutATapStillFindsWhatALayoutGroupPlaced) {
  UiSystem::Ensure().SetFrameLayout(false);
  auto* row = Box("row", {0, 0}, {600, 100}, false);
  row->gameObject()->AddComponent<HorizontalLayoutGroup>();
  Rec(Box("a", row->transform(), {0, 0}, {100, 100}));
  auto* b = Box("b", row->transform(), {0, 0}, {100, 100});
  Rec(b);
  rt.RunFrames(3);
  EXPECT_EQ(b->transform()->localPosition().x, 0) << "the frames placed nothing";
  // The tap itself has to bring the layout up to date before it looks for a hit. Then a covers
  // -300 to -200 and b -200 to -100, so nothing is left at the centre where both were created.
  events->InjectClick(Screen({0, 0}));
  EXPECT_TRUE(g_log.empty()) << "both were moved away from where they were authored";
  events->InjectClick(Screen({-150, 0}));  // the row starts at -300: a, then b
  EXPECT_EQ(Of("b"), (V{"enter", "down", "up", "click", "exit"}));
  EXPECT_TRUE(Of("a").empty());
}

// The hit is on Icon, which has no handler, and neither has Item at first, so the search climbs
// two parents to Panel.
TEST_F(PointerTest, EventsGoToTheNearestHandlerAtOrAboveTheTopmostTarget) {
  auto* panel = Box("Panel", {0, 0}, {600, 400});
  auto* holder = Rec(panel);
  auto* item = Box("Item", panel->transform(), {100, 50}, {120, 120});
  Box("Icon", item->transform(), {0, 0}, {60, 60});  // a raycast target without handlers
  Vec2 press = Screen({100, 50});
  events->InjectPointerDown(0, press);
  // A release 3 pixels off stays under the drag threshold, so no drag events show up in the list.
  // It also tells the two positions apart: pressPosition keeps the press while position follows
  // the pointer.
  events->InjectPointerUp(0, press + Vec2{3, 0});
  EXPECT_EQ(Of("Panel"), (V{"enter", "down", "up", "click", "exit"}));
  ASSERT_NE(holder->lastUnder, nullptr);
  EXPECT_EQ(holder->lastUnder->name(), "Icon") << "the event names the object under the pointer";
  EXPECT_EQ(holder->lastPress, press);
  EXPECT_EQ(holder->lastPos, (press + Vec2{3, 0}));

  // A nearer handler takes them instead.
  g_log.clear();
  // The climb from Icon now stops at Item. Panel is checked for down and click but not for enter,
  // since hovering a child enters its parents too.
  Rec(item);
  events->InjectClick(Screen({100, 50}));
  EXPECT_TRUE(Has("Item:click"));
  EXPECT_FALSE(Has("Panel:click"));
  EXPECT_FALSE(Has("Panel:down"));
}

TEST_F(PointerTest, RaycastTargetOffPassesThroughAndInactiveOrDisabledReceivesNothing) {
  auto* below = Box("Below", {0, 0}, {300, 300});
  Rec(below);
  // Made after Below under the same canvas and with the same rectangle, so it lies on top and
  // every tap in this test would reach it first.
  auto* cover = Box("Cover", {0, 0}, {300, 300});
  Recorder* coverRec = Rec(cover);

  events->InjectClick(Screen({0, 0}));
  EXPECT_TRUE(Has("Cover:click"));
  EXPECT_FALSE(Has("Below:click")) << "the topmost target blocks what is below";

  g_log.clear();
  cover->GetComponent<Image>()->SetRaycastTarget(false);
  events->InjectClick(Screen({0, 0}));
  EXPECT_TRUE(Has("Below:click"));
  EXPECT_TRUE(Of("Cover").empty());

  // Catching hits again, but the handler is disabled: the hit object has no handler now, so
  // the event climbs to the canvas and finds none; Below is covered and gets nothing either.
  g_log.clear();
  cover->GetComponent<Image>()->SetRaycastTarget(true);
  coverRec->SetEnabled(false);
  events->InjectClick(Screen({0, 0}));
  EXPECT_TRUE(g_log.empty());

  g_log.clear();
  // The handler is switched on again so that only the inactive object can explain the silence that
  // follows.
  coverRec->SetEnabled(true);
  cover->gameObject()->SetActive(false);
  events->InjectClick(Screen({0, 0}));
  EXPECT_TRUE(Of("Cover").empty());
  EXPECT_TRUE(Has("Below:click")) << "an inactive object is not there for the pointer";

  // Deactivated between press and release: no up, no click for it.
  g_log.clear();
  cover->gameObject()->SetActive(true);
  events->InjectPointerDown(0, Screen({0, 0}));
  cover->gameObject()->SetActive(false);
  events->InjectPointerUp(0, Screen({0, 0}));
  // The list stops at the press: an object that is switched off does not even get the exit for the
  // enter it had.
  EXPECT_EQ(Of("Cover"), (V{"enter", "down"}));
  EXPECT_FALSE(Has("Below:click")) << "the press belonged to Cover";
}

TEST_F(PointerTest, MasksGroupsAndCanvasOrderDecideTheTarget) {
  // Masked: the part of the child outside the mask is not hit.
  auto* view = Box("View", {-400, 0}, {200, 200});
  view->gameObject()->AddComponent<RectMask2D>();
  Rec(view);
  auto* wide = Box("Wide", view->transform(), {0, 0}, {600, 100});
  Rec(wide);
  // Wide reaches from -700 to -100 but the mask only from -500 to -300. The tap at -150 is on the
  // child and outside the mask; the next one, at -350, is inside both.
  events->InjectClick(Screen({-400 + 250, 0}));
  EXPECT_TRUE(g_log.empty()) << "outside the mask nothing is hit, not even the stretched child";
  events->InjectClick(Screen({-400 + 50, 0}));
  EXPECT_TRUE(Has("Wide:click"));

  // A canvas group that does not block lets pointers through its subtree.
  g_log.clear();
  auto* under = Box("Under", {300, 0}, {200, 200});
  Rec(under);
  auto* glass = Box("Glass", {300, 0}, {200, 200});
  Rec(glass);
  auto* group = glass->gameObject()->AddComponent<CanvasGroup>();
  // Glass covers Under exactly and was made later, so without this it would take the tap.
  group->blocksRaycasts = false;
  events->InjectClick(Screen({300, 0}));
  EXPECT_TRUE(Has("Under:click"));
  EXPECT_FALSE(Has("Glass:click"));

  // A second canvas with a higher order is on top although it was made first... and later.
  g_log.clear();
  auto* top = Canvas::Create("Top");
  // The first canvas stays at order 0, so 5 puts Over above Glass and Under, which share its
  // centre, and -1 further down puts it beneath them.
  top->SetSortingOrder(5);
  auto* over = Box("Over", top->transform(), {300, 0}, {50, 50});
  Rec(over);
  events->InjectClick(Screen({300, 0}));
  EXPECT_TRUE(Has("Over:click"));
  g_log.clear();
  top->SetSortingOrder(-1);
  events->InjectClick(Screen({300, 0}));
  EXPECT_TRUE(Has("Under:click")) << "below the first canvas now";
  // The order is still -1 here, so only the layer can have lifted the canvas back on top.
  top->SetSortingLayerName("UI");
  g_log.clear();
  events->InjectClick(Screen({300, 0}));
  EXPECT_TRUE(Has("Over:click")) << "a later sorting layer wins over any order";
}

TEST_F(PointerTest, DragStartsBeyondTheThresholdAndTheClickComesBeforeTheEndDrag) {
  auto* list = Box("List", {0, 0}, {800, 300});
  Rec(list);
  Vec2 p = Screen({0, 0});
  events->InjectPointerDown(0, p);
  events->InjectPointerMove(0, p + Vec2{6, 0});
  // The straight distance from the press is about 9.2 (81 + 4 under the root), still below 10
  // although the two offsets add up to 11.
  events->InjectPointerMove(0, p + Vec2{9, 2});
  EXPECT_FALSE(Has("List:begindrag")) << "under 10 pixels from the press";
  // Less than 4 pixels from the previous move but 12 from the press, and the press is what counts.
  // This one move gives both begindrag and the first drag; the move to 30 gives the second.
  events->InjectPointerMove(0, p + Vec2{12, 0});
  events->InjectPointerMove(0, p + Vec2{30, 0});
  events->InjectPointerUp(0, p + Vec2{30, 0});
  EXPECT_EQ(Of("List"), (V{"enter", "down", "begindrag", "drag", "drag", "up", "click", "enddrag", "exit"}));
}

// Press and drag have different owners here: Item is the press through its click handler, and
// Scroll above it is the drag.
TEST_F(PointerTest, ClickNeedsPressAndReleaseOnTheSameHandlerAndADragTakesThePressOver) {
  auto* scroll = Box("Scroll", {0, 0}, {800, 300});
  scroll->gameObject()->AddComponent<DragOnly>();
  auto* item = Box("Item", scroll->transform(), {0, 0}, {100, 100});
  item->gameObject()->AddComponent<ClickOnly>();
  Vec2 p = Screen({0, 0});
  events->InjectClick(p);
  EXPECT_EQ(g_log, (V{"Item:click"})) << "no down handler: the click handler is the press";

  g_log.clear();
  events->InjectPointerDown(0, p);
  events->InjectPointerMove(0, p + Vec2{40, 0});
  // Back at 10 pixels the pointer is still on Item, which reaches 50 to each side, so the release
  // does not miss. The click is lost because Scroll's drag took the press over, and a drag once
  // begun does not end when the pointer comes back.
  events->InjectPointerMove(0, p + Vec2{10, 0});
  events->InjectPointerUp(0, p + Vec2{10, 0});
  EXPECT_EQ(g_log, (V{"Scroll:begindrag", "Scroll:drag", "Scroll:drag", "Scroll:enddrag"})) << "a drag is not a tap";

  // A down handler above an item that only clicks takes the press, so the item never clicks.
  g_log.clear();
  // At the press the search for a down handler climbs past Item to Scroll, while at the release
  // the search for a click handler stops at Item. The two differ, so neither gets a click.
  Rec(scroll);
  events->InjectClick(p);
  EXPECT_FALSE(Has("Item:click"));
  EXPECT_TRUE(Has("Scroll:down"));
  EXPECT_FALSE(Has("Scroll:click")) << "released over the item, whose click handler is not the press";
}

TEST_F(PointerTest, MouseHoverEntersAndExitsAlongTheHierarchy) {
  auto* panel = Box("Panel", {0, 0}, {400, 400});
  Rec(panel);
  auto* a = Box("A", panel->transform(), {-100, 0}, {100, 100});
  Rec(a);
  auto* b = Box("B", panel->transform(), {100, 0}, {100, 100});
  Rec(b);
  // The mouse hovers without a press, unlike a finger. Enter goes from the child up to the parent,
  // and on the way to B the old item exits before the new one enters. The last point, 900, is
  // outside Panel, so the whole chain exits, child first.
  events->InjectPointerMove(EventSystem::kMouse, Screen({-100, 0}));
  events->InjectPointerMove(EventSystem::kMouse, Screen({100, 0}));
  events->InjectPointerMove(EventSystem::kMouse, Screen({900, 0}));
  EXPECT_EQ(g_log, (V{"A:enter", "Panel:enter", "A:exit", "B:enter", "B:exit", "Panel:exit"}))
      << "moving between siblings keeps the parent entered";
  EXPECT_FALSE(events->IsPointerOverGameObject());
}

}  // namespace

namespace {

TEST_F(PointerTest, NestedCanvasThatOverridesSortingIsHitByItsOwnOrder) {
  auto* low = Box("Low", {0, 0}, {300, 300});
  Rec(low);
  Canvas* mid = Canvas::Create("Mid");
  mid->SetSortingOrder(5);
  auto* midBox = Box("MidBox", mid->transform(), {0, 0}, {300, 300});
  Rec(midBox);
  // A canvas nested under the order-0 canvas, lifted above Mid.
  auto* holder = Box("Holder", {0, 0}, {300, 300}, false);
  Canvas* nested = holder->gameObject()->AddComponent<Canvas>();
  // Holder has no image, so Top is the only thing under the nested canvas that a pointer can hit.
  auto* top = Box("Top", holder->transform(), {0, 0}, {100, 100});
  Rec(top);
  events->InjectClick(Screen({0, 0}));
  EXPECT_TRUE(Has("MidBox:click")) << "without override the nested canvas is part of the order-0 canvas";
  g_log.clear();
  // From here the nested canvas is sorted by its own number: 10 lies above Mid's 5, where before
  // it counted with its parent's 0.
  nested->SetOverrideSorting(true);
  nested->SetSortingOrder(10);
  events->InjectClick(Screen({0, 0}));
  EXPECT_TRUE(Has("Top:click"));
  EXPECT_FALSE(Has("MidBox:click"));
}

}  // namespace

namespace {

// The frame loop feeds the render module's pointer queue to the event system.
TEST(PointerQueueTest, MouseAndFingersFromInputBecomeUiEvents) {
  // UiFixture would not do here, because its constructor sets up the UI before a test could add
  // the InputSystem.
  Runtime rt;
  rt.AddSystem(std::make_unique<InputSystem>());  // before the UI, so the queue is filled first
  Input::Reset();
  // Makes (960, 540) the centre of the canvas, so the raw screen points below fall on the button.
  UiSystem::Ensure().PinScreenSize({1920, 1080});
  Canvas* canvas = Canvas::Create("Canvas");
  EventSystem::Ensure();
  auto* button = UiFixture::Box("Button", canvas->transform(), {0, 0}, {200, 100});
  button->gameObject()->AddComponent<ClickOnly>();
  g_log.clear();

  // Press and release are both queued before a single frame, so the queue has to hand on each
  // event in turn; reading just the final button state would lose the tap.
  Input::SimulateMouseButton(0, true, {960, 540});
  Input::SimulateMouseButton(0, false, {965, 540});
  rt.Frame();
  EXPECT_EQ(g_log, std::vector<std::string>{"Button:click"});

  g_log.clear();
  Input::SimulateTouch(3, TouchPhase::Began, {950, 530});
  rt.Frame();
  Input::SimulateTouch(3, TouchPhase::Ended, {950, 530});
  rt.Frame();
  EXPECT_EQ(g_log, std::vector<std::string>{"Button:click"}) << "a finger taps across two frames";
  // Input's state is static and outlives this runtime, so it is emptied for whatever test comes
  // next.
  Input::Reset();
}

}  // namespace

namespace {

// Closes its panel on press, as a pop-up's dimmed background does.
class CloseOnDown : public Component, public IPointerDownHandler {
 public:
  void OnPointerDown(PointerEventData&) override {
    g_log.push_back("close");
    // The switch-off works at once, while the destruction is left to the next frame. It is the
    // switch-off that keeps later handlers on the same object from hearing this press.
    gameObject()->SetActive(false);
    Destroy(gameObject());
  }
};

TEST_F(PointerTest, HandlersMayDeactivateAndDestroyTheirObjectMidPress) {
  auto* under = Box("Under", {0, 0}, {400, 400});
  Rec(under);
  auto* popup = Box("Popup", {0, 0}, {400, 400});
  // Added before the Recorder so that it runs first; the other way round the Recorder would log
  // the press before the pop-up closes.
  popup->gameObject()->AddComponent<CloseOnDown>();
  Rec(popup);
  events->InjectPointerDown(0, Screen({0, 0}));
  // Far enough for a drag, yet the closed pop-up gets none. The move finds Under, now uncovered,
  // and enters it.
  events->InjectPointerMove(0, Screen({30, 0}));
  rt.Frame();  // the pop-up is destroyed while still pressed and hovered
  // The event system still had the destroyed pop-up down as pressed, so this move and the release
  // must cope with an object that is gone.
  events->InjectPointerMove(0, Screen({60, 0}));
  events->InjectPointerUp(0, Screen({60, 0}));
  EXPECT_TRUE(Has("close"));
  EXPECT_EQ(Of("Popup"), (V{"enter"})) << "its other handler, after the switch-off, gets nothing";
  EXPECT_TRUE(Has("Under:enter")) << "the pointer is over what was below now";
  EXPECT_FALSE(Has("Under:click")) << "the press was not Under's";
  // A fresh tap clicks normally, which shows that nothing of the broken press is left over.
  events->InjectClick(Screen({0, 0}));
  EXPECT_TRUE(Has("Under:click"));
}

}  // namespace
