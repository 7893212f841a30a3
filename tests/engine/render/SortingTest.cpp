/*
 * Checks the order in which sprites and draw list providers reach the renderer. Each one gets its
 * own opaque colour, so after a frame ColourOrder turns the recorded triangles back into the draw
 * order. World drawing sorts by layer, then order, then creation, and overlay providers follow it.
 * The sorting layers are shared static state, so a layer inserted by one test lasts until the
 * fixture resets them.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawListProvider.h"
#include "engine/render/SpriteRenderer.h"

namespace engine::test {
namespace {

class SortingTest : public RenderFixture {
 protected:
  // No position is set, so the dots differ only in colour, sorting keys and creation order. Use a
  // different colour for each dot, because ColourOrder collapses neighbouring runs of the same
  // one.
  SpriteRenderer* Dot(unsigned hex, const char* layer, int order) {
    auto* sr = GameObject::Create("dot")->AddComponent<SpriteRenderer>(Shape::Circle(1));
    sr->color = Color::Hex(hex);
    sr->SetSortingLayerName(layer);
    sr->SetSortingOrder(order);
    return sr;
  }
};

TEST_F(SortingTest, LayerThenOrderThenCreation) {
  Dot(0x000001, "UI", -5);
  Dot(0x000002, "Default", 10);
  Dot(0x000003, "Default", 10);  // same layer and order: creation decides
  Dot(0x000004, "Low UI", 0);
  Dot(0x000005, "Default", -1);
  Dot(0x000006, "Beyond UI", -100);
  rt.Frame();
  // The layer outranks the order: dot 6 has the lowest order, -100, yet comes last because its
  // layer does.
  std::vector<std::tuple<int, int, int>> want{Rgb(5), Rgb(2), Rgb(3), Rgb(4), Rgb(1), Rgb(6)};
  EXPECT_EQ(ColourOrder(), want);
}

TEST_F(SortingTest, ChangesApplyOnTheNextFrameAndDisabledSpritesAreSkipped) {
  auto* a = Dot(0x0000aa, "Default", 0);
  auto* b = Dot(0x0000bb, "Default", 1);
  auto* c = Dot(0x0000cc, "Default", 2);
  rt.Frame();
  EXPECT_EQ(ColourOrder(), (std::vector{Rgb(0xaa), Rgb(0xbb), Rgb(0xcc)}));
  // Moves a from 0 to 5, past c at 2.
  a->SetSortingOrder(5);
  b->SetEnabled(false);
  rt.Frame();
  EXPECT_EQ(ColourOrder(), (std::vector{Rgb(0xcc), Rgb(0xaa)}));
  c->gameObject()->SetActive(false);
  b->SetEnabled(true);
  // Now b follows a although its order is 1 against 5, because UI lies above Default.
  b->SetSortingLayerName("UI");
  rt.Frame();
  EXPECT_EQ(ColourOrder(), (std::vector{Rgb(0xaa), Rgb(0xbb)}));
}

TEST_F(SortingTest, AddedLayersAndUnknownNames) {
  // Index 0 puts the new layer beneath Default, so dot 2 is drawn first even at order 50.
  SortingLayers::Insert(0, "Background");
  Dot(0x000001, "Default", -50);
  Dot(0x000002, "Background", 50);
  Dot(0x000003, "no such layer", 0);  // drawn in Default
  rt.Frame();
  EXPECT_EQ(ColourOrder(), (std::vector{Rgb(2), Rgb(1), Rgb(3)}));
}

// A provider that fills one rectangle. It keeps the bare layer pointer and looks the name up on
// every call, so the string must outlive the panel; the tests pass literals.
class Panel : public DrawListProvider {
 public:
  Panel(unsigned hex, const char* layer, int order, bool overlay)
      : hex_(hex), layer_(layer), order_(order), overlay_(overlay) {
    RegisterProvider();
  }
  int sortingLayerValue() const override { return SortingLayers::Value(layer_); }
  int sortingOrder() const override { return order_; }
  bool drawsOverWorld() const override { return overlay_; }
  void Draw(DrawContext& ctx) override {
    EXPECT_EQ(ctx.width, 1280);
    ctx.list.FillRect({10, 10, 50, 50}, Color::Hex(hex_));
  }

 private:
  unsigned hex_;
  const char* layer_;
  int order_;
  bool overlay_;
};

TEST_F(SortingTest, OverlayProvidersDrawAfterTheWorldInLayerOrder) {
  Dot(0x000001, "Beyond UI", 100);
  Panel ui(0x000010, "UI", 0, true);
  Panel low(0x000011, "Low UI", 0, true);
  Panel inWorld(0x000012, "Default", 5, false);
  Dot(0x000002, "Default", 4);
  Dot(0x000003, "Default", 6);
  rt.Frame();
  // The world panel at order 5 falls between the dots at 4 and 6. The overlays come after even the
  // Beyond UI dot, and sort among themselves by layer, not by registration: Low UI before UI.
  EXPECT_EQ(ColourOrder(), (std::vector{Rgb(2), Rgb(0x12), Rgb(3), Rgb(1), Rgb(0x11), Rgb(0x10)}));
  low.UnregisterProvider();
  rt.Frame();
  EXPECT_EQ(ColourOrder(), (std::vector{Rgb(2), Rgb(0x12), Rgb(3), Rgb(1), Rgb(0x10)}));
}

TEST_F(SortingTest, CullingMaskSkipsLayers) {
  Dot(0x000001, "Default", 0)->gameObject()->SetLayer(3);
  Dot(0x000002, "Default", 0);
  // The mask has one bit for each object layer, which is separate from the sorting layer: both
  // dots sort in Default, and only the one on object layer 3 is dropped.
  camera->cullingMask = ~(1u << 3);
  rt.Frame();
  EXPECT_EQ(ColourOrder(), (std::vector{Rgb(2)}));
}

}  // namespace
}  // namespace engine::test
