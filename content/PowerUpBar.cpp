/*
 * Builds the four buttons of the fight's power-up bar and draws their icons from plain shapes. One
 * index from 0 to 3 picks a slot's place, face colour, cool-down, icon and power-up type, so the
 * tables, the switch and the enum have to keep the same order. Each slot gets a face with its
 * states, badge and ad mark on it; the slot's item then receives the parts it drives, and the bar
 * receives the item.
 */
#include "content/PowerUpBar.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/UiNodes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/PowerUpEvent.h"
#include "match/PowerUpItem.h"
#include "menus/HiddenStuffs.h"
#include "menus/ProgressCircle.h"

namespace content {
namespace {

using engine::Color;
using engine::DrawList;
using engine::Image;
using engine::Rect;
using engine::RectTransform;
using engine::Vec2;

constexpr unsigned kFaces[4] = {0x3d8fd6, 0x3fae5a, 0xd9573a, 0xc99a2e};

// s is half the shorter side, so the picture keeps its proportions in a rectangle of any shape;
// the other icons scale the same way. With y pointing up, the outline runs along the top edge and
// then down to the tip.
void ShieldIcon(DrawList& l, Rect r, Color c) {
  Vec2 m = r.center();
  float s = std::min(r.width, r.height) * 0.5f;
  std::vector<Vec2> pts = {
      {m.x - 0.8f * s, m.y + 0.75f * s}, {m.x, m.y + 0.95f * s}, {m.x + 0.8f * s, m.y + 0.75f * s},
      {m.x + 0.72f * s, m.y - 0.1f * s}, {m.x, m.y - 0.95f * s}, {m.x - 0.72f * s, m.y - 0.1f * s}};
  l.FillPolygon(pts, c);
  l.FillRect({m.x - 0.08f * s, m.y - 0.6f * s, 0.16f * s, 1.3f * s}, Color(0, 0, 0, 0.25f));
}

void HealIcon(DrawList& l, Rect r, Color c) {
  Vec2 m = r.center();
  float s = std::min(r.width, r.height) * 0.5f;
  l.FillRoundedRect({m.x - 0.28f * s, m.y - 0.85f * s, 0.56f * s, 1.7f * s}, 0.1f * s, c);
  l.FillRoundedRect({m.x - 0.85f * s, m.y - 0.28f * s, 1.7f * s, 0.56f * s}, 0.1f * s, c);
}

void BuffIcon(DrawList& l, Rect r, Color c) {
  // A flame: a round base with a pointed top, a brighter core.
  Vec2 m = r.center();
  float s = std::min(r.width, r.height) * 0.5f;
  std::vector<Vec2> pts;
  // The angle runs from pi to two pi, the lower half circle from left to right: step 12 gives the
  // lowest point, 0.87 s below the centre. The points after the loop climb to the tip and come
  // back down the left side, so the outline does not cross itself.
  for (int i = 0; i <= 24; ++i) {
    float a = engine::kPi * static_cast<float>(i) / 24;
    pts.push_back(
        {m.x + 0.62f * s * std::cos(a + engine::kPi), m.y - 0.25f * s + 0.62f * s * std::sin(a + engine::kPi)});
  }
  pts.push_back({m.x + 0.5f * s, m.y + 0.25f * s});
  pts.push_back({m.x + 0.1f * s, m.y + 0.95f * s});
  pts.push_back({m.x - 0.15f * s, m.y + 0.45f * s});
  pts.push_back({m.x - 0.5f * s, m.y + 0.3f * s});
  l.FillPolygon(pts, c);
  l.FillCircle({m.x, m.y - 0.35f * s}, 0.3f * s, Color(1, 0.93f, 0.6f, c.a));
}

void WeaponIcon(DrawList& l, Rect r, Color c) {
  // Two crossed blades.
  Vec2 m = r.center();
  float s = std::min(r.width, r.height) * 0.5f;
  // dir mirrors the blade left to right. The blade runs along (dir, 1) and its guard along (dir,
  // -1), so they meet at right angles in both passes.
  for (float dir : {1.0f, -1.0f}) {
    Vec2 a{m.x - dir * 0.75f * s, m.y - 0.75f * s}, b{m.x + dir * 0.7f * s, m.y + 0.7f * s};
    l.Line(a, b, 0.2f * s, c);
    Vec2 g{m.x - dir * 0.45f * s, m.y - 0.45f * s};
    l.Line(g + Vec2{-dir * 0.22f * s, 0.22f * s}, g + Vec2{dir * 0.22f * s, -0.22f * s}, 0.16f * s, c);
  }
}

void LockIcon(DrawList& l, Rect r, Color c) {
  Vec2 m = r.center();
  float s = std::min(r.width, r.height) * 0.5f;
  std::vector<Vec2> arc;
  for (int i = 0; i <= 16; ++i) {
    float a = engine::kPi * static_cast<float>(i) / 16;
    arc.push_back({m.x + 0.4f * s * std::cos(a), m.y + 0.1f * s + 0.45f * s * std::sin(a)});
  }
  l.Polyline(arc, 0.16f * s, c);
  // The body's top edge is at -0.75 + 0.85 = 0.1 s above the centre, the height where both ends of
  // the shackle's arc stop.
  l.FillRoundedRect({m.x - 0.6f * s, m.y - 0.75f * s, 1.2f * s, 0.85f * s}, 0.12f * s, c);
}

// Just the button's face passes true for raycast; the images laid over it pass false so they do
// not catch the press meant for it.
Image* Fill(RectTransform* rt, Color c, bool raycast) {
  auto* img = rt->gameObject()->AddComponent<Image>();
  img->SetColor(c);
  img->SetRaycastTarget(raycast);
  return img;
}

// The bar's counts: bold and centred, with a tight shadow.
engine::Text* Label(RectTransform* rt, const std::string& s, float size, Color c) {
  return AddLabel(rt, s, size, c, engine::TextAnchor::MiddleCenter, true,
                  engine::TextShadow{{0, -2}, Color(0, 0, 0, 0.5f)});
}

RectTransform* Stretch(const std::string& name, engine::Transform* parent) {
  return Node(name, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
}

}  // namespace

engine::Image::IconDrawer PowerUpIcon(int powerUp) {
  switch (powerUp) {
    case 0:
      return ShieldIcon;
    case 1:
      return HealIcon;
    case 2:
      return BuffIcon;
    // Takes in 3 and any number out of range, so the result is never an empty drawer.
    default:
      return WeaponIcon;
  }
}

void BuildPowerUpBar(brawlix::PowerUpEvent* bar) {
  if (!bar) return;
  engine::Transform* parent = bar->transform();
  bar->powerUps.clear();
  for (int i = 0; i < 4; ++i) {
    // Four equal slots along the bar; each button's minimum x anchor is its slot's left edge.
    float x0 = 0.25f * static_cast<float>(i);
    // The width comes from the anchors alone: on a bar 800 wide each slot is 200. The face is a
    // fixed 116, so neighbours stay apart while the bar is wider than 464.
    RectTransform* slot =
        Node("PowerUp " + std::to_string(i), parent, {x0, 0}, {x0 + 0.25f, 0}, {0.5f, 0}, {0, 36}, {0, 130});
    auto* item = slot->gameObject()->AddComponent<brawlix::PowerUpItem>();
    item->type = static_cast<brawlix::PowerUp>(i);
    item->cooldown = kPowerUpCooldowns[i];

    RectTransform* face = Node("Face", slot->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {116, 116});
    Image* faceImg = Fill(face, Color::Hex(kFaces[i]), true);
    faceImg->SetShape(Image::Shape::Ellipse);
    faceImg->SetOutline(5, Color(1, 1, 1, 0.85f));
    faceImg->SetShadow({0, -6}, 12, Color(0, 0, 0, 0.4f));
    Image* icon = Fill(Node("Icon", face->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 2}, {70, 70}),
                       Color::White(), false);
    icon->SetIcon(PowerUpIcon(i));

    // The three states, shown one at a time where they stand.
    RectTransform* states = Stretch("States", face->transform());
    auto* hider = states->gameObject()->AddComponent<brawlix::HiddenStuffs>();
    // Active gets no image, so showing it leaves the face and icon uncovered.
    RectTransform* active = Stretch("Active", states->transform());
    RectTransform* loading = Stretch("Loading", states->transform());
    Image* shade = Fill(loading, Color(0.05f, 0.05f, 0.1f, 0.62f), false);
    shade->SetShape(Image::Shape::Ellipse);
    shade->SetType(Image::Type::Filled);
    shade->SetFillMethod(Image::FillMethod::Radial360);
    auto* circle = loading->gameObject()->AddComponent<brawlix::ProgressCircle>();
    circle->progress = shade;
    circle->from = brawlix::From::One;
    RectTransform* locker = Stretch("Locker", states->transform());
    Image* lockShade = Fill(locker, Color(0.05f, 0.05f, 0.1f, 0.7f), false);
    lockShade->SetShape(Image::Shape::Ellipse);
    Fill(Node("Lock", locker->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {60, 60}),
         Color(1, 1, 1, 0.9f), false)
        ->SetIcon(LockIcon);
    // The item picks a state by HiddenIndex, so check that enum before changing the order here.
    hider->list = {active->gameObject(), loading->gameObject(), locker->gameObject()};

    // The stock in a badge on top, inside the slot whichever screen edge the bar sits at; the ad
    // mark under the button.
    RectTransform* badge = Node("Amount", face->transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, 4}, {54, 54});
    Image* badgeImg = Fill(badge, Color::Hex(0x1d2233), false);
    badgeImg->SetShape(Image::Shape::Ellipse);
    badgeImg->SetOutline(3, Color::White());
    item->textAmount = Label(Stretch("Number", badge->transform()), "0", 30, Color::White());
    // The mark's lower edge ends 26 above the bar's bottom: the face starts at 36 + 7 = 43, the
    // mark's centre is 2 higher and half its height is 19.
    RectTransform* ad = Node("Ad Mark", face->transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 2}, {72, 38});
    Fill(ad, Color::Hex(0xffd36a), false)->SetRoundedRect(12);
    Label(Stretch("Text", ad->transform()), "AD", 24, Color::Hex(0x3a2a00));
    ad->gameObject()->SetActive(false);

    item->hider = hider;
    item->progress = circle;
    item->watchAdsIcon = ad->gameObject();
    // The hider is set before this call, which picks the state to show.
    item->SingleShow(brawlix::PowerUpItem::HiddenIndex::Active);
    bar->powerUps.emplace_back(item);
  }
}

}  // namespace content
