/*
 * Builds the daily reward calendar, the lucky wheel and the online reward pop-up from nodes,
 * pictures and labels, then hands the parts to the components that run them. BuildDailyScreens
 * creates the two timer components first, because the screen builders store their links in them.
 * The builders hold no state of their own: labels, masks and state nodes go into fields of
 * DailyReward, Spin and OnlineRewardController. A click runs a small lambda that calls one of
 * these components or the shared screen and pop-up events. Slots, slices and state nodes are
 * matched by their place in arrays and lists, so the build order matters as much as the layout.
 */
#include "content/DailyScreens.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/Icons.h"
#include "content/MenuWidgets.h"
#include "content/PowerUpBar.h"
#include "content/UiNodes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/TravelerRefs.h"
#include "menus/AnimatedButton.h"
#include "menus/DailyReward.h"
#include "menus/DateTimeController.h"
#include "menus/HiddenStuffs.h"
#include "menus/MenuRefs.h"
#include "menus/OnlineRewardController.h"
#include "menus/PopUpEvent.h"
#include "menus/ShopGrid.h"
#include "menus/Spin.h"
#include "menus/UIScreen.h"
#include "menus/UIScreenEvent.h"
#include "menus/WheelArrow.h"
#include "menus/WheelItem.h"
#include "profile/DailyCalendar.h"
#include "profile/EquipableReward.h"

namespace content {

using brawlix::AnimatedButton;
using engine::Color;
using engine::DrawList;
using engine::Image;
using engine::Rect;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vec2;
namespace mc = menu_colors;

namespace {

constexpr float kPi = 3.14159265f;

// Anchors and pivot all sit in the middle, so pos is the offset from the parent's centre to this
// node's centre, with y pointing up.
RectTransform* Centered(const std::string& name, engine::Transform* parent, Vec2 pos, Vec2 size) {
  return Node(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
}

// Adds a drawn icon that takes no raycasts, so a picture laid over a button does not catch the
// taps meant for it.
Image* Picture(RectTransform* rt, Image::IconDrawer icon, Color color) {
  auto* img = rt->gameObject()->AddComponent<Image>();
  img->SetIcon(std::move(icon));
  img->SetColor(color);
  img->SetRaycastTarget(false);
  return img;
}

// A stick figure (a skin prize).
void FigureIcon(DrawList& l, Rect r, Color c) {
  Vec2 m = r.center();
  // Half the shorter side, so the figure keeps its proportions in a wide or tall rectangle. The
  // offsets below are fractions of it: in a 96 by 96 box s is 48, the head's centre is about 30
  // above the middle and the feet end about 41 below it.
  float s = std::min(r.width, r.height) * 0.5f;
  l.FillCircle({m.x, m.y + 0.62f * s}, 0.24f * s, c);
  float w = 0.13f * s;
  l.Line({m.x, m.y + 0.4f * s}, {m.x, m.y - 0.25f * s}, w, c);
  l.Line({m.x, m.y + 0.25f * s}, {m.x - 0.5f * s, m.y + 0.4f * s}, w, c);
  l.Line({m.x, m.y + 0.25f * s}, {m.x + 0.55f * s, m.y + 0.5f * s}, w, c);
  l.Line({m.x, m.y - 0.25f * s}, {m.x - 0.4f * s, m.y - 0.85f * s}, w, c);
  l.Line({m.x, m.y - 0.25f * s}, {m.x + 0.4f * s, m.y - 0.85f * s}, w, c);
}

// A check mark (a claimed day).
void CheckIcon(DrawList& l, Rect r, Color c) {
  float s = std::min(r.width, r.height);
  // The bottom left corner of the largest square centred in the rectangle. Both strokes are
  // measured from it and share the point (0.42, 0.26), which forms the corner of the tick.
  Vec2 o{r.x + (r.width - s) / 2, r.y + (r.height - s) / 2};
  l.Line(o + Vec2{0.18f * s, 0.5f * s}, o + Vec2{0.42f * s, 0.26f * s}, 0.14f * s, c);
  l.Line(o + Vec2{0.42f * s, 0.26f * s}, o + Vec2{0.84f * s, 0.74f * s}, 0.14f * s, c);
}

// The pointer over the wheel's top: a downward wedge.
void PointerIcon(DrawList& l, Rect r, Color c) {
  // Two corners on the top edge, inset by a tenth of the width, and the tip at the middle of the
  // bottom edge, since y grows upwards.
  const Vec2 pts[3] = {
      {r.x + r.width * 0.1f, r.y + r.height}, {r.x + r.width * 0.9f, r.y + r.height}, {r.x + r.width * 0.5f, r.y}};
  l.FillConvexPolygon(pts, c);
}

// A small "+" beside the coin of the gold stand-ins.
void PlusIcon(DrawList& l, Rect r, Color c) {
  Vec2 m = r.center();
  // The length of one arm from the centre. A 40 by 40 box gives arms of 16 and strokes 8 thick.
  float s = std::min(r.width, r.height) * 0.4f;
  l.Line({m.x - s, m.y}, {m.x + s, m.y}, s * 0.5f, c);
  l.Line({m.x, m.y - s}, {m.x, m.y + s}, s * 0.5f, c);
}

// The picture for a calendar day, counted from 1. Day 7 has no case of its own and takes the gift
// from the default branch. The choice is fixed here while the amounts for days 1 to 6 come from
// DailyCalendar, so a change to the calendar's prizes has to be repeated here and in DayColor.
Image::IconDrawer DayIcon(int day) {
  switch (day) {
    case 1:
    case 3:
      return CoinIcon(Color::Hex(0xd9921c));
    case 2:
      return PowerUpIcon(1);
    case 4:
      return PowerUpIcon(0);
    case 5:
      return GemIcon;
    case 6:
      return PowerUpIcon(2);
    default:
      return GiftIcon(mc::kRed);
  }
}

// The colour that goes with DayIcon's picture for the same day. The two switches group the days
// alike and should be edited together.
Color DayColor(int day) {
  switch (day) {
    case 1:
    case 3:
      return mc::kGold;
    case 2:
      return Color::Hex(0x3fae5a);
    case 4:
      return Color::Hex(0x3d8fd6);
    case 5:
      return Color::White();
    case 6:
      return Color::Hex(0xd9573a);
    default:
      return mc::kGold;
  }
}

// A red dot with "!" at the top right of a button.
engine::GameObject* Badge(engine::Transform* button) {
  // Centred 10 units inside the button's top right corner and 44 across, so it sticks out 12 units
  // past both edges. The corner radius of 22 is half the size, which turns the square into a
  // circle.
  RectTransform* noti = Node("Notice", button, {1, 1}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {44, 44});
  FillRect(noti, mc::kRed, 22)->SetRaycastTarget(false);
  AddLabel(StretchNode("Mark", noti->transform()), "!", 32, mc::kText, TextAnchor::MiddleCenter, true);
  // The badge is returned switched on. The caller keeps it in a noti field, through which it can
  // be shown or hidden later.
  return noti->gameObject();
}

// Builds the calendar and joins it to its DailyReward component, the menu references and the
// timers. dailyButton may be null, while refs and timers are used without a check and must exist.
brawlix::UIScreen* BuildDailyReward(engine::Transform* canvas, engine::GameObject* dailyButton, brawlix::MenuRefs* refs,
                                    brawlix::DateTimeController* timers) {
  brawlix::UIScreen* screen = PlainScreen("Daily Reward", canvas, "Daily Reward", brawlix::MenuScreenName::DailyReward);
  RectTransform* pane = ScreenContent(screen);
  // Pinned under the header by its top edge, so the collapse shrinks it upwards into a strip.
  pane->SetAnchors({0.5f, 0.78f}, {0.5f, 0.78f});
  pane->SetPivot({0.5f, 1});
  pane->SetSizeDelta({1500, 640});
  auto* daily = screen->gameObject()->AddComponent<brawlix::DailyReward>();
  daily->screen = screen;
  daily->pane = pane;
  daily->canvas = RectTransform::Of(screen->gameObject());
  daily->value = 300;

  // The row of days hangs 30 units below the pane's top edge, so it keeps that distance when the
  // pane's height changes. The same node goes to the component and to the menu references.
  RectTransform* grid = Node("Days", pane->transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -30}, {1400, 240});
  daily->gridContent = grid;
  refs->dailyRewardGrid = grid;
  for (int day = 1; day <= 7; ++day) {
    // Spreads the seven cards evenly around the row's middle: day 1 lands at -600, day 4 at 0 and
    // day 7 at 600. With cards 184 wide the step of 200 leaves gaps of 16, and the outer edges at
    // 692 stay inside the row's half width of 700.
    const float x = -600 + 200 * static_cast<float>(day - 1);
    RectTransform* card = Node("Day " + std::to_string(day), grid->transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                               {0.5f, 0.5f}, {x, 0}, {184, 240});
    Image* bg = FillRect(card, mc::kPanelLight, 26);
    bg->SetShadow({0, -6}, 12, Color{0, 0, 0, 0.35f});
    bg->SetRaycastTarget(false);
    AddLabel(Node("Title", card->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -8}, {0, 44}),
             "Day " + std::to_string(day), 32, mc::kMuted, TextAnchor::MiddleCenter, true);
    Picture(Centered("Icon", card->transform(), {0, 6}, {day == 7 ? 104.0f : 92.0f, 92}), DayIcon(day), DayColor(day));
    // Day 7 has its text written here instead of taken from RewardText, in a smaller size because
    // the longer line has to fit the same card. A change to that day's prize must be made in this
    // string too.
    AddLabel(Node("Amount", card->transform(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 12}, {0, 50}),
             day == 7 ? "2 items +200" : brawlix::DailyCalendar::RewardText(day), day == 7 ? 28.0f : 38.0f, mc::kText,
             TextAnchor::MiddleCenter, true);
    // The three states: a claimed day is dimmed with a check, today's glows, the rest stay plain.
    RectTransform* states = StretchNode("States", card->transform());
    auto* hider = states->gameObject()->AddComponent<brawlix::HiddenStuffs>();
    RectTransform* claimed = StretchNode("Claimed", states->transform());
    FillRect(claimed, Color(0.04f, 0.05f, 0.09f, 0.62f), 26)->SetRaycastTarget(false);
    Picture(Centered("Check", claimed->transform(), {0, 6}, {96, 96}), CheckIcon, mc::kGreen);
    RectTransform* claiming = StretchNode("Claiming", states->transform());
    Image* glow = FillRect(claiming, Color(1, 0.85f, 0.3f, 0.12f), 26);
    glow->SetOutline(6, mc::kGold);
    glow->SetRaycastTarget(false);
    // An empty node: the plain state draws nothing extra, but it still needs an entry in the list
    // so that it can be chosen like the other two.
    RectTransform* unclaim = StretchNode("Unclaim", states->transform());
    // The order is the contract with the code that picks a state: 0 claimed, 1 claiming, 2
    // unclaimed. Nothing is picked here, so all three nodes are still on when the card is
    // finished.
    hider->list = {claimed->gameObject(), claiming->gameObject(), unclaim->gameObject()};
    // Days count from 1 and slots from 0, so day 7 goes into slot 6.
    daily->dailySlot[static_cast<size_t>(day - 1)] = hider;
    if (day == 1) refs->day1RewardItem = card;
  }

  ButtonLook claimLook;
  claimLook.color = mc::kGreen;
  claimLook.label = "Claim";
  claimLook.labelSize = 48;
  // The hint added further down is a child of this button, and its x of 230 cancels the button's
  // -230 to bring the text back to the middle of the pane. Moving the button sideways means
  // changing that offset as well.
  AnimatedButton* claim = MakeButton("Claim", pane->transform(), {0.5f, 0}, {-230, 130}, {380, 130}, claimLook);
  ButtonLook x2Look;
  x2Look.color = mc::kOrange;
  x2Look.label = "Claim x2";
  x2Look.labelSize = 46;
  x2Look.icon = PlayIcon;
  AnimatedButton* x2 = MakeButton("Claim x2", pane->transform(), {0.5f, 0}, {230, 130}, {380, 130}, x2Look);
  // The hint goes with the claim buttons when the panel collapses.
  AddLabel(Node("Hint", claim->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {230, 120}, {1300, 60}),
           "A new reward every day: come back tomorrow for the next one", 32, mc::kMuted, TextAnchor::MiddleCenter);
  daily->claimBtn = claim;
  daily->claimx2Btn = x2;
  refs->claimDailyButton = claim;
  // The click handlers outlive this function, so they capture a Ref by value and test it at the
  // moment of the click. An empty Ref makes the click do nothing.
  engine::Ref<brawlix::DailyReward> ref(daily);
  claim->clickEvent += [ref] {
    if (ref) ref->Claim();
  };
  x2->clickEvent += [ref] {
    if (ref) ref->ClaimX2();
  };
  // Without a menu button there is nowhere to put the badge, and noti keeps its initial value.
  if (dailyButton) daily->noti = Badge(dailyButton->transform());
  timers->dailyReward = daily;
  return screen;
}

// One slot's picture: the parts a prize can show and its amount, under a node pointing outwards.
brawlix::WheelItem* BuildWheelItem(engine::Transform* wheel, int slot, float radius) {
  // The angle of the slot's middle in degrees, counted anticlockwise from the right. Slots run
  // clockwise from the top in steps of 45, and the 22.5 moves from a slice's edge to its middle:
  // slot 0 gives 67.5 and slot 1 gives 22.5. This must agree with the rotation of the slices in
  // BuildLuckyWheel.
  const float centre = 90.0f - 45.0f * static_cast<float>(slot) - 22.5f;
  const float rad = centre * kPi / 180.0f;
  RectTransform* rt =
      Centered("Item " + std::to_string(slot), wheel, {std::cos(rad) * radius, std::sin(rad) * radius}, {130, 170});
  // Turns the node so that its own up direction points away from the hub; slot 0 at 67.5 degrees
  // is turned by -22.5. The picture therefore lies towards the rim with the amount and the name
  // further in, and the slot reads upright once the wheel has brought it to the top.
  rt->SetRotation(centre - 90.0f);
  auto* item = rt->gameObject()->AddComponent<brawlix::WheelItem>();
  RectTransform* parts = Centered("Parts", rt->transform(), {0, 24}, {96, 96});
  auto* hider = parts->gameObject()->AddComponent<brawlix::HiddenStuffs>();
  // Makes one picture and appends it to the hider's list, so the order of the calls below sets the
  // indices: 0 is the skin, 2 the coin and 6 the power-up. Inserting a part in the middle shifts
  // those after it, and code that picks parts by index has to follow. The default position stacks
  // the main pictures on one spot, as they are alternatives; the two plus signs sit at the coin's
  // upper right.
  auto part = [&](const std::string& name, Image::IconDrawer icon, Color color, Vec2 pos = {0, 0},
                  Vec2 size = {96, 96}) {
    RectTransform* p = Centered(name, parts->transform(), pos, size);
    Image* img = Picture(p, std::move(icon), color);
    hider->list.emplace_back(p->gameObject());
    return img;
  };
  part("Skin", FigureIcon, Color::Hex(0x1d2233));
  part("Weapon", SwordsIcon, Color::Hex(0x2f3a5c));
  part("Coin", CoinIcon(Color::Hex(0xd9921c)), mc::kGold);
  part("Coin Plus", PlusIcon, mc::kGreen, {38, 36}, {40, 40});
  part("Coin Plus Plus", PlusIcon, mc::kRed, {38, 36}, {40, 40});
  part("Gem", GemIcon, Color::White());
  Image* powerUp = part("Power-up", PowerUpIcon(1), Color::Hex(0x3fae5a));
  item->hider = hider;
  item->mainSpine = powerUp;
  // One picture node serves all the power-ups. The item keeps the four drawings, indexed by the
  // same number that PowerUpIcon takes, beside the image they are meant for.
  for (int p = 0; p < 4; ++p) item->powerUpIcons[static_cast<size_t>(p)] = PowerUpIcon(p);
  // The amount and the name start empty, since the prizes are not known while the wheel is being
  // built.
  item->amountTxt = AddLabel(Centered("Amount", rt->transform(), {0, -46}, {140, 46}), "", 38, Color::Hex(0x1d2233),
                             TextAnchor::MiddleCenter, true);
  item->nameTxt = AddLabel(Centered("Name", rt->transform(), {0, -80}, {160, 30}), "", 22, Color::Hex(0x2f3a5c),
                           TextAnchor::MiddleCenter, true);
  return item;
}

// Builds the wheel on the left of the panel and its controls on the right, and fills the Spin
// component that runs both. refs, travelerRefs and timers are used without a check and must exist.
brawlix::UIScreen* BuildLuckyWheel(engine::Transform* canvas, brawlix::MenuRefs* refs,
                                   brawlix::TravelerRefs* travelerRefs, brawlix::DateTimeController* timers) {
  brawlix::UIScreen* screen = PlainScreen("Lucky Wheel", canvas, "Lucky Wheel", brawlix::MenuScreenName::LuckyWheel);
  RectTransform* panel = ScreenContent(screen);
  panel->SetSizeDelta({1500, 760});
  auto* spin = panel->gameObject()->AddComponent<brawlix::Spin>();
  travelerRefs->hidertonList.emplace_back(panel->gameObject());
  // Read once, at build time, so refs->spinNotice has to be filled before this function runs for
  // the wheel to receive it.
  spin->spinNotice = refs->spinNotice;
  timers->spin = spin;

  // The wheel: a rim, eight slices (the first child holds them, with their highlights), the slot
  // pictures, the pegs on the rim and a hub. The pointer stands above it and does not turn.
  const float radius = 330;
  // The extra 36 units leave a band 18 wide around the wheel. The rim is the fixed parent: what
  // has to turn goes under the wheel node, and what has to stand still, like the pointer, goes
  // directly under the rim.
  RectTransform* rim = Centered("Rim", panel->transform(), {-330, -10}, {2 * radius + 36, 2 * radius + 36});
  Image* rimImg = FillRect(rim, Color::Hex(0x3a2a6e));
  rimImg->SetShape(Image::Shape::Ellipse);
  rimImg->SetOutline(8, mc::kGold);
  rimImg->SetShadow({0, -12}, 24, Color{0, 0, 0, 0.5f});
  RectTransform* wheel = Centered("Wheel", rim->transform(), {0, 0}, {2 * radius, 2 * radius});
  // The node that turns. Slices, prizes, pegs and hub are its children and move with it as one.
  spin->body = wheel;
  RectTransform* slices = StretchNode("Slices", wheel->transform());
  const unsigned colors[8] = {0xffc83d, 0x49d6f0, 0xf3f5fb, 0xff9f2e, 0xb69cff, 0x2fc483, 0xf3f5fb, 0xf0848a};
  for (int i = 0; i < 8; ++i) {
    RectTransform* s = StretchNode("Slice " + std::to_string(i), slices->transform());
    // Each slice is a whole circle of which an eighth is drawn, clockwise from the top, so a turn
    // of -45 degrees per index puts them side by side. Slice 2 is turned by -90 and covers the 45
    // degrees that start at the right-hand side.
    s->SetRotation(-45.0f * static_cast<float>(i));
    Image* img = FillRect(s, Color::Hex(colors[i]));
    img->SetShape(Image::Shape::Ellipse);
    img->SetType(Image::Type::Filled);
    img->SetFillMethod(Image::FillMethod::Radial360);
    img->SetFillOrigin(Image::FromTop);
    img->SetFillClockwise(true);
    img->SetFillAmount(0.125f);
    img->SetRaycastTarget(false);
    // As a child of the slice the highlight inherits its rotation, so it needs the same fill
    // settings but no turn of its own. Its fill amount must stay equal to the slice's, or the glow
    // would not match the wedge.
    RectTransform* h = StretchNode("Highlight", s->transform());
    Image* hi = FillRect(h, Color(1, 1, 1, 0.45f));
    hi->SetShape(Image::Shape::Ellipse);
    hi->SetType(Image::Type::Filled);
    hi->SetFillMethod(Image::FillMethod::Radial360);
    hi->SetFillOrigin(Image::FromTop);
    hi->SetFillClockwise(true);
    hi->SetFillAmount(0.125f);
    hi->SetRaycastTarget(false);
    // Index i means the same wedge here, in the colours and in wheelItems, so a stopped slot can
    // light its own slice. The highlight is still switched on at this point.
    spin->highlighting[static_cast<size_t>(i)] = h->gameObject();
  }
  for (int i = 0; i < 8; ++i)
    spin->wheelItems[static_cast<size_t>(i)] = BuildWheelItem(wheel->transform(), i, radius * 0.62f);
  for (int k = 0; k < 8; ++k) {
    // Pegs stand on the borders between slices, without the 22.5 used for the prizes: peg 0 is at
    // the top and peg 1 at 45 degrees. They sit 14 units in from the edge, and with a radius of 11
    // they end 3 units inside it.
    const float a = (90.0f - 45.0f * static_cast<float>(k)) * kPi / 180.0f;
    RectTransform* peg = Centered("Peg " + std::to_string(k), wheel->transform(),
                                  {std::cos(a) * (radius - 14), std::sin(a) * (radius - 14)}, {22, 22});
    Image* p = FillRect(peg, Color::White());
    p->SetShape(Image::Shape::Ellipse);
    p->SetOutline(3, Color::Hex(0x3a2a6e));
  }
  // Created after the slices and prizes so that it is painted over the point where the wedges
  // meet.
  RectTransform* hub = Centered("Hub", wheel->transform(), {0, 0}, {120, 120});
  Image* hubImg = FillRect(hub, Color::Hex(0x3a2a6e));
  hubImg->SetShape(Image::Shape::Ellipse);
  hubImg->SetOutline(6, mc::kGold);
  Picture(Centered("Star", hub->transform(), {0, 0}, {70, 70}), StarIcon, mc::kGold);
  // Centred 10 units beyond the wheel's edge and 96 tall, so its tip reaches down to 292 from the
  // centre. That is 38 units inside the wheel and past the ring of pegs, which leaves no doubt
  // about the slice it marks.
  RectTransform* pointer = Centered("Arrow", rim->transform(), {0, radius + 10}, {80, 96});
  Picture(pointer, PointerIcon, mc::kRed);
  spin->arrow = pointer->gameObject()->AddComponent<brawlix::WheelArrow>();
  // Shown when the wheel has stopped: a burst of rays behind the pointer.
  RectTransform* finish = Centered("Finish", rim->transform(), {0, radius + 10}, {200, 200});
  Picture(finish, StarIcon, Color(1, 0.85f, 0.3f, 0.8f));
  // Index 0 makes this the rim's first child, drawn before the wheel as well as the pointer. The
  // part of the burst that lies inside the wheel's circle is therefore covered.
  finish->transform()->SetSiblingIndex(0);
  spin->finishSpine = finish->gameObject();

  // The right side: the countdown, the spin buttons, then next and home once the wheel stopped.
  engine::Transform* side = Centered("Controls", panel->transform(), {390, 0}, {620, 700})->transform();
  AddLabel(Centered("Spins Left", side, {0, 250}, {620, 50}), "", 34, mc::kMuted, TextAnchor::MiddleCenter, true);
  // The label is fetched again by its node name, so this string must stay the same as the one it
  // was created with.
  spin->spinLeftText = side->Find("Spins Left")->gameObject()->GetComponent<engine::Text>();
  RectTransform* time = Centered("Time", side, {0, 170}, {560, 90});
  FillRect(time, Color(0.05f, 0.07f, 0.12f, 0.78f), 40)->SetRaycastTarget(false);
  AddLabel(Node("Caption", time->transform(), {0, 0}, {0, 1}, {0, 0.5f}, {30, 0}, {240, 0}), "Free spin in", 32,
           mc::kMuted, TextAnchor::MiddleLeft, true);
  // Hours, minutes and seconds are separate labels in boxes of fixed width, so a changing digit
  // does not push its neighbours or the colons aside.
  auto digits = [&](const std::string& name, float x) {
    return AddLabel(Centered(name, time->transform(), {x, 0}, {70, 70}), "00", 44, mc::kText, TextAnchor::MiddleCenter,
                    true);
  };
  spin->hourTxt = digits("Hours", 90);
  AddLabel(Centered("Colon 1", time->transform(), {135, 2}, {20, 70}), ":", 44, mc::kText);
  spin->minTxt = digits("Minutes", 180);
  AddLabel(Centered("Colon 2", time->transform(), {225, 2}, {20, 70}), ":", 44, mc::kText);
  spin->secTxt = digits("Seconds", 270);
  // The whole countdown, caption included, is handed over as one object, so it can be hidden in a
  // single step.
  spin->timeArea = time->gameObject();

  RectTransform* buttons = StretchNode("Buttons", side);
  auto* shower = buttons->gameObject()->AddComponent<brawlix::HiddenStuffs>();
  // The free and the ad button share a parent so that they count as one entry in the button list
  // below.
  RectTransform* spinButtons = StretchNode("Spin Buttons", buttons->transform());
  ButtonLook freeLook;
  freeLook.color = mc::kGreen;
  freeLook.label = "Free Spin";
  freeLook.labelSize = 48;
  AnimatedButton* freeSpin =
      MakeButton("Free Spin", spinButtons->transform(), {0.5f, 0.5f}, {0, 20}, {460, 130}, freeLook);
  RectTransform* grey = StretchNode("Mask", freeSpin->transform());
  // This grey cover belongs to the Spin component and stays switched on here. The ad button's
  // cover goes into the button's own mask field and starts switched off.
  spin->mask = FillRect(grey, Color(0.1f, 0.1f, 0.15f, 0.6f), 36);
  ButtonLook adLook;
  adLook.color = mc::kOrange;
  adLook.label = "Spin";
  adLook.labelSize = 48;
  adLook.icon = PlayIcon;
  AnimatedButton* adSpin = MakeButton("Ad Spin", spinButtons->transform(), {0.5f, 0.5f}, {0, -140}, {460, 130}, adLook);
  RectTransform* adGrey = StretchNode("Mask", adSpin->transform());
  adSpin->mask = FillRect(adGrey, Color(0.1f, 0.1f, 0.15f, 0.6f), 36);
  adGrey->gameObject()->SetActive(false);
  spin->freeSpinBtn = freeSpin;
  spin->adsSpinBtn = adSpin;
  engine::Ref<brawlix::Spin> ref(spin);
  freeSpin->clickEvent += [ref] {
    // The argument tells the two buttons apart: false for the free spin, true for the one paid for
    // with an ad.
    if (ref) ref->SpinStart(false);
  };
  adSpin->clickEvent += [ref] {
    if (ref) ref->SpinStart(true);
  };
  ButtonLook nextLook;
  nextLook.color = mc::kViolet;
  nextLook.label = "Next";
  nextLook.labelSize = 48;
  // Same place and size as the free spin button, so it takes over that spot after a spin. The two
  // are meant to be shown in turn, which is why they are separate entries in the list.
  AnimatedButton* next = MakeButton("Next", buttons->transform(), {0.5f, 0.5f}, {0, 20}, {460, 130}, nextLook);
  next->clickEvent += [ref] {
    if (ref) ref->ClickNext();
  };
  ButtonLook homeLook;
  homeLook.color = mc::kPanelLight;
  homeLook.label = "Home";
  homeLook.labelSize = 40;
  homeLook.icon = HomeIcon;
  AnimatedButton* home = MakeButton("Home", buttons->transform(), {0.5f, 0.5f}, {0, -290}, {300, 100}, homeLook);
  engine::Ref<brawlix::UIScreen> screenRef(screen);
  home->clickEvent += [screenRef] {
    // The event object is looked up at the click, not at build time, so it may be created after
    // this screen. While there is none the button does nothing.
    if (auto* e = brawlix::UIScreenEvent::Instance()) e->OnExitClick(screenRef.Get());
  };
  // An empty node that gives the list an entry without any button.
  RectTransform* nothing = StretchNode("Nothing", buttons->transform());
  // The positions are what btnShower is driven by: 0 the spin buttons, 1 next, 2 home, 3 nothing.
  // Reordering the entries changes what each index shows.
  shower->list = {spinButtons->gameObject(), next->gameObject(), home->gameObject(), nothing->gameObject()};
  spin->btnShower = shower;
  return screen;
}

// Builds the pop-up and the menu icon that opens it, and fills the controller with the labels and
// buttons of both. events and online must exist, while events->leftArea may be missing.
brawlix::UIScreen* BuildOnlineReward(engine::Transform* canvas, brawlix::UIScreenEvent* events,
                                     brawlix::OnlineRewardController* online) {
  brawlix::UIScreen* popUp = PlainPopUp("Online Reward", canvas, "Online Reward", brawlix::MenuScreenName::NotInMenu);
  RectTransform* card = ScreenContent(popUp);
  Picture(Centered("Coins", card->transform(), {0, 110}, {130, 130}), CoinIcon(Color::Hex(0xd9921c)), mc::kGold);
  online->txtGold = AddLabel(Centered("Gold", card->transform(), {0, 10}, {600, 70}), "0 Gold", 56, mc::kGold,
                             TextAnchor::MiddleCenter, true);
  online->txtTimePopUp = AddLabel(Centered("Time", card->transform(), {0, -55}, {800, 50}), "", 36, mc::kText);
  online->txtDes = AddLabel(Centered("Description", card->transform(), {0, -105}, {800, 44}), "", 30, mc::kMuted);
  // The pop-up's own close button sits at the bottom; the claims go above it.
  if (engine::Transform* close = card->transform()->Find("Close"))
    RectTransform::Of(close->gameObject())->SetAnchoredPosition({295, 70});
  ButtonLook claimLook;
  claimLook.color = mc::kGreen;
  claimLook.label = "Claim";
  claimLook.labelSize = 42;
  // Claim, x2 and the moved close button stand at -295, 0 and 295 along the bottom. At 260 wide,
  // the two claim buttons leave a gap of 35 between them.
  AnimatedButton* claim = MakeButton("Claim", card->transform(), {0.5f, 0}, {-295, 70}, {260, 100}, claimLook);
  ButtonLook x2Look;
  x2Look.color = mc::kOrange;
  x2Look.label = "x2";
  x2Look.labelSize = 42;
  x2Look.icon = PlayIcon;
  AnimatedButton* x2 = MakeButton("Claim x2", card->transform(), {0.5f, 0}, {0, 70}, {260, 100}, x2Look);
  for (AnimatedButton* b : {claim, x2}) {
    // Added after the button's own label and icon, so the grey lies over them. Both covers are
    // left switched on here.
    RectTransform* grey = StretchNode("Mask", b->transform());
    b->mask = FillRect(grey, Color(0.1f, 0.1f, 0.15f, 0.6f), 36);
  }
  // The order is claim first, then x2, for code that addresses the buttons by index.
  online->btns = {claim, x2};
  engine::Ref<brawlix::OnlineRewardController> ref(online);
  claim->clickEvent += [ref] {
    if (ref) ref->Claim();
  };
  x2->clickEvent += [ref] {
    if (ref) ref->ClaimX2();
  };

  // The menu's icon: a coin chest with the time to the next stack under it.
  ButtonLook look;
  look.color = mc::kGold;
  look.icon = CoinIcon(Color::Hex(0xd9921c));
  look.iconColor = Color::Hex(0xfff3c4);
  look.radius = 44;
  look.iconScale = 0.66f;
  // Without a left area the icon goes straight onto the canvas. The anchor at the left edge and
  // half height works with either parent, though the offsets are then measured from the canvas.
  engine::Transform* left = events->leftArea ? events->leftArea->transform() : canvas;
  AnimatedButton* icon = MakeButton("Online Reward", left, {0, 0.5f}, {130, -350}, {160, 150}, look);
  // Anchored to the icon's bottom edge by its own top, 6 units lower, so the text hangs below the
  // icon. It is wider than the icon, 240 against 160, and spreads evenly to both sides.
  RectTransform* cap = Node("Caption", icon->transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {0, -6}, {240, 50});
  online->txtTimeMenu = AddLabel(cap, "03:01", 34, mc::kText, TextAnchor::MiddleCenter, true);
  online->txtTimeMenu->SetShadow({0, -3}, Color{0, 0, 0, 0.6f});
  online->noti = Badge(icon->transform());
  engine::Ref<brawlix::UIScreen> popRef(popUp);
  icon->clickEvent += [popRef] {
    if (auto* p = brawlix::PopUpEvent::Instance()) p->OnOpenClick(popRef.Get());
  };
  // Called by hand once the pop-up's parts and links are in place. The calendar and the wheel are
  // returned without this call.
  popUp->OnGameStart();
  return popUp;
}

}  // namespace

// The entry point for the menu. The pointers are used without a check, except for
// events->leftArea. The main screen's buttons and refs->spinNotice should be in place beforehand,
// because they are read here once and not looked up again.
DailyScreens BuildDailyScreens(engine::Transform* canvas, brawlix::UIScreenEvent* events, brawlix::MenuRefs* refs,
                               brawlix::TravelerRefs* travelerRefs) {
  // A weapon or skin won on the calendar or the wheel shows as owned on its shop card.
  brawlix::EquipableReward::shopCardChanged = &brawlix::ShopGrid::OnEquipableRewarded;
  // Created without a parent, so the timers do not depend on whether a screen or the canvas is
  // switched on.
  auto* keeper = engine::GameObject::Create("Daily Timers");
  auto* timers = keeper->AddComponent<brawlix::DateTimeController>();
  auto* online = keeper->AddComponent<brawlix::OnlineRewardController>();
  // The button is found by its node name in the left area. If either is missing this stays null,
  // and the calendar is built without its badge.
  engine::GameObject* dailyButton = nullptr;
  if (events->leftArea)
    if (engine::Transform* b = events->leftArea->transform()->Find("Daily Reward")) dailyButton = b->gameObject();
  DailyScreens screens;
  // The builders run after the timers exist, since the calendar and the wheel register themselves
  // there and the pop-up fills in the online controller.
  screens.reward = BuildDailyReward(canvas, dailyButton, refs, timers);
  screens.wheel = BuildLuckyWheel(canvas, refs, travelerRefs, timers);
  screens.online = BuildOnlineReward(canvas, events, online);
  return screens;
}

}  // namespace content
