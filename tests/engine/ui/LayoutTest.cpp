/*
 * Checks where rectangles end up: the anchor, pivot and size arithmetic, canvas scaling,
 * reparenting, the grid and horizontal layout groups, sibling order and the search for the owning
 * canvas. Tests build objects with the fixture's Box or RectTransform::Create and compare world
 * rectangles, mostly as differences from the parent's corner. Rect values are read straight after
 * a setter, whereas positions given by a layout group are read after a frame or
 * Canvas::ForceUpdateCanvases. Apart from the scaling test, the screen stays at scale 1, so canvas
 * units and world units are the same size.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/ui/Image.h"
#include "engine/core/Transform.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"

using namespace engine;
using uitest::UiFixture;

namespace {

// One row of the table. Traced for the last row: the anchors span 100 to 300 across and 0 to 100
// up, so the size is 200 + 20 by 100 + 10. Pivot (1, 0) picks the anchor point (300, 0), the
// offset moves it to (305, 5), and the left edge is 305 - 220 = 85.
struct LayoutCase {
  const char* name;
  // The parent's pivot varies between rows, yet the expected rectangle counts from the parent's
  // bottom-left corner, so the pivot must not affect the placement.
  Vec2 parentSize, parentPivot;
  Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  // Expected: the child's rectangle in the parent's rectangle, from the parent's bottom-left.
  Rect inParent;
};

// Values worked by hand from: size = (anchorMax - anchorMin) * parent + sizeDelta, and the pivot
// sits at anchoredPosition from the pivot-weighted anchor point.
const LayoutCase kCases[] = {
    {"centred point anchors", {400, 200}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {150, 75, 100, 50}},
    {"offset from centre", {400, 200}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {30, -20}, {180, 55, 100, 50}},
    {"stretch fills parent", {400, 200}, {0.5f, 0.5f}, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 400, 200}},
    {"stretch with inset", {400, 200}, {0.5f, 0.5f}, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -20}, {0, 0}, {20, 10, 360, 180}},
    {"stretch inset, pivot corner", {400, 200}, {0.5f, 0.5f}, {0, 0}, {1, 1}, {0, 0}, {-20, -20}, {0, 0}, {0, 0, 380, 180}},
    {"top-left corner, pivot top-left", {400, 200}, {0, 0}, {0, 1}, {0, 1}, {0, 1}, {80, 40}, {10, -5}, {10, 155, 80, 40}},
    {"bottom-right, pivot centre", {400, 200}, {1, 1}, {1, 0}, {1, 0}, {0.5f, 0.5f}, {80, 40}, {-50, 30}, {310, 10, 80, 40}},
    {"horizontal stretch band at top", {400, 200}, {0.5f, 0.5f}, {0, 1}, {1, 1}, {0.5f, 1}, {-100, 60}, {0, -10}, {50, 130, 300, 60}},
    {"anchors spanning part of parent", {400, 200}, {0.5f, 0.5f}, {0.25f, 0.5f}, {0.75f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 100, 200, 100}},
    {"partial anchors, pivot and offset", {400, 200}, {0, 0}, {0.25f, 0}, {0.75f, 0.5f}, {1, 0}, {20, 10}, {5, 5}, {85, 5, 220, 110}},
};

TEST_F(UiFixture, RectTransformLayoutTable) {
  for (const LayoutCase& c : kCases) {
    SCOPED_TRACE(c.name);
    auto* parent = RectTransform::Create("parent", canvas->transform());
    parent->SetPivot(c.parentPivot);
    parent->SetSizeDelta(c.parentSize);
    parent->SetAnchoredPosition({0, 0});
    auto* child = RectTransform::Create("child", parent);
    child->SetAnchors(c.anchorMin, c.anchorMax);
    child->SetPivot(c.pivot);
    child->SetSizeDelta(c.sizeDelta);
    child->SetAnchoredPosition(c.anchoredPosition);

    // rect() is in the child's own space with the pivot at the origin: a 220 wide child with pivot
    // x of 1 starts at -220. The parent plays a part only through the size.
    Rect r = child->rect();
    EXPECT_FLOAT_EQ(r.width, c.inParent.width);
    EXPECT_FLOAT_EQ(r.height, c.inParent.height);
    EXPECT_FLOAT_EQ(r.x, -c.pivot.x * c.inParent.width) << "local rect is relative to the pivot";
    EXPECT_FLOAT_EQ(r.y, -c.pivot.y * c.inParent.height);

    // On screen: the parent's bottom-left corner plus the expected placement.
    Rect pw = parent->GetWorldRect();
    Rect cw = child->GetWorldRect();
    EXPECT_NEAR(cw.x - pw.x, c.inParent.x, 1e-3f);
    EXPECT_NEAR(cw.y - pw.y, c.inParent.y, 1e-3f);
    EXPECT_NEAR(cw.width, c.inParent.width, 1e-3f);

    // offsetMin/Max are the edges relative to the anchor corners, and setting them round-trips.
    Vec2 omin = child->offsetMin(), omax = child->offsetMax();
    // Both offsets were read before either is set, so the second setter works from the original
    // right and top edges. In the "stretch with inset" row the child runs from 20 to 380 across;
    // +3 on the left and -6 on the right make that 23 to 374.
    child->SetOffsetMin(omin + Vec2{3, 4});
    child->SetOffsetMax(omax + Vec2{-6, 2});
    EXPECT_NEAR(child->GetWorldRect().x - pw.x, c.inParent.x + 3, 1e-3f);
    EXPECT_NEAR(child->GetWorldRect().xMax() - pw.x, c.inParent.xMax() - 6, 1e-3f);
    EXPECT_NEAR(child->GetWorldRect().yMax() - pw.y, c.inParent.yMax() + 2, 1e-3f);
    // The parent takes its child along, and the frame lets the removal finish before the next row
    // builds its own pair.
    Destroy(parent->gameObject());
    rt.Frame();
  }
}

TEST_F(UiFixture, ParentResizeFlowsToStretchedChildrenAndSizeWithCurrentAnchorsKeepsAnchors) {
  auto* parent = Box("parent", {0, 0}, {400, 200}, false);
  auto* child = RectTransform::Create("child", parent);
  child->SetAnchors({0, 0}, {1, 1});
  // With fully stretched anchors sizeDelta is the difference from the parent's size, so -20 gives
  // 400 - 20 = 380 and, after the resize, 600 - 20 = 580.
  child->SetSizeDelta({-20, -20});
  EXPECT_FLOAT_EQ(child->rect().width, 380);
  parent->SetSizeDelta({600, 300});
  EXPECT_FLOAT_EQ(child->rect().width, 580) << "a stretched child follows its parent";

  // The width asked for is reached through sizeDelta alone: the anchors still span 600 units, so
  // 100 - 600 = -500 is stored. A later parent resize would therefore still change the child's
  // width.
  child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
  EXPECT_FLOAT_EQ(child->rect().width, 100);
  EXPECT_EQ(child->anchorMin(), (Vec2{0, 0}));
  EXPECT_FLOAT_EQ(child->sizeDelta().x, -500);
}

TEST_F(UiFixture, CanvasScalesFromTheReferenceAndMatchesHeight) {
  // Inside this test the local type hides the fixture's Screen function.
  struct Screen {
    Vec2 pixels;
    float scale;
    Vec2 canvasSize;
  };
  const Screen screens[] = {
      {{1920, 1080}, 1, {1920, 1080}},
      {{1280, 720}, 2.0f / 3.0f, {1920, 1080}},
      {{2340, 1080}, 1, {2340, 1080}},  // wider phone: same height, more width
      {{1024, 768}, 768.0f / 1080.0f, {1024 * 1080.0f / 768.0f, 1080}},
  };
  // Anchor and pivot are both the top-right corner, so with no offset the box's corner coincides
  // with the canvas's corner on each screen.
  auto* corner = RectTransform::Create("corner", canvas->transform());
  corner->SetAnchors({1, 1}, {1, 1});
  corner->SetPivot({1, 1});
  corner->SetSizeDelta({100, 100});
  for (const Screen& s : screens) {
    UiSystem::Ensure().PinScreenSize(s.pixels);
    // The scale follows the height here: 768 / 1080 is about 0.711, which makes the 1024 pixel
    // wide screen 1440 units wide and the 100 unit corner box about 71 pixels.
    EXPECT_NEAR(canvas->scaleFactor(), s.scale, 1e-4f);
    Rect r = canvas->rectTransform()->rect();
    EXPECT_NEAR(r.width, s.canvasSize.x, 0.05f);
    EXPECT_NEAR(r.height, s.canvasSize.y, 0.05f);
    // Anchored to the top-right corner of the screen whatever its size.
    Rect w = corner->GetWorldRect();
    EXPECT_NEAR(w.xMax(), s.pixels.x, 0.01f);
    EXPECT_NEAR(w.yMax(), s.pixels.y, 0.01f);
    EXPECT_NEAR(w.width, 100 * s.scale, 0.01f);
  }
  // At 0 the scale comes from the width instead, 2340 / 1920 = 1.21875, where matching the height
  // would give 1 and a width of 2340.
  canvas->SetMatchWidthOrHeight(0);
  UiSystem::Ensure().PinScreenSize({2340, 1080});
  EXPECT_NEAR(canvas->rectTransform()->rect().width, 1920, 0.05f) << "matching width keeps 1920 units across";
}

TEST_F(UiFixture, MovingTheTransformIsReadBackAsAnchoredPosition) {
  auto* a = Box("a", {-300, 0}, {100, 100});
  auto* b = Box("b", {200, 100}, {100, 100});
  auto* item = Box("item", a->transform(), {10, 10}, {40, 40});
  Vec2 before = item->GetWorldRect().center();
  // The item is at (10, 10) inside a, which is (-290, 10) on the canvas. Keeping that spot under b
  // at (200, 100) means an anchored position of (-490, -90).
  item->transform()->SetParent(b->transform(), true);
  EXPECT_NEAR(item->GetWorldRect().center().x, before.x, 1e-3f) << "worldPositionStays keeps it on screen";
  EXPECT_NEAR(item->GetWorldRect().center().y, before.y, 1e-3f);
  EXPECT_NEAR(item->anchoredPosition().x, -300 + 10 - 200, 1e-3f);
  EXPECT_NEAR(item->anchoredPosition().y, 10 - 100, 1e-3f);

  // Writes the world position directly, past the anchored position. The canvas centre seen from b
  // is 200 to the left, and that is what has to be read back.
  item->transform()->SetPosition({Screen({0, 0}).x, Screen({0, 0}).y, 0});
  EXPECT_NEAR(item->anchoredPosition().x, -200, 1e-3f);
  item->SetAnchoredPosition({5, 5});
  EXPECT_NEAR(item->GetWorldRect().center().x, Screen({205, 105}).x, 1e-3f) << "a later anchoredPosition wins";
}

TEST_F(UiFixture, GridPlacesCellsAndKeepsPositionsWhileSwitchedOff) {
  auto* gridRt = Box("grid", {0, 0}, {500, 400}, false);
  // The pivot moves to the top-left corner, so the grid hangs down and right from the canvas
  // centre. The checks are unaffected, since they measure from the grid's world rectangle.
  gridRt->SetPivot({0, 1});
  auto* grid = gridRt->gameObject()->AddComponent<GridLayoutGroup>();
  grid->cellSize = {100, 50};
  grid->spacing = {10, 20};
  // Going by the checks below, the first value insets from the left and the third from the top.
  grid->padding = {5, 0, 7, 0};
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 2;
  std::vector<RectTransform*> items;
  for (int i = 0; i < 5; ++i) items.push_back(Box("cell" + std::to_string(i), gridRt->transform(), {0, 0}, {30, 30}));
  rt.Frame();

  // Cell i at column i % 2, row i / 2, measured from the grid's top-left corner.
  Rect g = gridRt->GetWorldRect();
  // Steps are cell plus spacing, 110 across and 70 down. Cell 3 is in column 1, row 1, so it
  // starts 115 from the left and 77 from the top. The 30 x 30 the boxes were made with gives way
  // to the cell size.
  for (int i = 0; i < 5; ++i) {
    Rect c = items[static_cast<size_t>(i)]->GetWorldRect();
    EXPECT_NEAR(c.x - g.x, 5 + (i % 2) * 110, 1e-3f) << i;
    EXPECT_NEAR(g.yMax() - c.yMax(), 7 + (i / 2) * 70, 1e-3f) << i;
    EXPECT_NEAR(c.width, 100, 1e-3f);
    EXPECT_NEAR(c.height, 50, 1e-3f);
  }
  // Five cells in two columns need three rows: 5 + 2 * 100 + 10 = 215 wide and 7 + 150 + 40 = 197
  // high.
  EXPECT_EQ(grid->PreferredSize(), (Vec2{5 + 210, 7 + 3 * 50 + 2 * 20}));

  // Switched off: nothing re-places the children, so moved ones stay where they were put.
  Vec2 kept = items[1]->anchoredPosition();
  grid->SetEnabled(false);
  items[0]->SetAnchoredPosition({400, -300});
  // Deactivating a child changes what the grid would lay out, so this also checks that such a
  // change does not wake a disabled grid.
  items[4]->gameObject()->SetActive(false);
  rt.RunFrames(3);
  EXPECT_EQ(items[0]->anchoredPosition(), (Vec2{400, -300}));
  EXPECT_EQ(items[1]->anchoredPosition(), kept);

  // Back on: the grid takes over again, without the inactive child.
  grid->SetEnabled(true);
  // Items 1 and 4 are now inactive, which leaves 0, 2 and 3 to be counted as cells 0, 1 and 2.
  items[1]->gameObject()->SetActive(false);
  rt.Frame();
  EXPECT_NEAR(items[0]->GetWorldRect().x - g.x, 5, 1e-3f);
  EXPECT_NEAR(items[2]->GetWorldRect().x - g.x, 5 + 110, 1e-3f) << "item 2 moves up to the second cell";
}

TEST_F(UiFixture, GridStartCornerAndFlexibleColumns) {
  auto* gridRt = Box("grid", {0, 0}, {340, 200}, false);
  auto* grid = gridRt->gameObject()->AddComponent<GridLayoutGroup>();
  grid->cellSize = {100, 100};
  grid->spacing = {20, 0};
  grid->startCorner = GridLayoutGroup::Corner::UpperRight;
  std::vector<RectTransform*> items;
  // Three cells and two gaps need exactly 3 * 100 + 2 * 20 = 340, so a full fit must not wrap
  // early. Filling from the right, the first row starts at 240, 120 and 0.
  for (int i = 0; i < 4; ++i) items.push_back(Box("c", gridRt->transform(), {0, 0}, {10, 10}));
  Canvas::ForceUpdateCanvases();
  // 340 wide holds three 100-wide cells with 20 between; the first cell is top-right.
  Rect g = gridRt->GetWorldRect();
  EXPECT_NEAR(items[0]->GetWorldRect().x - g.x, 240, 1e-3f);
  EXPECT_NEAR(items[2]->GetWorldRect().x - g.x, 0, 1e-3f);
  EXPECT_NEAR(items[3]->GetWorldRect().x - g.x, 240, 1e-3f) << "second row starts at the right again";
  EXPECT_NEAR(g.yMax() - items[3]->GetWorldRect().yMax(), 100, 1e-3f);
}

TEST_F(UiFixture, HorizontalLayoutSpacingAlignmentAndControlledWidths) {
  auto* rowRt = Box("row", {0, 0}, {600, 100}, false);
  auto* row = rowRt->gameObject()->AddComponent<HorizontalLayoutGroup>();
  row->spacing = 10;
  row->padding = {20, 20, 0, 0};
  row->childAlignment = TextAnchor::MiddleCenter;
  auto* a = Box("a", rowRt->transform(), {0, 0}, {100, 40});
  auto* b = Box("b", rowRt->transform(), {0, 0}, {150, 60});
  // Runs the layout at once, so positions can be read without a frame.
  Canvas::ForceUpdateCanvases();
  Rect r = rowRt->GetWorldRect();
  // 260 of content centred in the 560 between the paddings.
  EXPECT_NEAR(a->GetWorldRect().x - r.x, 20 + 150, 1e-3f);
  EXPECT_NEAR(b->GetWorldRect().x - r.x, 20 + 150 + 110, 1e-3f);
  EXPECT_NEAR(a->GetWorldRect().center().y, r.center().y, 1e-3f) << "centred vertically";
  EXPECT_NEAR(b->GetWorldRect().width, 150, 1e-3f) << "sizes are the children's own";

  // With both flags on, the row sets the widths instead of keeping 100 and 150: (560 - 10) / 2 =
  // 275 each. That fills the space between the paddings, so the centring has no slack left to
  // share out.
  row->childControlWidth = true;
  row->childForceExpandWidth = true;
  Canvas::ForceUpdateCanvases();
  EXPECT_NEAR(a->GetWorldRect().width, 275, 1e-3f) << "two children share 560 - 10";
  EXPECT_NEAR(b->GetWorldRect().x - r.x, 20 + 275 + 10, 1e-3f);
}

TEST_F(UiFixture, SiblingOrderDecidesDrawingAndHitOrder) {
  auto* first = Box("first", {0, 0}, {200, 200});
  auto* second = Box("second", {0, 0}, {200, 200});
  EXPECT_EQ(EventSystem::Raycast(Screen({0, 0})).gameObject.Get(), second->gameObject()) << "later sibling is on top";
  // Moves first behind second in the child list and thereby above it for hits; of the two children
  // it now has index 1.
  first->SetAsLastSibling();
  EXPECT_EQ(EventSystem::Raycast(Screen({0, 0})).gameObject.Get(), first->gameObject());
  EXPECT_EQ(first->GetSiblingIndex(), 1);
}

TEST_F(UiFixture, AGraphicFindsItsCanvasAgainAfterEveryChangeAboveIt) {
  RectTransform* panel = Box("Panel", {0, 0}, {400, 400}, false);
  auto* image = Box("Icon", panel->transform(), {0, 0}, {40, 40})->gameObject()->GetComponent<Image>();
  EXPECT_EQ(image->canvas(), canvas);
  EXPECT_EQ(canvas->rootCanvas(), canvas);

  // A canvas added between them is nearer.
  auto* nested = panel->gameObject()->AddComponent<Canvas>();
  EXPECT_EQ(image->canvas(), nested);
  EXPECT_EQ(nested->rootCanvas(), canvas);

  // Moved under another root canvas.
  Canvas* other = Canvas::Create("Other");
  image->transform()->SetParent(other->transform());
  EXPECT_EQ(image->canvas(), other);
  image->transform()->SetParent(panel->transform());
  EXPECT_EQ(image->canvas(), nested);

  // The nested canvas gone, the root again.
  Destroy(nested);
  rt.Frame();
  EXPECT_EQ(image->canvas(), canvas);
  // The root itself moved under another canvas: that one is now the root.
  canvas->transform()->SetParent(other->transform());
  EXPECT_EQ(canvas->rootCanvas(), other);
}

}  // namespace
