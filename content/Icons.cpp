/*
 * Draws the UI's small pictures as filled shapes scaled to whatever rectangle they are given, with
 * y growing upward from the bottom edge. Icons needing one colour are plain functions that draw at
 * once. Those needing a second colour are factories: they return a drawer that keeps that colour
 * by value and is called later with the list, rectangle and main colour. Shapes are painted back
 * to front, so holes and eyes are discs laid on top, not openings. Concave outlines go to
 * FillPolygon or are split into convex pieces for FillConvexPolygon.
 */
#include "content/Icons.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace content {

using engine::Color;
using engine::DrawList;
using engine::Rect;
using engine::Vec2;

namespace {

// Turns fractions of the rectangle into a point: (0, 0) is the lower left corner and (1, 1) the
// upper right. Positions stretch with a non-square rectangle.
Vec2 At(Rect r, float fx, float fy) { return {r.x + r.width * fx, r.y + r.height * fy}; }
// The shorter side. Radii and line widths are scaled by it so that circles stay round and strokes
// stay even in a wide or tall rectangle.
float Side(Rect r) { return std::min(r.width, r.height); }

}  // namespace

// --- vector icons, drawn into their rectangle ---------------------------------------------------

void PlayIcon(DrawList& dl, Rect r, Color c) {
  const Vec2 pts[3] = {{r.x + r.width * 0.32f, r.y + r.height * 0.2f},
                       {r.x + r.width * 0.82f, r.y + r.height * 0.5f},
                       {r.x + r.width * 0.32f, r.y + r.height * 0.8f}};
  dl.FillConvexPolygon(pts, c);
}

void PauseIcon(DrawList& dl, Rect r, Color c) {
  float w = r.width * 0.2f, h = r.height * 0.6f, y = r.y + r.height * 0.2f;
  // The bars span 0.25 to 0.45 and 0.55 to 0.75 of the width, so the pair is centred with a gap of
  // 0.1.
  dl.FillRoundedRect({r.x + r.width * 0.25f, y, w, h}, w * 0.3f, c);
  dl.FillRoundedRect({r.x + r.width * 0.55f, y, w, h}, w * 0.3f, c);
}

void HeartIcon(DrawList& dl, Rect r, Color c) {
  std::vector<Vec2> pts;
  for (int i = 0; i < 64; ++i) {
    // Samples a closed parametric curve at 64 steps. The last step stops short of the full turn,
    // so the first point is not repeated.
    float t = 2 * engine::kPi * static_cast<float>(i) / 64;
    float x = 16 * std::pow(std::sin(t), 3.0f);
    float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
    // The curve is 32 units wide and its y runs from -17 to about 12. Adding 2 roughly centres it,
    // and dividing by 34 leaves a small margin: the bottom tip lands at (-17 + 2) / 34, or 0.44 of
    // the height below the centre.
    pts.push_back({r.center().x + x / 34 * r.width, r.center().y + (y + 2) / 34 * r.height});
  }
  dl.FillPolygon(pts, c);
}

void StarIcon(DrawList& dl, Rect r, Color c) {
  std::vector<Vec2> pts;
  float ro = std::min(r.width, r.height) * 0.48f, ri = ro * 0.45f;
  for (int i = 0; i < 10; ++i) {
    // Ten points 36 degrees apart, starting straight up. Even ones lie on the outer radius and odd
    // ones on the inner: in a 100 x 100 rectangle the radii are 48 and 21.6.
    float a = (90.0f + 36.0f * static_cast<float>(i)) * engine::kDeg2Rad;
    float rad = i % 2 ? ri : ro;
    pts.push_back(r.center() + Vec2{std::cos(a), std::sin(a)} * rad);
  }
  dl.FillPolygon(pts, c);
}

// A coin: a rim in the icon's colour around the button's colour, a star stamped in the middle.
engine::Image::IconDrawer CoinIcon(Color face) {
  return [face](DrawList& dl, Rect r, Color c) {
    float rad = std::min(r.width, r.height) * 0.46f;
    dl.FillCircle(r.center(), rad, c);
    dl.FillCircle(r.center(), rad * 0.78f, face);
    // The star's square has a side of 1.1 rad, so its points reach 0.528 rad from the centre and
    // stay inside the face, which ends at 0.78 rad.
    StarIcon(dl, Rect{r.center().x - rad * 0.55f, r.center().y - rad * 0.55f, rad * 1.1f, rad * 1.1f}, c);
  };
}

engine::Image::IconDrawer GearIcon(Color hole) {
  return [hole](DrawList& dl, Rect r, Color c) {
    std::vector<Vec2> pts;
    // The tips reach 0.46 of the shorter side, and the valleys between the teeth sit at 74% of
    // that.
    float ro = std::min(r.width, r.height) * 0.46f, ri = ro * 0.74f;
    const int teeth = 8;
    for (int i = 0; i < teeth; ++i) {
      float a0 = 360.0f * static_cast<float>(i) / teeth;
      // Each tooth is four points around its own angle: up from the valley, across the tip, down
      // again. The edge from +11 degrees to the next tooth's -11 (34 degrees on a 45 degree pitch)
      // forms the valley floor.
      for (auto [da, rad] : {std::pair{-11.0f, ri}, {-7.0f, ro}, {7.0f, ro}, {11.0f, ri}}) {
        float a = (a0 + da) * engine::kDeg2Rad;
        pts.push_back(r.center() + Vec2{std::cos(a), std::sin(a)} * rad);
      }
    }
    dl.FillPolygon(pts, c);
    // The hole is painted over the gear, so it looks cut out only when its colour matches what
    // lies behind the icon.
    dl.FillCircle(r.center(), ri * 0.45f, hole);
  };
}

void GemIcon(DrawList& dl, Rect r, Color c) {
  const Vec2 outline[5] = {At(r, 0.5f, 0.08f), At(r, 0.92f, 0.6f), At(r, 0.75f, 0.85f), At(r, 0.25f, 0.85f),
                           At(r, 0.08f, 0.6f)};
  dl.FillConvexPolygon(outline, c);
  // Shares the outline's top edge and stays inside its slanted sides, so the lighter colour
  // doesn't spill past the gem.
  const Vec2 crown[4] = {At(r, 0.25f, 0.85f), At(r, 0.75f, 0.85f), At(r, 0.85f, 0.62f), At(r, 0.15f, 0.62f)};
  dl.FillConvexPolygon(crown, Color::Lerp(c, Color::White(), 0.45f));
}

engine::Image::IconDrawer GiftIcon(Color ribbon) {
  return [ribbon](DrawList& dl, Rect r, Color c) {
    dl.FillRoundedRect({r.x + r.width * 0.14f, r.y + r.height * 0.14f, r.width * 0.72f, r.height * 0.5f},
                       Side(r) * 0.06f, c);
    // The lid is wider than the box and starts at 0.58, below the box's top at 0.64, so no gap
    // shows between them.
    dl.FillRoundedRect({r.x + r.width * 0.08f, r.y + r.height * 0.58f, r.width * 0.84f, r.height * 0.2f},
                       Side(r) * 0.05f, c);
    // Drawn after box and lid because it crosses both, from 0.14 up to the lid's top at 0.78.
    dl.FillRect({r.x + r.width * 0.44f, r.y + r.height * 0.14f, r.width * 0.12f, r.height * 0.64f}, ribbon);
    dl.FillCircle(At(r, 0.38f, 0.84f), Side(r) * 0.1f, ribbon);
    dl.FillCircle(At(r, 0.62f, 0.84f), Side(r) * 0.1f, ribbon);
  };
}

engine::Image::IconDrawer WheelIcon(Color alternate) {
  return [alternate](DrawList& dl, Rect r, Color c) {
    Vec2 o = r.center();
    float rad = Side(r) * 0.46f;
    dl.FillCircle(o, rad, c);
    // Only every second slice is drawn; the disc underneath shows through as the others.
    for (int i = 0; i < 8; i += 2) {
      std::vector<Vec2> slice{o};
      // Seven rim points 7.5 degrees apart span one 45 degree slice: for i = 2 they run from 90 to
      // 135 degrees.
      for (int k = 0; k <= 6; ++k) {
        float a = (45.0f * static_cast<float>(i) + 7.5f * static_cast<float>(k)) * engine::kDeg2Rad;
        // Stopping at 86% of the radius leaves a ring of the main colour as the rim.
        slice.push_back(o + Vec2{std::cos(a), std::sin(a)} * rad * 0.86f);
      }
      dl.FillPolygon(slice, alternate);
    }
    dl.FillCircle(o, rad * 0.18f, c);
  };
}

void CartIcon(DrawList& dl, Rect r, Color c) {
  const Vec2 basket[4] = {At(r, 0.22f, 0.72f), At(r, 0.9f, 0.72f), At(r, 0.8f, 0.38f), At(r, 0.3f, 0.38f)};
  dl.FillConvexPolygon(basket, c);
  dl.Line(At(r, 0.06f, 0.82f), At(r, 0.22f, 0.82f), Side(r) * 0.07f, c);
  dl.Line(At(r, 0.2f, 0.82f), At(r, 0.32f, 0.3f), Side(r) * 0.07f, c);
  dl.Line(At(r, 0.3f, 0.3f), At(r, 0.82f, 0.3f), Side(r) * 0.07f, c);
  dl.FillCircle(At(r, 0.36f, 0.16f), Side(r) * 0.08f, c);
  dl.FillCircle(At(r, 0.76f, 0.16f), Side(r) * 0.08f, c);
}

void SwordsIcon(DrawList& dl, Rect r, Color c) {
  float w = Side(r) * 0.1f;
  // Two swords crossed: hilts at the bottom corners, tips at the top.
  for (auto [hilt, tip] :
       {std::pair{At(r, 0.16f, 0.14f), At(r, 0.88f, 0.9f)}, std::pair{At(r, 0.84f, 0.14f), At(r, 0.12f, 0.9f)}}) {
    Vec2 along = tip - hilt;
    float len = along.Magnitude();
    // Unit direction from hilt to tip; `across` below is the same vector turned a quarter turn, so
    // each sword is built along its own axes whatever the rectangle's proportions.
    Vec2 dir = along * (1 / len);
    Vec2 across{-dir.y, dir.x};
    Vec2 guard = hilt + dir * (len * 0.22f);
    // The blade narrows from w at the guard to 0.4 w just before the tip. The point reuses its
    // last two corners, so the pieces meet without a seam.
    const Vec2 blade[4] = {guard + across * (w * 0.5f), guard - across * (w * 0.5f),
                           tip - dir * (w * 0.9f) - across * (w * 0.2f), tip - dir * (w * 0.9f) + across * (w * 0.2f)};
    dl.FillConvexPolygon(blade, c);
    const Vec2 point[3] = {blade[2], tip, blade[3]};
    dl.FillConvexPolygon(point, c);
    dl.Line(guard + across * (Side(r) * 0.15f), guard - across * (Side(r) * 0.15f), w * 0.9f, c);
    dl.Line(hilt, guard, w * 0.8f, c);
    dl.FillCircle(hilt, w * 0.75f, c);
  }
}

engine::Image::IconDrawer SkullIcon(Color eyes) {
  return [eyes](DrawList& dl, Rect r, Color c) {
    dl.FillCircle(At(r, 0.5f, 0.56f), Side(r) * 0.36f, c);
    dl.FillRoundedRect({r.x + r.width * 0.32f, r.y + r.height * 0.12f, r.width * 0.36f, r.height * 0.3f},
                       Side(r) * 0.06f, c);
    dl.FillCircle(At(r, 0.37f, 0.54f), Side(r) * 0.1f, eyes);
    dl.FillCircle(At(r, 0.63f, 0.54f), Side(r) * 0.1f, eyes);
    // An upside-down V: the apex is at 0.42, between and below the eyes, and the base at 0.32.
    const Vec2 nose[3] = {At(r, 0.5f, 0.42f), At(r, 0.56f, 0.32f), At(r, 0.44f, 0.32f)};
    dl.FillConvexPolygon(nose, eyes);
  };
}

void BackIcon(DrawList& dl, Rect r, Color c) {
  const Vec2 head[3] = {At(r, 0.14f, 0.5f), At(r, 0.5f, 0.84f), At(r, 0.5f, 0.16f)};
  dl.FillConvexPolygon(head, c);
  // The shaft starts at 0.44, inside the head, which ends at 0.5, so the two overlap.
  dl.FillRoundedRect({r.x + r.width * 0.44f, r.y + r.height * 0.4f, r.width * 0.44f, r.height * 0.2f}, Side(r) * 0.04f,
                     c);
}

void BoltIcon(DrawList& dl, Rect r, Color c) {
  // The bolt is concave, so it is drawn as two triangles. The lower one is the upper one turned
  // half a turn about the centre, and they overlap in the middle.
  const Vec2 top[3] = {At(r, 0.62f, 0.94f), At(r, 0.26f, 0.44f), At(r, 0.56f, 0.5f)};
  const Vec2 bottom[3] = {At(r, 0.38f, 0.06f), At(r, 0.74f, 0.56f), At(r, 0.44f, 0.5f)};
  dl.FillConvexPolygon(top, c);
  dl.FillConvexPolygon(bottom, c);
}

void HomeIcon(DrawList& dl, Rect r, Color c) {
  const Vec2 roof[3] = {At(r, 0.5f, 0.9f), At(r, 0.92f, 0.5f), At(r, 0.08f, 0.5f)};
  dl.FillConvexPolygon(roof, c);
  // The walls rise to 0.54, a little above the roof's base at 0.5, to hide the join.
  dl.FillRect({r.x + r.width * 0.2f, r.y + r.height * 0.12f, r.width * 0.6f, r.height * 0.42f}, c);
}

void ReplayIcon(DrawList& dl, Rect r, Color c) {
  std::vector<Vec2> arc;
  Vec2 o = r.center();
  float rad = Side(r) * 0.34f;
  for (int i = 0; i <= 20; ++i) {
    // Runs from 60 to 320 degrees (60 + 13 * 20), leaving a 100 degree gap in front of the arrow
    // head.
    float a = (60.0f + 13.0f * static_cast<float>(i)) * engine::kDeg2Rad;
    arc.push_back(o + Vec2{std::cos(a), std::sin(a)} * rad);
  }
  dl.Polyline(arc, Side(r) * 0.1f, c);
  Vec2 tip = o + Vec2{std::cos(60 * engine::kDeg2Rad), std::sin(60 * engine::kDeg2Rad)} * rad;
  // The head sits on the arc's first point at 60 degrees and points right, into the gap.
  const Vec2 head[3] = {tip + Vec2{Side(r) * 0.16f, 0}, tip + Vec2{-Side(r) * 0.06f, Side(r) * 0.16f},
                        tip + Vec2{-Side(r) * 0.06f, -Side(r) * 0.16f}};
  dl.FillConvexPolygon(head, c);
}

}  // namespace content
