/*
 * Registers a scene called "ui-demo" that shows the UI toolkit on one canvas: tap buttons, a
 * progress ring and bar, a masked scrolling list and a joystick. The scene's callback runs Build,
 * which creates the whole tree in code; small helpers place the rectangles, add images and
 * assemble panels and buttons. Child order matters, since later siblings are drawn over earlier
 * ones. After that, control lies with the button handlers, which write to one shared status line,
 * and with a component that plays a scripted drag on the joystick through the event system and
 * prints the resulting direction each frame.
 */
#include "content/UiDemo.h"

#include <cmath>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "content/Icons.h"
#include "content/UiNodes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTween.h"

namespace content {
namespace {

using engine::Color;
using engine::DrawList;
using engine::Image;
using engine::Rect;
using engine::RectTransform;
using engine::Text;
using engine::TextAnchor;
using engine::Transform;
using engine::Vec2;

constexpr Color kBackground = Color::Hex(0x141a29);
constexpr Color kPanel = Color::Hex(0x212a40);
constexpr Color kRow = Color::Hex(0x2b3652);
constexpr Color kTrack = Color::Hex(0x10151f);
constexpr Color kBlue = Color::Hex(0x4f8cff);
constexpr Color kOrange = Color::Hex(0xffae42);
constexpr Color kGreen = Color::Hex(0x35c98b);
constexpr Color kPink = Color::Hex(0xff5c7a);
constexpr Color kText = Color::Hex(0xeef2fa);
constexpr Color kMuted = Color::Hex(0x8d99b3);

// pos is the offset of the rectangle's centre from the parent's centre, with y pointing up, so
// panels at x -620, 0 and 620 stand side by side.
RectTransform* Centered(const std::string& name, Transform* parent, Vec2 pos, Vec2 size) {
  return Node(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
}
// With anchors at opposite corners the size is relative to the parent, so -2 * inset takes inset
// off every side: inset 34 in a 320 square leaves 252.
RectTransform* Stretch(const std::string& name, Transform* parent, float inset = 0) {
  return Node(name, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset});
}

// Adds a new Image on every call, so call it once per object and restyle the returned image. A
// radius of 0 leaves the image's shape untouched; callers that want an ellipse set it afterwards.
Image* Fill(RectTransform* rt, Color c, float radius = 0) {
  auto* img = rt->gameObject()->AddComponent<Image>();
  img->SetColor(c);
  if (radius > 0) img->SetRoundedRect(radius);
  return img;
}

// --- pieces ---------------------------------------------------------------------------------

RectTransform* Panel(const std::string& name, Transform* parent, Vec2 pos, Vec2 size, const std::string& title) {
  RectTransform* p = Centered(name, parent, pos, size);
  Image* bg = Fill(p, kPanel, 32);
  bg->SetShadow({0, -10}, 28, Color{0, 0, 0, 0.45f});
  // The title strip hangs from the top edge, 36 in from each side, and ends 28 + 56 = 84 below the
  // top. Panel content has to start lower than that.
  RectTransform* head = Node("Title", p->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -28}, {-72, 56});
  AddLabel(head, title, 40, kText, TextAnchor::MiddleLeft, true);
  return p;
}

// Sets no size or position of its own: the parent's layout group must supply them. counter is kept
// as a raw pointer and used without a check on each tap, so it must be a real Text that lives as
// long as the button.
RectTransform* PillButton(Transform* parent, const std::string& label, Color c, engine::Image::IconDrawer icon,
                          engine::Text* counter) {
  RectTransform* b = RectTransform::Create(label, parent);
  // Radius 48 is half of the menu grid's 96 cell height, which makes the ends full half circles.
  // Change the two together.
  Image* img = Fill(b, c, 48);
  img->SetShadow({0, -6}, 14, Color{0, 0, 0, 0.35f});
  auto* button = b->gameObject()->AddComponent<engine::Button>();
  button->onClick += [counter, label] {
    // One static serves every closure made here, so the count runs over all pill buttons: Play,
    // then Shop, then Play ends with "Play pressed (3 taps)".
    static int clicks = 0;
    counter->SetText(fmt::format("{} pressed ({} taps)", label, ++clicks));
  };
  RectTransform* ic = Node("Icon", b->transform(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {34, 0}, {52, 52});
  auto* iconImg = ic->gameObject()->AddComponent<Image>();
  iconImg->SetIcon(std::move(icon));
  // The icon lies over the button's image; taking it out of raycasts lets a tap on it reach the
  // button.
  iconImg->SetRaycastTarget(false);
  RectTransform* text = Stretch("Label", b->transform());
  // Moving only the left edge in by 70 shifts the centred label 35 to the right, which balances
  // the icon on the left.
  text->SetOffsetMin({70, 0});
  AddLabel(text, label, 40, Color::White(), TextAnchor::MiddleCenter, true)->SetShadow({0, -2}, Color{0, 0, 0, 0.25f});
  return b;
}

// Scripts a finger on the joystick for the first second, then shows the stick's direction.
class StickDemo : public engine::Component {
 public:
  engine::Ref<engine::Joystick> stick;
  engine::Ref<Text> readout;
  // 0 waits to press, 1 drags and then holds, 2 is done. No branch matches 2, so the script plays
  // once and the stick is then left to real pointers.
  int phase = 0;

  // Advances the script by at most one phase per frame, so the press, and at least one move before
  // the release, happen even if the first frame comes late. Unscaled time keeps it going when game
  // time is slowed or stopped.
  void Update() override {
    double t = engine::Time::unscaledTime();
    engine::EventSystem* es = engine::EventSystem::current();
    if (es && stick) {
      // Read anew each frame, so the scripted finger stays with the base if the layout changes
      // during the drag.
      Vec2 c = RectTransform::Of(stick->background->gameObject())->GetWorldRect().center();
      if (phase == 0 && t > 0.2) {
        // Pointer id 7 ties the press, moves and release together as one finger; all three calls
        // must use the same id.
        es->InjectPointerDown(7, c);
        phase = 1;
      } else if (phase == 1) {
        // k rises from 0 to 1 between 0.2 s and 0.8 s and then stays at 1. At t = 0.5 it is 0.5,
        // so with a canvas scale of 1 the finger is at (35, 22.5) from the centre.
        float k = static_cast<float>(std::min((t - 0.2) / 0.6, 1.0));
        // The drag distance is given in canvas units; the scale factor converts it, so the drag
        // covers the same part of the base at any window size.
        float scale = stick->GetComponentInParent<engine::Canvas>()->scaleFactor();
        es->InjectPointerMove(7, c + Vec2{70, 45} * (k * scale));
        if (t > 2.5) {
          es->InjectPointerUp(7, c);
          phase = 2;
        }
      }
    }
    if (readout && stick) {
      Vec2 d = stick->Direction();
      readout->SetText(fmt::format("direction ({:+.2f}, {:+.2f})", d.x, d.y));
    }
  }
};

void Build() {
  // Comes first because the buttons, the list and the stick get their input through the event
  // system, and StickDemo skips its script while there is none.
  engine::EventSystem::Ensure();
  engine::Canvas* canvas = engine::Canvas::Create("Canvas");
  canvas->SetSortingLayerName("UI");
  Transform* root = canvas->transform();

  // Backdrop with two soft glows for depth.
  Fill(Stretch("Backdrop", root), kBackground)->SetRaycastTarget(false);
  // The first entry spells out std::tuple to fix the element type; the entries after it may then
  // use plain braces. Both glows reach past the canvas edge: the blue one spans x from -1200 to
  // -440, while the canvas ends at -960.
  for (auto [pos, size, c] : {std::tuple{Vec2{-820, 480}, 760.0f, kBlue}, {Vec2{860, -500}, 700.0f, kPink}}) {
    Image* glow = Fill(Centered("Glow", root, pos, {size, size}), c.WithAlpha(0.06f));
    glow->SetShape(Image::Shape::Ellipse);
    glow->SetRaycastTarget(false);
  }

  RectTransform* title = Node("Heading", root, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -46}, {1200, 80});
  AddLabel(title, "UI toolkit", 64, kText, TextAnchor::MiddleCenter, true)->SetShadow({0, -3}, Color{0, 0, 0, 0.4f});
  RectTransform* sub = Node("Subheading", root, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -124}, {1400, 44});
  AddLabel(sub, "1920 x 1080 reference canvas, scaled to the window", 28, kMuted, TextAnchor::MiddleCenter);

  // Status line at the bottom, written by the buttons.
  RectTransform* status = Node("Status", root, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 40}, {900, 44});
  // Created before the buttons because their handlers capture this pointer.
  Text* statusText = AddLabel(status, "tap a button, drag the list or the stick", 28, kMuted, TextAnchor::MiddleCenter);

  // Left: a menu of pill buttons laid out by a one-column grid.
  RectTransform* menu = Panel("Menu", root, {-620, 70}, {520, 600}, "Menu");
  // The column is 520 - 72 = 448 wide, exactly one grid cell. Three buttons take 3 * 96 + 2 * 28 =
  // 344 and end 454 below the panel's top, clear of the note, which begins at 486; a fourth would
  // run into it.
  RectTransform* column = Node("Buttons", menu->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -110}, {-72, 400});
  auto* grid = column->gameObject()->AddComponent<engine::GridLayoutGroup>();
  grid->cellSize = {448, 96};
  grid->spacing = {0, 28};
  grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 1;
  PillButton(column->transform(), "Play", kBlue, PlayIcon, statusText);
  // CoinIcon and GearIcon are called with a colour to make a drawer, while PlayIcon is passed as
  // the drawer itself.
  PillButton(column->transform(), "Shop", kOrange, CoinIcon(kOrange), statusText);
  PillButton(column->transform(), "Settings", kGreen, GearIcon(kGreen), statusText);
  RectTransform* note = Node("Note", menu->transform(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 34}, {-72, 80});
  AddLabel(note, "A grid layout of rounded images with vector icons.", 24, kMuted, TextAnchor::LowerLeft);

  // Middle: a radial progress ring and a filled bar.
  RectTransform* progress = Panel("Progress", root, {0, 70}, {560, 600}, "Progress");
  RectTransform* ring = Centered("Ring", progress->transform(), {0, 40}, {320, 320});
  Fill(ring, kTrack)->SetShape(Image::Shape::Ellipse);
  Image* arc = Fill(Stretch("Arc", ring->transform()), kBlue);
  arc->SetShape(Image::Shape::Ellipse);
  arc->SetType(Image::Type::Filled);
  arc->SetFillMethod(Image::FillMethod::Radial360);
  arc->SetFillOrigin(Image::FromTop);
  // Starts at 0.15 of the circle (54 degrees), and the tween takes it to 0.68 in 0.8 s. The "68%"
  // label is fixed text, so change it along with the target.
  arc->SetFillAmount(0.15f);
  engine::UiTween::FillAmount(arc, 0.68f, 0.8f).SetEase(engine::Ease::OutCubic).SetUpdate(true);
  // Drawn over the arc in the panel's own colour, which turns the disc into a band 34 wide. It
  // must be created after the arc and before the texts, or it would cover them.
  Image* hole = Fill(Stretch("Hole", ring->transform(), 34), kPanel);
  hole->SetShape(Image::Shape::Ellipse);
  RectTransform* pct = Centered("Percent", ring->transform(), {0, 14}, {240, 90});
  AddLabel(pct, "68%", 76, kText, TextAnchor::MiddleCenter, true);
  RectTransform* lvl = Centered("Level", ring->transform(), {0, -50}, {240, 40});
  AddLabel(lvl, "level 7", 28, kMuted, TextAnchor::MiddleCenter);

  RectTransform* bar = Centered("Bar", progress->transform(), {0, -192}, {448, 34});
  Fill(bar, kTrack, 17);
  Image* barFill = Fill(Stretch("Fill", bar->transform()), kGreen, 17);
  barFill->SetType(Image::Type::Filled);
  barFill->SetFillMethod(Image::FillMethod::Horizontal);
  // Matches the fixed text below it: 450 / 1000 = 0.45.
  barFill->SetFillAmount(0.45f);
  RectTransform* xp = Centered("XP", progress->transform(), {0, -240}, {448, 40});
  AddLabel(xp, "XP  450 / 1000", 28, kMuted, TextAnchor::MiddleCenter);

  // Right: a masked, scrolling shop list.
  RectTransform* shop = Panel("Shop", root, {620, 70}, {520, 600}, "Shop");
  // Leaves a 472 by 472 window, from 104 below the panel's top to 24 above its bottom. The width
  // equals the list's cell width, so rows fit without sideways scrolling.
  RectTransform* view = Node("View", shop->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -40}, {-48, -128});
  // The image is invisible but, unlike the decorations, stays a raycast target, so the view can
  // also be dragged in the gaps between rows.
  Fill(view, Color::Clear());
  view->gameObject()->AddComponent<engine::RectMask2D>();
  RectTransform* content = Node("Content", view->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
  auto* list = content->gameObject()->AddComponent<engine::GridLayoutGroup>();
  list->cellSize = {472, 92};
  list->spacing = {0, 14};
  list->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  list->constraintCount = 1;
  const char* names[] = {"Katana",     "War hammer", "Boomerang", "Shield",  "Spear",
                         "Chain whip", "Crossbow",   "Mace",      "Trident", "Jetpack"};
  // The count must match names; a larger one would read past the array.
  for (int i = 0; i < 10; ++i) {
    RectTransform* row = RectTransform::Create(names[i], content);
    Fill(row, kRow, 22);
    RectTransform* ic = Node("Icon", row->transform(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {22, 0}, {56, 56});
    Image* icon = ic->gameObject()->AddComponent<Image>();
    // Rows 2, 5 and 8 get a pink heart, the others an orange star.
    icon->SetIcon(i % 3 == 2 ? engine::Image::IconDrawer(HeartIcon) : engine::Image::IconDrawer(StarIcon));
    icon->SetColor(i % 3 == 2 ? kPink : kOrange);
    icon->SetRaycastTarget(false);
    // Starts 96 in, past the icon that ends at 78, and gives up a further 150 for the price: 472 -
    // 246 = 226 wide.
    RectTransform* name = Node("Name", row->transform(), {0, 0}, {1, 1}, {0, 0.5f}, {96, 0}, {-96 - 150, 0});
    AddLabel(name, names[i], 32, kText, TextAnchor::MiddleLeft);
    RectTransform* price = Node("Price", row->transform(), {1, 0}, {1, 1}, {1, 0.5f}, {-24, 0}, {150, 0});
    AddLabel(price, fmt::format("{}", 150 * (i + 1)), 32, kOrange, TextAnchor::MiddleRight, true);
  }
  // Must follow the loop, because the preferred height depends on the rows: 10 * 92 + 9 * 14 =
  // 1046 without padding, of which the view shows 472.
  content->SetSizeDelta({0, list->PreferredSize().y});
  auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
  scroll->content = content;
  scroll->horizontal = false;

  // Bottom left: the joystick; bottom right: round icon buttons in a horizontal layout.
  RectTransform* area = Node("Stick", root, {0, 0}, {0, 0}, {0, 0}, {40, 24}, {300, 300});
  Fill(area, Color::Clear());
  RectTransform* base = Centered("Base", area->transform(), {0, 0}, {210, 210});
  Image* baseImg = Fill(base, Color{1, 1, 1, 0.08f});
  baseImg->SetShape(Image::Shape::Ellipse);
  baseImg->SetOutline(4, Color{1, 1, 1, 0.3f});
  baseImg->SetRaycastTarget(false);
  RectTransform* knob = Centered("Knob", base->transform(), {0, 0}, {96, 96});
  Image* knobImg = Fill(knob, Color::Hex(0xdfe7f7));
  knobImg->SetShape(Image::Shape::Ellipse);
  knobImg->SetShadow({0, -5}, 14, Color{0, 0, 0, 0.4f});
  knobImg->SetRaycastTarget(false);
  auto* stick = area->gameObject()->AddComponent<engine::Joystick>();
  stick->background = base;
  stick->handle = knob;
  stick->floating = false;
  RectTransform* readout = Node("Readout", root, {0, 0}, {0, 0}, {0, 0}, {360, 150}, {420, 40});
  auto* demo = area->gameObject()->AddComponent<StickDemo>();
  demo->stick = stick;
  // The text stays empty until the first Update fills it in.
  demo->readout = AddLabel(readout, "", 26, kMuted, TextAnchor::MiddleLeft);

  // Four buttons of 114 with gaps of 36 need 564 of the 588 width; a fifth would need a wider row.
  RectTransform* tools = Node("Tools", root, {1, 0}, {1, 0}, {1, 0}, {-48, 48}, {588, 120});
  auto* row = tools->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
  row->spacing = 36;
  row->childAlignment = TextAnchor::MiddleRight;
  struct Tool {
    const char* name;
    Color color;
    engine::Image::IconDrawer icon;
  };
  const Tool toolset[] = {{"Resume", kBlue, PlayIcon},
                          {"Pause", kRow, PauseIcon},
                          {"Like", kPink, HeartIcon},
                          {"Options", kGreen, GearIcon(kGreen)}};
  for (const Tool& t : toolset) {
    // The zero position is only a starting value, as the horizontal layout group places the
    // buttons.
    RectTransform* b = Centered(t.name, tools->transform(), {0, 0}, {114, 114});
    Image* img = Fill(b, t.color);
    img->SetShape(Image::Shape::Ellipse);
    img->SetShadow({0, -6}, 14, Color{0, 0, 0, 0.35f});
    auto* button = b->gameObject()->AddComponent<engine::Button>();
    // The handler captures its own copy of the name because toolset, and t with it, is gone once
    // Build returns.
    std::string n = t.name;
    button->onClick += [statusText, n] { statusText->SetText(n + " tapped"); };
    RectTransform* ic = Stretch("Icon", b->transform(), 30);
    Image* icon = ic->gameObject()->AddComponent<Image>();
    icon->SetIcon(t.icon);
    icon->SetRaycastTarget(false);
  }
}

}  // namespace

void RegisterUiDemo() {
  // Build runs when the scene is set up, not at registration. The Scene argument goes unused,
  // since the canvas is created without a parent.
  engine::SceneManager::Register("ui-demo", [](engine::Scene&) { Build(); });
}

}  // namespace content
