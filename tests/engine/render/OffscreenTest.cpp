/*
 * Draws small scenes through the render system and checks the pixels that come out, then checks
 * how windows, fingers and pictures of other shapes map onto a centred 16:9 view. The fixture's
 * tests place sprites or text, run rt.Frame() and only then read pixels, projecting world
 * positions with the camera that drew them. Each renderer is moved into a RenderSystem held by a
 * Runtime, so tests keep a raw pointer taken before the move. Screen points count up from the
 * view's lower left corner, while window positions and surface rows count down from the top, so
 * several tests convert between the two.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Input.h"
#include "engine/render/InputSystem.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlWindowRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace engine {
namespace {

// Exactly 16:9, so the view fills the picture without bars and screen points need no offset.
constexpr int kW = 320, kH = 180;

class OffscreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Checked and remembered before the move, since r is empty afterwards. A fatal failure here
    // also keeps the test body from running with null pointers.
    auto r = std::make_unique<OffscreenRenderer>(kW, kH);
    ASSERT_TRUE(r->valid());
    out = r.get();
    rt.AddSystem(std::make_unique<RenderSystem>(std::move(r)));
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform()->SetPosition({0, 0, -50});
    camera = go->AddComponent<Camera>();
    camera->backgroundColor = Color::Hex(0x204060);
  }

  // Returns the sprite's renderer so a test can go on to change its alpha, flip or transform
  // before the frame is drawn.
  SpriteRenderer* Add(Shape shape, Vec3 at, unsigned hex, int order = 0) {
    GameObject* go = GameObject::Create("sprite");
    go->transform()->SetPosition(at);
    auto* sr = go->AddComponent<SpriteRenderer>(std::move(shape));
    sr->color = Color::Hex(hex);
    sr->SetSortingOrder(order);
    return sr;
  }

  // Goes through the camera's own projection, so a sample lands on its sprite at any depth as long
  // as the same world z is passed. Call it after rt.Frame(); the cast drops the fraction to pick
  // the pixel containing the point.
  Color At(Vec3 world) const {
    Vec3 s = camera->WorldToScreenPoint(world);
    return out->ReadPixel(static_cast<int>(s.x), static_cast<int>(s.y));
  }

  // The runtime owns the render system and through it the renderer, so out must not be used after
  // rt is gone.
  Runtime rt;
  OffscreenRenderer* out = nullptr;
  Camera* camera = nullptr;
};

::testing::AssertionResult IsColour(Color got, unsigned hex) {
  // Allows 0.02 per channel, about 5 levels of 255, and ignores alpha.
  Color want = Color::Hex(hex);
  if (std::abs(got.r - want.r) < 0.02f && std::abs(got.g - want.g) < 0.02f && std::abs(got.b - want.b) < 0.02f)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << got.r * 255 << ", " << got.g * 255 << ", " << got.b * 255
                                       << "), want " << std::hex << hex;
}

TEST_F(OffscreenTest, PixelAtASpritesProjectedCentreHasItsColour) {
  Add(Shape::Circle(3), {10, 5, 0}, 0xff0000);
  Add(Shape::Capsule({2, 6}), {-20, -8, 0}, 0x00ff00);
  Add(Shape::RoundedBox({5, 3}, 1), {-10, 9, 10}, 0xffff00);  // further away: drawn smaller
  rt.Frame();
  EXPECT_TRUE(IsColour(At({10, 5, 0}), 0xff0000u));
  EXPECT_TRUE(IsColour(At({-20, -8, 0}), 0x00ff00u));
  EXPECT_TRUE(IsColour(At({-10, 9, 10}), 0xffff00u));
  EXPECT_TRUE(IsColour(out->ReadPixel(2, 2), 0x204060u)) << "background";
  // This point is 4 units above the circle's centre, outside its radius of 3.
  EXPECT_TRUE(IsColour(At({10, 9, 0}), 0x204060u)) << "outside the circle";
  EXPECT_GT(out->lastFrameStats().geometryCalls, 0);
}

TEST_F(OffscreenTest, HigherOrderWinsWhereSpritesOverlap) {
  // The box is added first but has the higher order, so drawing in order of creation would leave
  // the circle's magenta in the middle.
  Add(Shape::Box({8, 8}), {0, 0, 0}, 0x0000ff, 2);
  Add(Shape::Circle(2), {0, 0, 0}, 0xff00ff, 1);
  rt.Frame();
  EXPECT_TRUE(IsColour(At({0, 0, 0}), 0x0000ffu));
}

TEST_F(OffscreenTest, MirroringAndFlipsTurnShapesOver) {
  // A wedge pointing right (+x) from its origin.
  Shape wedge = Shape::Polygon({{0, -2}, {8, 0}, {0, 2}});
  // Each wedge spans 8 units to one side of its origin and lies on its own row, so sampling 3
  // units left and right tells which way it points. The lvalue is copied into each sprite, leaving
  // wedge usable for the next.
  Add(wedge, {0, 10, 0}, 0xff0000);
  Add(wedge, {0, 0, 0}, 0x00ff00)->transform()->SetLocalEulerAngles({0, 180, 0});
  Add(wedge, {0, -10, 0}, 0x0000ff)->flipX = true;
  rt.Frame();
  EXPECT_TRUE(IsColour(At({3, 10, 0}), 0xff0000u));
  EXPECT_TRUE(IsColour(At({-3, 10, 0}), 0x204060u));
  EXPECT_TRUE(IsColour(At({-3, 0, 0}), 0x00ff00u)) << "y rotation 180 mirrors";
  EXPECT_TRUE(IsColour(At({3, 0, 0}), 0x204060u));
  EXPECT_TRUE(IsColour(At({-3, -10, 0}), 0x0000ffu)) << "flipX mirrors";
}

TEST_F(OffscreenTest, EdgesAreSmoothedAndTranslucencyBlends) {
  Add(Shape::Circle(20), {0, 0, 0}, 0xffffff);
  // At x = -38 the box is well clear of the circle, which ends at x = -20, so it blends with the
  // background alone.
  Add(Shape::Box({6, 6}), {-38, 0, 0}, 0xff0000)->color.a = 0.5f;
  rt.Frame();
  // Around the circle's outline most pixels sit between the two colours.
  Vec3 c = camera->WorldToScreenPoint({0, 0, 0});
  // The radius in pixels, measured by projecting a point on the rim, so the test needs no
  // knowledge of the field of view.
  float rpx = camera->WorldToScreenPoint({20, 0, 0}).x - c.x;
  int between = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      // Distances are taken from pixel centres, hence the half pixel.
      float d = std::hypot(static_cast<float>(x) + 0.5f - c.x, static_cast<float>(y) + 0.5f - c.y);
      float g = out->ReadPixel(x, y).g;
      // Green is about 0.25 in the background and 1 in the circle, so 0.3 to 0.9 admits only
      // blended pixels. The ring of 3 pixels either side of the outline keeps out anything
      // elsewhere.
      if (std::abs(d - rpx) < 3 && g > 0.3f && g < 0.9f) ++between;
    }
  // Asks for blended pixels along at least 60% of the circumference, so a rim smoothed in just a
  // few places fails.
  EXPECT_GT(between, static_cast<int>(2 * kPi * rpx * 0.6f)) << "a feathered rim blends the edge";
  Color half = At({-38, 0, 0});
  // Half red over 0x204060 gives red (1 + 32/255) / 2, about 0.56, and blue (96/255) / 2, about
  // 0.19.
  EXPECT_NEAR(half.r, (1.0f + 0x20 / 255.0f) / 2, 0.03f);
  EXPECT_NEAR(half.b, (0x60 / 255.0f) / 2, 0.03f);
}

TEST_F(OffscreenTest, TextIsDrawn) {
  GameObject* go = GameObject::Create("text");
  go->transform()->SetPosition({0, 0, 0});
  auto* tm = go->AddComponent<TextMesh>();
  tm->text = "88";
  tm->fontSize = 100;
  tm->characterSize = 2;  // 20 units tall: most of the view
  tm->fontStyle = FontStyle::Bold;
  tm->color = Color::Hex(0xffffff);
  rt.Frame();
  int lit = 0;
  // Counts nearly white pixels. More than 500 of the 57,600 must be lit, which a few stray ones
  // could not reach.
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) lit += out->ReadPixel(x, y).g > 0.9f;
  EXPECT_GT(lit, 500);
  EXPECT_TRUE(IsColour(out->ReadPixel(2, 2), 0x204060u));
}

TEST_F(OffscreenTest, SavesAPngThatReadsBack) {
  Add(Shape::Circle(4), {12, -6, 0}, 0xff8800);
  rt.Frame();
  // The process id keeps test processes running at the same time from writing to one file.
  std::string path =
      (std::filesystem::temp_directory_path() / ("brawlix_offscreen_" + std::to_string(::getpid()) + ".png")).string();
  ASSERT_TRUE(out->SavePng(path));
  SDL_Surface* s = IMG_Load(path.c_str());
  ASSERT_NE(s, nullptr) << IMG_GetError();
  EXPECT_EQ(s->w, kW);
  EXPECT_EQ(s->h, kH);
  // The loaded surface may have any pixel layout; this one has 32 bits per pixel, which the Uint32
  // read below depends on.
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB888, 0);
  Vec3 p = camera->WorldToScreenPoint({12, -6, 0});
  // Screen y counts up from the bottom and image rows count down from the top, so y = 0 is row
  // 179.
  int row = kH - 1 - static_cast<int>(p.y);
  // The pitch is in bytes, so the row offset is applied to a byte pointer before the cast. The
  // mask below drops the unused top byte.
  Uint32 px = reinterpret_cast<Uint32*>(static_cast<Uint8*>(rgb->pixels) + row * rgb->pitch)[static_cast<int>(p.x)];
  EXPECT_EQ(px & 0xffffff, 0xff8800u);
  SDL_FreeSurface(rgb);
  SDL_FreeSurface(s);
  std::filesystem::remove(path);

  EXPECT_FALSE(out->SavePng("/nonexistent-dir/x.png"));
}

TEST(WindowTest, TheViewStaysSixteenByNineInAResizedWindow) {
  // The dummy driver, asked for by name (as the tests' environment does), gives a real window.
  WindowOptions wo;
  wo.width = 1280;
  wo.height = 720;
  SdlWindowRenderer::Failure failure{};
  std::string why;
  auto w = SdlWindowRenderer::Create(wo, &failure, &why);
  ASSERT_TRUE(w) << why;
  EXPECT_EQ(w->width(), 1280);
  EXPECT_EQ(w->WindowToScreen({0, 0}), (Vec2{0, 720})) << "window top-left is the view's top-left";
  // Resizing the SDL window is followed by UpdateSize(), after which width() and height() give the
  // new view: 1000 * 9 / 16 = 562.5, rounded to 563.
  SDL_SetWindowSize(w->window(), 1000, 1000);
  w->UpdateSize();
  EXPECT_EQ(w->width(), 1000);
  EXPECT_EQ(w->height(), 563);
  // The bar above is (1000 - 563) / 2 = 218 pixels after truncation, so window row 218 + 563 is
  // the view's lower edge, screen y = 0.
  Vec2 p = w->WindowToScreen({500, 218 + 563});
  EXPECT_NEAR(p.x, 500, 0.01f);
  EXPECT_NEAR(p.y, 0, 0.01f) << "the bottom of the view, above the lower bar";
  w->BeginFrame(Color::Red());
  DrawList dl;
  dl.Reset(w->width(), w->height());
  dl.FillCircle({500, 280}, 50, Color::White());
  w->Submit(dl);
  w->EndFrame();
  EXPECT_GT(w->lastFrameStats().triangles, 0);
}

// A finger reaches the game where it touches the window, whatever the window's shape: SDL's
// renderer rewrites finger positions against its viewport, which frames set to the letterbox.
TEST(WindowTest, FingersLandWhereTheyTouchInAnyWindowShape) {
  struct Case {
    int width, height;
    Vec2 window, screen;
  };
  // Take the bar's offset from the window position, then flip y within the view. For the first
  // case x is 112 - 75 = 37 and y is 390 - 34 = 356; for the last, y is 563 - (771 - 218) = 10.
  const Case cases[] = {
      {844, 390, {112, 34}, {37, 356}},     // a phone sideways: 75 pixels of bar on either side
      {844, 390, {80, 380}, {5, 10}},       // near the view's lower left corner
      {915, 412, {700, 400}, {609, 12}},    // a taller phone: 91 pixels of bar
      {1280, 720, {640, 700}, {640, 20}},   // 16:9: the window is the view
      {1000, 1000, {500, 771}, {500, 10}},  // bars above and below (218 pixels each)
  };
  for (const Case& c : cases) {
    // Input is static and outlives each Runtime, so touches from the previous case must be
    // cleared.
    Input::Reset();
    WindowOptions wo;
    wo.width = c.width;
    wo.height = c.height;
    SdlWindowRenderer::Failure failure{};
    std::string why;
    auto window = SdlWindowRenderer::Create(wo, &failure, &why);
    ASSERT_TRUE(window) << why;
    // Taken before window is moved into the render system; the input callback and PushFinger go on
    // using it while rt lives.
    SdlWindowRenderer* w = window.get();
    {
      Runtime rt;
      rt.AddSystem(std::make_unique<InputSystem>([w](Vec2 p) { return w->WindowToScreen(p); }));
      rt.AddSystem(std::make_unique<RenderSystem>(std::move(window)));
      rt.Frame();  // draws once: the letterboxed view is the renderer's viewport from here on
      w->PushFinger(7, TouchPhase::Began, c.window);
      rt.Frame();
      ASSERT_EQ(Input::touchCount(), 1) << c.width << "x" << c.height;
      Vec2 got = Input::GetTouch(0).position;
      EXPECT_NEAR(got.x, c.screen.x, 0.5f) << c.width << "x" << c.height << " at " << c.window.x << "," << c.window.y;
      EXPECT_NEAR(got.y, c.screen.y, 0.5f) << c.width << "x" << c.height << " at " << c.window.x << "," << c.window.y;
      // Lifts the same finger id, so the touch ends instead of staying down.
      w->PushFinger(7, TouchPhase::Ended, c.window);
      rt.Frame();
      EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    }
  }
  Input::Reset();
}

TEST(LetterboxTest, KeepsSixteenByNineCentred) {
  using R = SdlWindowRenderer::PixelRect;
  struct Case {
    int w, h;
    R want;
  };
  // The tighter side sets the size and odd leftovers truncate: 720x1280 gives a height of 405 and
  // an offset of 875 / 2 = 437. An empty window gives an empty rectangle.
  const Case cases[] = {
      {1280, 720, {0, 0, 1280, 720}},   {1920, 1080, {0, 0, 1920, 1080}}, {1000, 1000, {0, 218, 1000, 563}},
      {2000, 720, {360, 0, 1280, 720}}, {720, 1280, {0, 437, 720, 405}},  {0, 0, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(SdlWindowRenderer::Letterbox(c.w, c.h), c.want) << c.w << "x" << c.h;
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A picture of another shape, as a phone held upright or a tall window: the 16:9 view sits
// between black bars, whole, as in a window, instead of being cut to the picture.
TEST(OffscreenShape, APictureOfAnotherShapeLetterboxesTheView) {
  struct Case {
    int width, height;
    int viewWidth, viewHeight;
  };
  // 390 * 9 / 16 = 219.4 gives height 219, and 390 * 16 / 9 = 693.3 gives width 693. The 320x180
  // picture already fits and must get no bars.
  const Case cases[] = {{390, 844, 390, 219}, {844, 390, 693, 390}, {320, 180, 320, 180}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    Runtime rt;
    auto r = std::make_unique<OffscreenRenderer>(c.width, c.height);
    ASSERT_TRUE(r->valid());
    OffscreenRenderer* out = r.get();
    rt.AddSystem(std::make_unique<RenderSystem>(std::move(r)));
    EXPECT_EQ(out->width(), c.viewWidth);
    EXPECT_EQ(out->height(), c.viewHeight);
    EXPECT_EQ(Camera::viewWidth(), c.viewWidth) << "the scene lays out for the view";
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform()->SetPosition({0, 0, -50});
    go->AddComponent<Camera>()->backgroundColor = Color::Hex(0x204060);
    rt.Frame();
    SDL_Surface* s = out->surface();
    ASSERT_EQ(s->w, c.width);
    // Reads the whole picture, bars included, from its top left corner, whereas ReadPixel counts
    // from the view's corner. Assumes 4 bytes per pixel.
    auto pixel = [s](int x, int y) {
      Uint8 red, green, blue;
      SDL_GetRGB(*reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4),
                 s->format, &red, &green, &blue);
      return Color{red / 255.0f, green / 255.0f, blue / 255.0f, 1};
    };
    const bool bars = c.width != c.viewWidth || c.height != c.viewHeight;
    EXPECT_TRUE(IsColour(pixel(0, 0), bars ? 0x000000 : 0x204060)) << "the corner";
    EXPECT_TRUE(IsColour(pixel(c.width / 2, c.height / 2), 0x204060)) << "the middle is the view";
    EXPECT_TRUE(IsColour(out->ReadPixel(0, 0), 0x204060)) << "screen points count from the view's corner";
  }
}

}  // namespace
}  // namespace engine
