/*
 * Describes how each fighter skin looks and puts that look on a built fighter. A Design lists
 * paints for the segment fills, extra pieces, and accessories; a paint is a fixed colour or one of
 * three scheme groups. DesignOf builds the table of designs on first use, and DressFighter turns
 * one into sprites under the fighter's segments. On the way, Groups sorts the renderers by scheme
 * colour, so that the SkinCustomer which receives them can recolour and switch accessories without
 * knowing the shapes. The schemes come from a JSON file, parsed once and cached until the run
 * ends. A demo scene hangs up one fighter per skin.
 */
#include "content/Skins.h"

#include <cmath>
#include <optional>
#include <vector>

#include "content/Arena.h"
#include "content/Effects.h"
#include "content/Fighters.h"
#include "content/GameLayers.h"
#include "content/JsonFields.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunEnd.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Resources.h"
#include "engine/render/Shape.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "fighters/Puppeteer.h"
#include "fighters/SkinCustomSO.h"
#include "fighters/SkinCustomer.h"
#include "fighters/StickmanControl.h"
#include "foundation/EventDispatcher.h"

namespace content {
namespace {

using brawlix::SkinScheme;
using brawlix::StickmanSkin;
using engine::Color;
using engine::Shape;
using engine::Vec2;

// Segments by BodyPartName number. Every shape below is in its segment's own space: the fighter
// faces +x, a segment's centre is its origin, the head is a circle of radius 0.32, the body a
// capsule 0.36 x 1.15, arms and legs capsules about 0.2 x 0.7 hanging from their top end.
enum Seg : int { kBody, kHead, kHandL, kHandR, kArmL, kArmR, kULegL, kULegR, kLLegL, kLLegR };

// Used for segment rims and piece outlines alike. It is in no colour group, so outlines stay the
// same in all schemes.
constexpr Color kOutline = Color::Hex(0x0b0c10);
// The full width of the stroke along a polygon's edge. Other shapes get 0.6 of it added around
// them, see AddPiece.
constexpr float kOutlineWidth = 0.04f;
// Skin tones are fixed colours, so a change of scheme recolours the clothes and not the fighter.
constexpr unsigned kSkinLight = 0xf1c9a0, kSkinTan = 0xd9a877, kSkinWarm = 0xeab489, kSkinBrown = 0xb57a50,
                   kSkinDeep = 0x8d5a3b;
constexpr unsigned kWhite = 0xf4f4f2, kInk = 0x111216;

// A colour group of the skin's schemes (1..3), or a colour of its own that never varies.
struct Paint {
  // 0 means that `fixed` is used; with 1 to 3 `fixed` is ignored and the scheme decides.
  int group = 0;
  Color fixed = Color::White();
};
// Short names keep the design tables readable: G for a scheme group, F for a fixed colour.
Paint G(int group) { return {group, {}}; }
Paint F(unsigned hex, float alpha = 1) { return {0, Color::Hex(hex, alpha)}; }

// Front: over the segment's fill. Back: under the segment's rim, over the limbs drawn before it
// (a shield or crystals on the back). Behind: behind the whole fighter (a banner, a hose).
enum class Depth { Front, Back, Behind };

// One shape on one segment. The tables fill it by position, so switching the outline off means
// writing the depth out as well.
struct Piece {
  Seg seg;
  Shape shape;
  Paint paint;
  Depth depth = Depth::Front;
  bool outline = true;
};
using Pieces = std::vector<Piece>;

// The look of one skin as plain data. Pieces of the same depth on the same segment get the same
// sorting order, so their place in the list has to settle which covers which: what should lie on
// top is listed later.
struct Design {
  // Indexed by segment number, one paint for each body part.
  std::array<Paint, brawlix::kBodyPartCount> fills;
  Pieces features;
  // Each accessory sits on one segment; exactly one is shown.
  std::vector<Pieces> accessories;
};

// ---- geometry --------------------------------------------------------------------------------

std::vector<Vec2> Arc(Vec2 c, float r, float fromDeg, float toDeg, int n = 14) {
  // Gives n + 1 points with both ends included. If fromDeg is the larger angle the points run
  // backwards, which Crescent relies on. Example: 105 to 165 with n = 8 gives nine points 7.5
  // degrees apart.
  std::vector<Vec2> p;
  for (int i = 0; i <= n; ++i) {
    float a = fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / static_cast<float>(n);
    p.push_back(c + Vec2{r, 0}.Rotated(a));
  }
  return p;
}

std::vector<Vec2> Ellipse(Vec2 c, float rx, float ry, float turnDeg = 0, int n = 22) {
  std::vector<Vec2> p;
  // Stops before 360 degrees: the polygon closes itself, and a repeated first point would add an
  // edge of no length.
  for (int i = 0; i < n; ++i) {
    float a = 360.0f * static_cast<float>(i) / static_cast<float>(n) * engine::kDeg2Rad;
    // The turn is applied to the offset from the centre, so it tilts the ellipse in place.
    p.push_back(c + Vec2{rx * std::cos(a), ry * std::sin(a)}.Rotated(turnDeg));
  }
  return p;
}

// Half the width of a circle at height y. The max keeps heights beyond the radius at 0, where the
// root of a negative number would give NaN. For r = 0.335 and y = 0.16 it is about 0.294.
float HalfChord(float r, float y) { return std::sqrt(std::max(0.0f, r * r - y * y)); }

// The strip of the head between two heights: masks, headbands.
std::vector<Vec2> Band(float y0, float y1, float r = 0.335f) {
  // Goes up the right edge and back down the left, 14 points in all, so the outline does not cross
  // itself. The default radius is a little more than the head's 0.32, so a band covers the head's
  // edge.
  std::vector<Vec2> p;
  const int n = 6;
  for (int i = 0; i <= n; ++i) {
    float y = y0 + (y1 - y0) * static_cast<float>(i) / n;
    p.push_back({HalfChord(r, y), y});
  }
  for (int i = 0; i <= n; ++i) {
    // Counts down from y1, because the left side has to be walked from top to bottom.
    float y = y1 - (y1 - y0) * static_cast<float>(i) / n;
    p.push_back({-HalfChord(r, y), y});
  }
  return p;
}

// The part of a circle above a height: hair, helmets, hats.
std::vector<Vec2> Cap(float yCut, float r, Vec2 c = {}) {
  // Turns the cut height into the angle where the circle has that height: 0.15 on radius 0.345
  // gives about 25.8, so the arc runs to 154.2 and the closing edge is the flat underside. The cut
  // is measured from c, so -0.03 with a centre at 0.03 cuts at height 0. The clamp keeps asin
  // defined when the cut lies outside the circle.
  float a = std::asin(std::clamp(yCut / r, -1.0f, 1.0f)) * engine::kRad2Deg;
  return Arc(c, r, a, 180 - a, 18);
}

std::vector<Vec2> Star(Vec2 c, float outer, float inner, int points = 5, float turnDeg = 90) {
  // Outer and inner points alternate, 180 / points degrees apart, and the first tip points along
  // turnDeg. Four points turned by 45 give eight corners with tips on the diagonals.
  std::vector<Vec2> p;
  for (int i = 0; i < points * 2; ++i) {
    float r = i % 2 == 0 ? outer : inner;
    p.push_back(c + Vec2{r, 0}.Rotated(turnDeg + 180.0f * static_cast<float>(i) / static_cast<float>(points)));
  }
  return p;
}

std::vector<Vec2> Moved(std::vector<Vec2> p, Vec2 by, float scale = 1) {
  // Scales about the origin first and shifts afterwards, so `by` is not scaled. Use Scaled to keep
  // some other point in place.
  for (Vec2& v : p) v = v * scale + by;
  return p;
}

// Poly puts the position into the points themselves, while Circle and Box use an offset. AddPiece
// depends on this when it outlines a polygon.
Shape Poly(std::vector<Vec2> p) { return Shape::Polygon(std::move(p)); }
Shape Circle(Vec2 c, float r) { return Shape::Circle(r).WithOffset(c); }
Shape Box(Vec2 c, Vec2 size, float corner = 0.03f) { return Shape::RoundedBox(size, corner).WithOffset(c); }
Shape Line(std::vector<Vec2> p, float width) { return Shape::Polyline(std::move(p), width); }

// A rectangle turned about its centre: plasters, scabbards, plates at an angle.
std::vector<Vec2> Slab(Vec2 c, Vec2 size, float turnDeg) {
  // The corners go round in order, so the four points make a rectangle and not a bow tie.
  std::vector<Vec2> p;
  for (Vec2 corner : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}})
    p.push_back(c + Vec2{corner.x * size.x * 0.5f, corner.y * size.y * 0.5f}.Rotated(turnDeg));
  return p;
}

// The band between two arcs of one centre: crests.
std::vector<Vec2> Crescent(Vec2 c, float outer, float inner, float fromDeg, float toDeg) {
  // The outer arc is walked forwards and the inner one backwards, so joining them end to end gives
  // one closed band.
  std::vector<Vec2> p = Arc(c, outer, fromDeg, toDeg);
  std::vector<Vec2> in = Arc(c, inner, toDeg, fromDeg);
  p.insert(p.end(), in.begin(), in.end());
  return p;
}

// The same outline grown or shrunk about a point of its own.
std::vector<Vec2> Scaled(std::vector<Vec2> p, Vec2 about, float scale) {
  // The point `about` stays where it is; a scale of 0.6 pulls the other points to 60% of their
  // distance from it.
  for (Vec2& v : p) v = about + (v - about) * scale;
  return p;
}

// A lumpy ring around a centre: boulders, crags. The same bumps every time.
std::vector<Vec2> Rock(Vec2 c, float r, int n = 9, float turnDeg = 0) {
  // The factors are fixed numbers, not random ones, so a rock looks alike on each fighter and in
  // each run. They lie between 0.84 and 1.04 of r.
  static constexpr float kBumps[] = {1.0f, 0.86f, 0.97f, 0.9f, 1.04f, 0.84f, 0.95f, 1.02f, 0.88f, 0.99f, 0.92f};
  std::vector<Vec2> p;
  for (int i = 0; i < n; ++i) {
    // More than 11 corners would start the list again; the designs use 7 to 9.
    float k = kBumps[static_cast<size_t>(i) % std::size(kBumps)];
    p.push_back(c + Vec2{r * k, 0}.Rotated(turnDeg + 360.0f * static_cast<float>(i) / static_cast<float>(n)));
  }
  return p;
}

// Small flecks scattered over a patch of a segment: the grain of stone. The same scatter every time.
Pieces Flecks(Seg seg, Vec2 c, Vec2 half, Paint paint, int n = 6) {
  // Positions inside a patch from -1 to 1, stretched by `half` and centred on c. There are ten, so
  // a larger n would put flecks on top of earlier ones.
  static constexpr Vec2 kSpots[] = {{-0.7f, 0.8f}, {0.5f, 0.55f},  {-0.1f, 0.2f}, {0.75f, -0.1f}, {-0.6f, -0.35f},
                                    {0.2f, -0.7f}, {-0.3f, -0.9f}, {0.85f, 0.9f}, {0.1f, 0.95f},  {-0.85f, 0.1f}};
  Pieces p;
  for (int i = 0; i < n; ++i) {
    Vec2 spot = kSpots[static_cast<size_t>(i) % std::size(kSpots)];
    // The radius cycles through 0.018, 0.024 and 0.03. Such small dots go without an outline,
    // which would swallow them.
    p.push_back({seg, Circle(c + Vec2{spot.x * half.x, spot.y * half.y}, 0.018f + 0.006f * static_cast<float>(i % 3)),
                 paint, Depth::Front, false});
  }
  return p;
}

// Adds at the end, so what is appended lies over the pieces already listed for the same depth.
void Append(Pieces& to, const Pieces& more) { to.insert(to.end(), more.begin(), more.end()); }

// A tied cloth's two tails, trailing back from a knot at the back of the head.
Pieces Tails(Vec2 knot, float length, Paint paint) {
  // Both tails run towards -x, the back of a fighter who faces +x. The second has three quarters
  // of the length and hangs lower: for 0.36 the tips are 0.36 and 0.27 behind the knot.
  return {
      {kHead, Circle(knot, 0.05f), paint},
      {kHead,
       Poly({knot + Vec2{0, 0.03f}, knot + Vec2{-length, -0.06f}, knot + Vec2{-length + 0.05f, -0.13f},
             knot + Vec2{0.02f, -0.03f}}),
       paint},
      {kHead,
       Poly({knot + Vec2{0, -0.01f}, knot + Vec2{-length * 0.75f, -0.26f}, knot + Vec2{-length * 0.75f + 0.06f, -0.3f},
             knot + Vec2{0.03f, -0.05f}}),
       paint},
  };
}

// Eye: a dark almond looking forward.
Piece Eye(Vec2 at, float size = 1) {
  // No outline, since the eye is already as dark as one. A smaller size makes the eye on the far
  // side of the face.
  return {kHead, Poly(Ellipse(at, 0.04f * size, 0.03f * size)), F(kInk), Depth::Front, false};
}
// A brow: a short thick stroke over the eye, tilted by the skin's mood.
Piece Brow(Vec2 from, Vec2 to, Paint paint = F(kInk), float width = 0.03f) {
  // A line is not outlined by AddPiece in any case; the false just says so openly.
  return {kHead, Line({from, to}, width), paint, Depth::Front, false};
}

// Boots over the lower end of a shin.
Pieces Boots(Paint paint, float height = 0.3f) {
  // The centre is worked out from the height so that the lower edge stays at -0.38 and a taller
  // boot grows upwards. Height 0.3 ends at -0.08 and 0.44 at 0.06. The box is wider than the shin,
  // so it hides the shin's rim.
  return {{kLLegL, Box({0, -0.36f + height * 0.5f - 0.02f}, {0.27f, height}, 0.1f), paint},
          {kLLegR, Box({0, -0.36f + height * 0.5f - 0.02f}, {0.27f, height}, 0.1f), paint}};
}
// Gloves or wraps over the fist end of the forearms.
Pieces Gloves(Paint paint, float height = 0.22f) {
  // The same idea for the forearm: the lower edge stays at -0.34, and height 0.42 reaches up to
  // 0.08.
  return {{kHandL, Box({0, -0.34f + height * 0.5f}, {0.23f, height}, 0.09f), paint},
          {kHandR, Box({0, -0.34f + height * 0.5f}, {0.23f, height}, 0.09f), paint}};
}
// The same piece on a pair of limbs (both forearms, both shins, ...).
Pieces OnBoth(Seg left, Seg right, Shape shape, Paint paint, bool outline = true) {
  // The shape is not mirrored. The fighter is seen from the side, so left and right limbs both
  // face +x.
  return {{left, shape, paint, Depth::Front, outline}, {right, shape, paint, Depth::Front, outline}};
}
Piece Belt(Paint paint, float y = -0.36f, float height = 0.1f) {
  // Wider than the body's 0.36 by 0.03 on each side, so a belt stands out from the outline.
  return {kBody, Box({0, y}, {0.42f, height}, 0.03f), paint};
}

std::array<Paint, brawlix::kBodyPartCount> AllFills(Paint limbs, Paint head, Paint body) {
  // Fills all segments with the limb paint and then replaces head and body. Designs with bare arms
  // or other trousers overwrite single entries afterwards.
  std::array<Paint, brawlix::kBodyPartCount> f;
  f.fill(limbs);
  f[kHead] = head;
  f[kBody] = body;
  return f;
}

// Shading and cracks that suit any scheme: light and dark with some of the fill showing through.
const Paint kShine = F(kWhite, 0.16f);
// Partly transparent and in no group: they lighten or darken whatever scheme colour lies below, so
// shading needs no colours of its own in the schemes.
const Paint kShade = F(0x000000, 0.22f);

// ---- the skins ---------------------------------------------------------------------------------

Design Classic() {
  // The classic stick figure; the accessory is the only flourish.
  Design d;
  // Limbs and body share group 1, and group 3 is left to the accessories.
  d.fills = AllFills(G(1), G(2), G(1));
  // The empty first entry is deliberate: it becomes an empty holder, so wearing nothing is one of
  // the choices. The others are a headband with a tail and a cap with a peak.
  d.accessories = {
      {},
      {{kHead, Poly(Band(0.06f, 0.16f)), G(3)},
       {kHead, Poly({{-0.3f, 0.13f}, {-0.46f, 0.02f}, {-0.42f, -0.03f}, {-0.3f, 0.07f}}), G(3)}},
      {{kHead, Poly(Cap(0.08f, 0.35f)), G(3)},
       {kHead, Poly({{0.1f, 0.12f}, {0.5f, 0.1f}, {0.48f, 0.05f}, {0.1f, 0.05f}}), G(3)}},
  };
  return d;
}

Design Ninja() {
  Design d;
  // The head fill in group 2 serves as the mask; the face is a strip of skin laid over it.
  d.fills = AllFills(G(1), G(2), G(1));
  // The skin strip runs from -0.03 to 0.12 and the headband from 0.15 to 0.23, so some mask shows
  // between them. The eyes follow the strip, as they would vanish beneath it.
  d.features = {
      {kHead, Poly(Band(-0.03f, 0.12f, 0.33f)), F(kSkinLight)},
      Eye({0.14f, 0.045f}),
      Eye({0.27f, 0.045f}, 0.8f),
      {kHead, Poly(Band(0.15f, 0.23f, 0.34f)), G(3)},
      Belt(G(3), -0.34f, 0.11f),
      {kBody, Poly({{0.16f, -0.36f}, {0.26f, -0.62f}, {0.2f, -0.64f}, {0.12f, -0.38f}}), G(3)},
  };
  // The knot sits at the back of the head at the headband's height, so the tails seem to belong to
  // it.
  Append(d.features, Tails({-0.31f, 0.19f}, 0.36f, G(3)));
  // The sword uses Back depth throughout, which puts it behind the body but in front of limbs
  // drawn earlier. The star lies in front, at the sash's height.
  d.accessories = {
      // A straight sword across the back, hilt over the shoulder.
      {{kBody, Poly({{-0.3f, -0.55f}, {0.2f, 0.62f}, {0.14f, 0.65f}, {-0.36f, -0.52f}}), F(0x2b2d33), Depth::Back},
       {kBody, Poly({{0.2f, 0.62f}, {0.3f, 0.86f}, {0.24f, 0.89f}, {0.14f, 0.65f}}), G(3), Depth::Back},
       {kBody, Box({0.17f, 0.63f}, {0.16f, 0.05f}, 0.02f), F(0x8a8f99), Depth::Back}},
      // A throwing star tucked into the sash.
      {{kBody, Poly(Star({0.1f, -0.33f}, 0.1f, 0.035f, 4, 45)), F(0x9aa0a8)}},
      {},
  };
  return d;
}

Design Brawler() {
  // A back-alley brawler: cropped hair and a full beard, a vest, taped fists and a plaster
  // across the nose.
  Design d;
  d.fills = AllFills(G(2), F(kSkinWarm), G(1));
  // Arms and forearms are bare, so they leave the limb group and no longer change with the scheme.
  d.fills[kArmL] = d.fills[kArmR] = d.fills[kHandL] = d.fills[kHandR] = F(kSkinWarm);
  // One paint for hair, beard and brow, so they cannot drift apart.
  const Paint hair = F(0x2a1d16);
  d.features = {
      {kHead, Poly(Cap(0.15f, 0.345f)), hair},
      // The beard wraps the jaw from the ear to below the chin, the mouth left clear.
      {kHead,
       Poly({{0.335f, -0.05f},
             {0.3f, -0.2f},
             {0.17f, -0.33f},
             {0.0f, -0.39f},
             {-0.17f, -0.32f},
             {-0.25f, -0.18f},
             {-0.21f, -0.02f},
             {-0.08f, -0.1f},
             {0.08f, -0.12f},
             {0.2f, -0.07f},
             {0.27f, -0.1f}}),
       hair},
      Eye({0.2f, 0.06f}),
      Brow({0.12f, 0.14f}, {0.29f, 0.12f}, hair, 0.045f),
      {kHead, Poly(Slab({0.27f, 0.0f}, {0.05f, 0.14f}, -60)), F(0xe9d3b0)},
      // The vest's round neck and the belt with its buckle.
      {kBody, Poly(Ellipse({0.05f, 0.53f}, 0.12f, 0.08f)), F(kSkinWarm), Depth::Front, false},
      {kBody, Line({{-0.16f, 0.44f}, {-0.15f, -0.3f}}, 0.03f), kShade, Depth::Front, false},
      Belt(F(0x3a2a1e), -0.42f, 0.08f),
      {kBody, Box({0.1f, -0.42f}, {0.09f, 0.09f}, 0.015f), F(0xc9b48a)},
  };
  // White and just 0.15 high, these gloves pass for tape around the fists.
  Append(d.features, Gloves(F(kWhite), 0.15f));
  Append(d.features, Boots(F(0x2b2220), 0.16f));
  // Its radius of 0.36 is more than the hair's 0.345, and it is cut lower, at 0.09 instead of
  // 0.15, so the hair does not show around it.
  Pieces bandana{{kHead, Poly(Cap(0.09f, 0.36f)), G(3)}};
  Append(bandana, Tails({-0.32f, 0.12f}, 0.3f, G(3)));
  Pieces chain;
  // Seven links from 205 to 331 degrees in steps of 21: the lower part of a circle around the
  // neck, with the lowest link at about y = 0.44.
  for (int k = 0; k < 7; ++k)
    chain.push_back({kBody,
                     Circle(Vec2{0.03f, 0.64f} + Vec2{0.2f, 0}.Rotated(205.0f + 21.0f * static_cast<float>(k)), 0.028f),
                     F(0xc0c6cf), Depth::Front, true});
  d.accessories = {bandana, chain};
  return d;
}

Design Soldier() {
  Design d;
  // Limbs and body share group 1 as the uniform's ground colour; group 2 is kept for the blotches
  // and group 3 for the headgear.
  d.fills = AllFills(G(1), F(kSkinTan), G(1));
  // The blotches are placed by hand on some segments only, with different tilts, so the limbs do
  // not look stamped. They have no outline, so they read as print on the cloth.
  d.features = {
      Eye({0.2f, 0.04f}),
      {kHead, Line({{0.13f, 0.1f}, {0.27f, 0.1f}}, 0.03f), F(0x3b2a1c), Depth::Front, false},
      // Camouflage blotches.
      {kBody, Poly(Ellipse({0.04f, 0.3f}, 0.1f, 0.06f, 30)), G(2), Depth::Front, false},
      {kBody, Poly(Ellipse({-0.06f, 0.02f}, 0.08f, 0.1f, -20)), G(2), Depth::Front, false},
      {kULegL, Poly(Ellipse({0.02f, 0.0f}, 0.07f, 0.1f, 15)), G(2), Depth::Front, false},
      {kULegR, Poly(Ellipse({-0.02f, 0.05f}, 0.07f, 0.11f, -15)), G(2), Depth::Front, false},
      {kArmR, Poly(Ellipse({0.0f, 0.05f}, 0.06f, 0.09f)), G(2), Depth::Front, false},
      Belt(F(0x2d2a1f), -0.36f, 0.11f),
      {kBody, Box({0.06f, -0.36f}, {0.08f, 0.07f}, 0.01f), F(0xb59b4c)},
      {kBody, Box({-0.1f, -0.24f}, {0.1f, 0.12f}, 0.02f), F(0x2d2a1f)},
  };
  // Boots and gloves come after the blotches and cover any that reach so far down.
  Append(d.features, Boots(F(0x24221b), 0.26f));
  Append(d.features, Gloves(F(0x2a2a22), 0.14f));
  // The helmet's dome is cut at height 0, inside the brim, which runs from 0.02 to -0.03 and so
  // hides the flat edge.
  d.accessories = {
      // Helmet with a strap.
      {{kHead, Poly(Cap(-0.03f, 0.38f, {0, 0.03f})), G(3)},
       {kHead, Poly({{-0.4f, 0.02f}, {0.4f, 0.02f}, {0.42f, -0.03f}, {-0.42f, -0.03f}}), G(3)},
       {kHead, Line({{0.22f, -0.02f}, {0.16f, -0.26f}}, 0.025f), F(0x2d2a1f), Depth::Front, false}},
      // Beret with a badge.
      {{kHead, Poly(Ellipse({-0.02f, 0.27f}, 0.34f, 0.11f, -8)), G(3)},
       {kHead, Circle({0.18f, 0.27f}, 0.045f), F(0xd4b24a)}},
  };
  return d;
}

Design Sprinter() {
  // A track runner: a singlet with a race number, shorts, a headband, wristbands and light shoes.
  Design d;
  // Limbs are bare skin, so shorts, wristbands and shoes have to be pieces of their own.
  d.fills = AllFills(F(kSkinDeep), F(kSkinDeep), G(1));
  const Paint hair = F(0x16110e);
  // The hair comes before the headband, whose radius of 0.35 covers the hair's 0.345. On the chest
  // the white plate follows the side stripe, and the strokes on it follow the plate; they draw the
  // digits 1 and 5.
  d.features = {
      {kHead, Poly(Cap(0.13f, 0.345f)), hair},
      Eye({0.21f, 0.04f}),
      Brow({0.14f, 0.1f}, {0.28f, 0.1f}, hair),
      {kHead, Poly(Band(0.09f, 0.19f, 0.35f)), G(3)},
      // The side stripe, then the number pinned on the chest.
      {kBody, Line({{-0.13f, 0.5f}, {-0.12f, -0.48f}}, 0.07f), G(3), Depth::Front, false},
      {kBody, Box({0.05f, 0.13f}, {0.25f, 0.24f}, 0.02f), F(kWhite)},
      {kBody, Line({{-0.04f, 0.17f}, {-0.01f, 0.21f}, {-0.01f, 0.04f}}, 0.035f), F(kInk), Depth::Front, false},
      {kBody,
       Line({{0.12f, 0.21f}, {0.05f, 0.21f}, {0.05f, 0.13f}, {0.11f, 0.13f}, {0.11f, 0.04f}, {0.04f, 0.04f}}, 0.03f),
       F(kInk), Depth::Front, false},
  };
  // Shorts to mid-thigh, wristbands, light shoes with a pale sole.
  Append(d.features, OnBoth(kULegL, kULegR, Box({0, 0.11f}, {0.3f, 0.52f}, 0.06f), G(2)));
  // A narrow box across the forearm, 0.22 wide against about 0.2, so it stands out as a band.
  Append(d.features, OnBoth(kHandL, kHandR, Box({0, -0.17f}, {0.22f, 0.08f}, 0.02f), G(3)));
  // Shifted 0.03 forward, so the shoe reaches from -0.13 to 0.19: the toe sticks out in the
  // direction the fighter faces.
  Append(d.features, OnBoth(kLLegL, kLLegR, Box({0.03f, -0.32f}, {0.32f, 0.12f}, 0.05f), G(3)));
  // The pale sole follows the shoe, along whose lower edge it is drawn.
  Append(d.features, OnBoth(kLLegL, kLLegR, Line({{-0.11f, -0.37f}, {0.17f, -0.37f}}, 0.035f), F(kWhite), false));
  // The medal is made of ribbon, disc and a darker centre, listed from back to front.
  d.accessories = {
      // Wrap-around sport glasses.
      {{kHead, Poly({{0.05f, 0.1f}, {0.345f, 0.085f}, {0.33f, -0.01f}, {0.09f, 0.0f}}), F(0x1d2b3a)},
       {kHead, Line({{0.12f, 0.07f}, {0.29f, 0.06f}}, 0.018f), F(kWhite, 0.6f), Depth::Front, false}},
      // A medal on a ribbon.
      {{kBody, Line({{-0.1f, 0.58f}, {0.08f, 0.3f}, {0.19f, 0.58f}}, 0.05f), G(3), Depth::Front, false},
       {kBody, Circle({0.08f, 0.26f}, 0.075f), F(0xe3b23c)},
       {kBody, Circle({0.08f, 0.26f}, 0.035f), F(0xa8781d), Depth::Front, false}},
  };
  return d;
}

// A wave across a cloth: the sentinel's mark.
Piece Wave(Seg seg, Vec2 from, float length, float height, Paint paint, Depth depth = Depth::Front) {
  // Two full waves over the length, since the sine runs to 4 pi. With 17 points each wave gets
  // eight steps. The height is the swing to either side of the start line, not the total.
  std::vector<Vec2> p;
  const int n = 16;
  for (int i = 0; i <= n; ++i) {
    float t = static_cast<float>(i) / n;
    p.push_back(from + Vec2{length * t, height * std::sin(t * 4 * engine::kPi)});
  }
  return {seg, Line(p, 0.045f), paint, depth, false};
}

Design Sentinel() {
  // A shore guard: a steel helmet with cheek and neck guards under a tall curved plume, mail, a
  // tabard with a wave across it, bracers and greaves.
  Design d;
  // Group 2 is the metal and mail, group 1 the cloth, group 3 the crest and the mark. The hands
  // and upper legs are taken out of the groups just below.
  d.fills = AllFills(G(2), F(kSkinLight), G(2));
  d.fills[kHandL] = d.fills[kHandR] = F(kSkinLight);
  d.fills[kULegL] = d.fills[kULegR] = F(0x3a3530);
  // The plume is listed before the helmet, which then covers its lower edge, so the plume seems to
  // grow out of the helmet.
  d.features = {
      Eye({0.23f, 0.0f}),
      Brow({0.16f, 0.05f}, {0.3f, 0.05f}),
      {kHead, Poly(Crescent({-0.03f, 0.02f}, 0.58f, 0.3f, 32, 168)), G(3)},
  };
  // Eight short lines from 42 to 154 degrees in steps of 16, between radius 0.4 and 0.54. They
  // stay inside the plume, which spans 32 to 168 degrees and 0.3 to 0.58.
  for (int k = 0; k < 8; ++k) {
    Vec2 dir = Vec2{1, 0}.Rotated(42.0f + 16.0f * static_cast<float>(k));
    d.features.push_back({kHead, Line({Vec2{-0.03f, 0.02f} + dir * 0.4f, Vec2{-0.03f, 0.02f} + dir * 0.54f}, 0.02f),
                          kShade, Depth::Front, false});
  }
  // The helmet's dome comes first, then the cheek and neck guards that overlap its rim. On the
  // body the tabard has to come before its wave and the belt.
  Append(d.features,
         {
             {kHead, Poly(Cap(0.04f, 0.37f)), G(2)},
             {kHead, Poly({{0.1f, 0.08f}, {0.36f, 0.08f}, {0.31f, -0.2f}, {0.2f, -0.26f}, {0.15f, -0.1f}}), G(2)},
             {kHead, Poly({{-0.37f, 0.08f}, {-0.1f, 0.08f}, {-0.18f, -0.1f}, {-0.46f, -0.2f}}), G(2)},
             {kHead, Line({{-0.34f, 0.2f}, {-0.1f, 0.34f}}, 0.03f), kShine, Depth::Front, false},
             // The tabard, belted, falling past the hips.
             {kBody, Box({0.02f, -0.14f}, {0.3f, 1.08f}, 0.04f), G(1)},
             Wave(kBody, {-0.1f, 0.18f}, 0.24f, 0.035f, G(3)),
             Belt(F(0x4a3524), -0.3f, 0.08f),
         });
  // Domes around a centre 0.2 up the arm, near its top end, used as shoulder guards.
  Append(d.features, OnBoth(kArmL, kArmR, Poly(Cap(-0.02f, 0.16f, {0, 0.2f})), G(2)));
  Append(d.features, OnBoth(kHandL, kHandR, Box({0, -0.1f}, {0.23f, 0.26f}, 0.05f), F(0x6b4a2f)));
  // The boot helper with height 0.44 reaches past the middle of the shin, so in the metal colour
  // it serves as a greave.
  Append(d.features, Boots(G(2), 0.44f));
  // All three parts have Back depth, so the shield hangs behind the body. The inner box is 0.05
  // smaller on each side, which leaves a metal border, and the wave must come last to be seen.
  Pieces shield{{kBody, Box({-0.28f, 0.04f}, {0.44f, 0.98f}, 0.08f), G(2), Depth::Back},
                {kBody, Box({-0.28f, 0.04f}, {0.34f, 0.88f}, 0.05f), G(1), Depth::Back, false},
                Wave(kBody, {-0.42f, 0.12f}, 0.28f, 0.04f, G(3), Depth::Back)};
  // The strap runs from the front shoulder to the horn at the back hip; the horn is listed after
  // it and hides its end.
  Pieces horn{{kBody, Line({{0.15f, 0.56f}, {-0.14f, -0.33f}}, 0.035f), F(0x4a3524), Depth::Front, false},
              {kBody,
               Poly({{0.15f, -0.24f},
                     {0.0f, -0.33f},
                     {-0.14f, -0.38f},
                     {-0.22f, -0.4f},
                     {-0.27f, -0.58f},
                     {-0.15f, -0.5f},
                     {-0.01f, -0.43f},
                     {0.14f, -0.3f}}),
               F(0xe8dcc0)}};
  d.accessories = {shield, horn};
  return d;
}

Design Stonehide() {
  // A fighter of living rock: a craggy head, boulder shoulders and fists, cracks across every
  // part, pale facets where the light catches and eyes that glow from under the brow.
  Design d;
  // Everything shares group 1, so the rocks added below merge with the segments in colour and are
  // told apart by their outlines.
  d.fills = AllFills(G(1), G(1), G(1));
  // Cracks use group 2, so a scheme can make them dark or glowing.
  const Paint crack = G(2);
  d.features = {
      {kHead,
       Poly({{0.35f, 0.06f},
             {0.3f, 0.25f},
             {0.13f, 0.37f},
             {-0.08f, 0.39f},
             {-0.27f, 0.3f},
             {-0.38f, 0.08f},
             {-0.33f, -0.18f},
             {-0.14f, -0.35f},
             {0.12f, -0.34f},
             {0.3f, -0.22f},
             {0.37f, -0.07f}}),
       G(1)},
      {kHead, Poly({{0.12f, 0.35f}, {-0.08f, 0.37f}, {-0.22f, 0.27f}, {0.0f, 0.2f}}), kShine, Depth::Front, false},
      {kHead, Line({{-0.1f, 0.38f}, {-0.05f, 0.22f}, {-0.15f, 0.1f}, {-0.1f, -0.04f}}, 0.03f), crack, Depth::Front,
       false},
      {kHead, Line({{0.15f, -0.17f}, {0.24f, -0.14f}, {0.33f, -0.18f}}, 0.03f), crack, Depth::Front, false},
      {kHead, Poly(Ellipse({0.24f, 0.02f}, 0.05f, 0.028f)), G(3), Depth::Front, false},
      {kHead,
       Poly({{0.06f, 0.15f},
             {0.2f, 0.18f},
             {0.39f, 0.12f},
             {0.36f, 0.06f},
             {0.26f, 0.08f},
             {0.16f, 0.05f},
             {0.08f, 0.08f}}),
       G(1)},
      // A chest of stacked slabs, broader than the body.
      {kBody,
       Poly({{-0.23f, 0.5f},
             {0.04f, 0.63f},
             {0.27f, 0.5f},
             {0.29f, 0.1f},
             {0.2f, -0.18f},
             {-0.2f, -0.14f},
             {-0.26f, 0.2f}}),
       G(1)},
      {kBody, Poly({{0.04f, 0.58f}, {0.24f, 0.47f}, {0.2f, 0.28f}, {0.02f, 0.36f}}), kShine, Depth::Front, false},
      {kBody, Line({{0.0f, 0.62f}, {0.04f, 0.36f}, {-0.06f, 0.2f}, {0.02f, -0.16f}}, 0.03f), crack, Depth::Front,
       false},
      {kBody, Line({{0.04f, 0.36f}, {0.27f, 0.24f}}, 0.025f), crack, Depth::Front, false},
      {kBody, Line({{-0.15f, -0.3f}, {0.0f, -0.4f}, {0.16f, -0.33f}}, 0.025f), crack, Depth::Front, false},
  };
  // A darker strip along the back edge of the chest. With the pale facet at the front it makes the
  // light seem to come from ahead.
  d.features.push_back({kBody, Poly({{-0.23f, 0.45f}, {-0.1f, 0.4f}, {-0.14f, -0.12f}, {-0.2f, -0.1f}, {-0.26f, 0.2f}}),
                        kShade, Depth::Front, false});
  d.features.push_back({kBody, Poly(Rock({-0.17f, -0.36f}, 0.1f, 7, 30)), G(1)});
  // These facets are listed before the shoulder and fist boulders below, which cover the parts of
  // them they overlap.
  Append(d.features,
         OnBoth(kArmL, kArmR, Poly({{0.03f, 0.06f}, {0.1f, 0.02f}, {0.09f, -0.26f}, {0.02f, -0.16f}}), kShine, false));
  Append(d.features,
         OnBoth(kULegL, kULegR, Poly({{0.02f, 0.3f}, {0.12f, 0.26f}, {0.1f, -0.08f}, {0.0f, 0.02f}}), kShine, false));
  Append(d.features, OnBoth(kLLegL, kLLegR, Poly({{-0.11f, 0.3f}, {-0.03f, 0.28f}, {-0.06f, 0.0f}, {-0.11f, -0.1f}}),
                            kShade, false));
  Append(d.features, OnBoth(kHandL, kHandR, Poly({{-0.09f, 0.1f}, {0.0f, 0.06f}, {-0.02f, -0.14f}, {-0.09f, -0.1f}}),
                            kShade, false));
  // The boulder hides the arm's top end and the start of the facet made above; the two pieces that
  // follow give it a facet and a crack of its own.
  Append(d.features, OnBoth(kArmL, kArmR, Poly(Rock({0, 0.2f}, 0.18f)), G(1)));
  Append(d.features,
         OnBoth(kArmL, kArmR, Poly({{0.0f, 0.35f}, {0.12f, 0.28f}, {0.1f, 0.18f}, {0.0f, 0.24f}}), kShine, false));
  Append(d.features,
         OnBoth(kArmL, kArmR, Line({{-0.06f, 0.26f}, {0.03f, 0.14f}, {-0.02f, -0.12f}}, 0.025f), crack, false));
  // Eight corners turned by 20 degrees, unlike the shoulder's nine, so the fists do not repeat the
  // same silhouette.
  Append(d.features, OnBoth(kHandL, kHandR, Poly(Rock({0, -0.29f}, 0.15f, 8, 20)), G(1)));
  Append(d.features,
         OnBoth(kHandL, kHandR, Line({{-0.08f, -0.24f}, {0.02f, -0.3f}, {0.0f, -0.4f}}, 0.022f), crack, false));
  Append(d.features,
         OnBoth(kULegL, kULegR, Line({{0.05f, 0.3f}, {-0.04f, 0.06f}, {0.04f, -0.18f}}, 0.025f), crack, false));
  Append(d.features,
         OnBoth(kLLegL, kLLegR, Line({{-0.04f, 0.24f}, {0.04f, 0.02f}, {-0.02f, -0.2f}}, 0.025f), crack, false));
  // Feet are boulders too, shifted 0.03 forward. They come after the shin cracks and cover their
  // lower ends.
  Append(d.features, OnBoth(kLLegL, kLLegR, Poly(Rock({0.03f, -0.31f}, 0.15f, 8, 10)), G(1)));
  // The grain comes last, so it lies over facets, cracks and boulders alike.
  Append(d.features, Flecks(kHead, {-0.02f, 0.0f}, {0.22f, 0.24f}, kShade, 8));
  Append(d.features, Flecks(kBody, {0.02f, 0.1f}, {0.16f, 0.42f}, kShade, 9));
  // Pale flecks on a patch a little lower than the dark one. Both use the same spots, and the
  // shift keeps them from coinciding.
  Append(d.features, Flecks(kBody, {0.0f, 0.0f}, {0.14f, 0.4f}, kShine, 4));
  for (Seg seg : {kArmL, kArmR, kHandL, kHandR, kULegL, kULegR, kLLegL, kLLegR})
    Append(d.features, Flecks(seg, {0, 0}, {0.07f, 0.24f}, kShade, 4));
  // Three overlapping lumps on top of the head, outlined one by one, so they look like separate
  // tufts.
  Pieces moss{{kHead, Poly(Rock({-0.06f, 0.36f}, 0.13f, 9, 15)), G(3)},
              {kHead, Poly(Rock({-0.26f, 0.26f}, 0.08f, 7)), G(3)},
              {kHead, Circle({0.1f, 0.37f}, 0.05f), G(3)}};
  Pieces crystals;
  // Three crystals down the back, each lower, shorter and leaning further back: lengths 0.34, 0.28
  // and 0.22 at 110, 132 and 154 degrees.
  for (int k = 0; k < 3; ++k) {
    float a = 110.0f + 22.0f * static_cast<float>(k), len = 0.34f - 0.06f * static_cast<float>(k);
    Vec2 root{-0.16f + 0.05f * static_cast<float>(k), 0.4f - 0.12f * static_cast<float>(k)};
    // `out` runs along the crystal and `side` at a right angle to it. The sides stay parallel for
    // 80% of the length and then meet at the tip.
    Vec2 out = Vec2{len, 0}.Rotated(a), side = Vec2{0.05f, 0}.Rotated(a + 90);
    crystals.push_back(
        {kBody, Poly({root + side, root + out * 0.8f + side, root + out, root + out * 0.8f - side, root - side}), G(3),
         Depth::Back});
  }
  d.accessories = {moss, crystals};
  return d;
}

Design Acrobat() {
  // A circus tumbler: a striped leotard over tights, bare arms, a high bun and soft slippers.
  Design d;
  d.fills = AllFills(G(1), F(kSkinLight), G(1));
  // The arms are bare while the legs stay in group 1 as tights.
  d.fills[kArmL] = d.fills[kArmR] = d.fills[kHandL] = d.fills[kHandR] = F(kSkinLight);
  const Paint hair = F(0x8a3b1c);
  // The bun comes before the hair cap, which covers the place where they join.
  d.features = {
      {kHead, Circle({-0.16f, 0.37f}, 0.13f), hair},
      {kHead, Poly(Cap(0.1f, 0.345f)), hair},
      Eye({0.21f, 0.05f}),
      Brow({0.15f, 0.12f}, {0.27f, 0.13f}, hair, 0.02f),
      {kHead, Circle({0.2f, -0.08f}, 0.045f), F(0xe8837a, 0.55f), Depth::Front, false},
      // A scooped neck, the leotard cut high at the hip.
      {kBody, Poly(Ellipse({0.04f, 0.54f}, 0.11f, 0.07f)), F(kSkinLight), Depth::Front, false},
  };
  // Four stripes 0.22 apart, exactly as wide as the body and with square corners, so they end at
  // its edge. The legs of the leotard are cut out below them.
  for (float y : {0.36f, 0.14f, -0.08f, -0.3f})
    d.features.push_back({kBody, Box({0, y}, {0.36f, 0.1f}, 0.0f), G(2), Depth::Front, false});
  d.features.push_back(
      {kBody, Poly({{-0.18f, -0.42f}, {0.18f, -0.42f}, {0.18f, -0.6f}, {0.0f, -0.48f}, {-0.18f, -0.6f}}), G(3)});
  Append(d.features, OnBoth(kHandL, kHandR, Box({0, -0.2f}, {0.22f, 0.07f}, 0.02f), G(3)));
  Append(d.features, OnBoth(kLLegL, kLLegR, Box({0.04f, -0.33f}, {0.3f, 0.1f}, 0.05f), G(3)));
  // The feather's vane leans back by 24 degrees; the quill drawn over it follows about the same
  // line.
  Pieces feather{{kHead, Poly(Ellipse({-0.1f, 0.68f}, 0.075f, 0.2f, -24)), G(3)},
                 {kHead, Line({{-0.17f, 0.46f}, {-0.02f, 0.86f}}, 0.018f), kShade, Depth::Front, false}};
  // A circus ruff: a ring of points around the neck.
  std::vector<Vec2> points;
  // Thirteen points every 20 degrees from -30 to 210. Even ones reach out to 0.24 and odd ones to
  // 0.13, which makes seven tips with six notches between them.
  for (int k = 0; k <= 12; ++k)
    points.push_back(Vec2{0.02f, 0.58f} +
                     Vec2{k % 2 ? 0.13f : 0.24f, 0}.Rotated(-30.0f + 240.0f * static_cast<float>(k) / 12));
  // Closes the ring from below, so the last edge does not cut straight across the neck.
  points.push_back({0.02f, 0.5f});
  Pieces ruff{{kBody, Poly(points), G(3)}, {kBody, Circle({0.02f, 0.58f}, 0.07f), G(2)}};
  d.accessories = {feather, ruff};
  return d;
}

Design Monk() {
  // A wandering monk: a shaven head, eyes closed, a robe to the knees with a sash over one
  // shoulder and the other arm bare, a rope belt and sandals.
  Design d;
  // Body and limbs start in the robe's colour; the next line bares one upper arm, both forearms
  // and the shins.
  d.fills = AllFills(G(1), F(kSkinBrown), G(1));
  d.fills[kArmR] = d.fills[kHandL] = d.fills[kHandR] = d.fills[kLLegL] = d.fills[kLLegR] = F(kSkinBrown);
  // The eye is the lower part of a small circle, from 200 to 340 degrees, which reads as a closed
  // lid; the mouth is made the same way. The robe's skirt comes before the sash and rope, which
  // lie over it.
  d.features = {
      {kHead, Poly(Cap(0.2f, 0.3f, {0.02f, 0.0f})), kShine, Depth::Front, false},
      {kHead, Line(Arc({0.21f, 0.09f}, 0.05f, 200, 340, 6), 0.025f), F(kInk), Depth::Front, false},
      {kHead, Line(Arc({0.23f, -0.08f}, 0.07f, 230, 320, 6), 0.02f), F(0x5a3a2a), Depth::Front, false},
      // The robe's skirt, the sash from the front shoulder to the back hip, the rope belt.
      {kBody, Poly({{-0.2f, -0.2f}, {0.22f, -0.2f}, {0.3f, -1.05f}, {0.05f, -1.09f}, {-0.28f, -1.04f}}), G(1)},
      {kBody, Poly({{0.04f, 0.62f}, {0.2f, 0.5f}, {-0.08f, -0.26f}, {-0.21f, -0.12f}}), G(2)},
      Belt(F(0xd9b36a), -0.22f, 0.06f),
      {kBody, Line({{0.12f, -0.22f}, {0.16f, -0.5f}}, 0.03f), F(0xd9b36a), Depth::Front, false},
      {kBody, Line({{0.08f, -0.22f}, {0.06f, -0.46f}}, 0.03f), F(0xd9b36a), Depth::Front, false},
  };
  // Sole and strap are separate pieces, so the bare foot shows between them.
  Append(d.features, OnBoth(kLLegL, kLLegR, Box({0.04f, -0.37f}, {0.32f, 0.05f}, 0.02f), F(0x6b4a2f)));
  Append(d.features, OnBoth(kLLegL, kLLegR, Line({{-0.1f, -0.3f}, {0.12f, -0.34f}}, 0.03f), F(0x6b4a2f), false));
  Pieces beads;
  // Nine beads from 200 to 340 degrees in steps of 17.5: the lower part of a loop around the neck.
  // The tassel is added after them, under the lowest bead.
  for (int k = 0; k < 9; ++k)
    beads.push_back(
        {kBody, Circle(Vec2{0.03f, 0.66f} + Vec2{0.22f, 0}.Rotated(200.0f + 17.5f * static_cast<float>(k)), 0.032f),
         G(3)});
  beads.push_back({kBody, Poly({{0.02f, 0.43f}, {0.06f, 0.43f}, {0.08f, 0.3f}, {0.0f, 0.3f}}), G(3)});
  Pieces wrist;
  // Five beads from -0.1 to 0.1 across the forearm. Their spacing of 0.05 is less than their width
  // of 0.06, so they form a closed string.
  for (int k = 0; k < 5; ++k)
    wrist.push_back({kHandR, Circle({-0.1f + 0.05f * static_cast<float>(k), -0.16f}, 0.03f), G(3)});
  d.accessories = {beads, wrist};
  return d;
}

// Tongues of flame standing on the scalp, front to back, each bowing forward and hooking back
// at its tip; then the hairline back to the front.
std::vector<Vec2> Flames() {
  // The points where the tongues meet, from the forehead to the back of the head. There has to be
  // one more than there are tips, as tongue k lies between valleys k and k + 1.
  static constexpr Vec2 kValleys[] = {{0.31f, 0.1f},  {0.17f, 0.33f},  {-0.02f, 0.4f},
                                      {-0.2f, 0.34f}, {-0.31f, 0.18f}, {-0.33f, -0.04f}};
  static constexpr Vec2 kTips[] = {{0.3f, 0.56f}, {0.08f, 0.86f}, {-0.16f, 0.74f}, {-0.4f, 0.58f}, {-0.6f, 0.24f}};
  // Adds five points of a quadratic curve from a to b that is pulled towards the control point. It
  // starts at t = 0.2 and leaves out a, which is already the last point of the list; at that first
  // step the weights are 0.64, 0.32 and 0.04.
  auto curve = [](std::vector<Vec2>& p, Vec2 a, Vec2 control, Vec2 b) {
    for (int i = 1; i <= 5; ++i) {
      float t = static_cast<float>(i) / 5;
      p.push_back(a * ((1 - t) * (1 - t)) + control * (2 * t * (1 - t)) + b * (t * t));
    }
  };
  // Seeded with the first valley, because `curve` does not add its own start.
  std::vector<Vec2> p{kValleys[0]};
  for (size_t k = 0; k < std::size(kTips); ++k) {
    Vec2 from = kValleys[k], tip = kTips[k], to = kValleys[k + 1];
    // The control point is the middle of the edge moved forward by 0.1, so the rising side bows
    // towards the face. The falling side is moved by half as much, and that gives the tongue its
    // hook.
    curve(p, from, (from + tip) * 0.5f + Vec2{0.1f, 0.02f}, tip);
    curve(p, tip, (tip + to) * 0.5f + Vec2{0.05f, -0.02f}, to);
  }
  // Leads back under the flames from the back of the head to the brow, so the polygon closes along
  // a hairline. In all there are 1 + 50 + 3 = 54 points.
  for (Vec2 v : {Vec2{-0.22f, 0.14f}, Vec2{0.06f, 0.22f}, Vec2{0.22f, 0.12f}}) p.push_back(v);
  return p;
}

Design Ember() {
  // A hothead: hair burning upward and back in tongues of flame, a scowl, a sleeveless top whose
  // hem flares in the hair's colours, wrapped fists.
  Design d;
  d.fills = AllFills(G(1), F(kSkinWarm), G(1));
  // A sleeveless top: the arms and forearms become skin.
  d.fills[kArmL] = d.fills[kArmR] = d.fills[kHandL] = d.fills[kHandR] = F(kSkinWarm);
  // The inner flame is the same outline at 60%, shrunk towards a point within the hair, so it
  // follows the outer tongues. It has no outline and blends into them. The hem repeats the idea
  // with a taller shape in group 2 and a lower one in group 3 over it.
  d.features = {
      {kHead, Poly(Flames()), G(2)},
      {kHead, Poly(Scaled(Flames(), {-0.04f, 0.16f}, 0.6f)), G(3), Depth::Front, false},
      Eye({0.21f, 0.03f}),
      Brow({0.12f, 0.14f}, {0.29f, 0.07f}, F(0x7a2a12), 0.045f),
      {kHead, Line({{0.19f, -0.14f}, {0.31f, -0.12f}}, 0.022f), F(kInk), Depth::Front, false},
      {kBody,
       Poly({{-0.18f, -0.5f},
             {0.18f, -0.5f},
             {0.18f, -0.2f},
             {0.12f, -0.32f},
             {0.07f, -0.02f},
             {0.0f, -0.3f},
             {-0.06f, -0.1f},
             {-0.11f, -0.32f},
             {-0.18f, -0.16f}}),
       G(2), Depth::Front, false},
      {kBody,
       Poly({{-0.16f, -0.5f},
             {0.16f, -0.5f},
             {0.14f, -0.36f},
             {0.07f, -0.22f},
             {0.02f, -0.4f},
             {-0.06f, -0.26f},
             {-0.12f, -0.4f}}),
       G(3), Depth::Front, false},
      Belt(F(kInk), -0.46f, 0.07f),
  };
  // The wraps use the hair's outer colour, so fists and flames change together.
  Append(d.features, Gloves(G(2), 0.2f));
  Append(d.features, Boots(F(0x1b1b1f), 0.2f));
  Pieces sparks;
  // The sparks are children of the head although they float beside it, so they follow its
  // movement.
  for (Vec2 at : {Vec2{0.36f, 0.72f}, Vec2{-0.1f, 1.0f}, Vec2{-0.56f, 0.78f}, Vec2{-0.74f, 0.34f}})
    sparks.push_back({kHead, Poly(Star(at, 0.06f, 0.02f, 4, 0)), G(3), Depth::Front, false});
  // The flames once more, at 30% and moved down a little: their highest tip comes to 0.86 * 0.3 -
  // 0.06 = 0.198, inside the upper arm.
  Pieces tattoo{{kArmR, Poly(Moved(Flames(), {0.0f, -0.06f}, 0.3f)), G(2)}};
  d.accessories = {sparks, tattoo};
  return d;
}

Design Samurai() {
  // Lacquered plates laced in rows: a bowl helmet with a flared neck guard and two tall horns,
  // broad shoulder plates, a skirt of plates over dark trousers, shin guards.
  Design d;
  // Limbs are the dark cloth in group 2, and the armour plates in group 1 are laid over them.
  d.fills = AllFills(G(2), F(kSkinTan), G(1));
  // Lacing and horns share group 3, which makes it the accent colour.
  const Paint lace = G(3);
  d.features = {
      Eye({0.23f, -0.03f}),
      Brow({0.15f, 0.02f}, {0.3f, 0.03f}),
      {kHead, Line({{0.2f, -0.14f}, {0.26f, -0.12f}, {0.32f, -0.15f}}, 0.025f), F(kInk), Depth::Front, false},
  };
  // The neck guard: three plates flaring down and back, the lowest first.
  for (int k = 2; k >= 0; --k) {
    // For k = 2, 1, 0 the plate's top is at -0.16, -0.04 and 0.08, and its back edge is 0.12, 0.06
    // and 0 further out. Each plate made later overlaps the one below it.
    float y = 0.08f - 0.12f * static_cast<float>(k), out = 0.06f * static_cast<float>(k);
    d.features.push_back(
        {kHead,
         Poly({{0.08f - 0.04f * k, y}, {-0.36f - out, y}, {-0.44f - out, y - 0.13f}, {0.04f - 0.04f * k, y - 0.11f}}),
         G(1)});
  }
  // The bowl follows the neck guard and covers its upper edge. The brow band and front plate come
  // before the horns, which rise from the plate.
  Append(d.features,
         {
             {kHead, Poly(Cap(0.05f, 0.37f)), G(1)},
             {kHead, Line({{-0.18f, 0.32f}, {-0.05f, 0.36f}}, 0.02f), kShine, Depth::Front, false},
             {kHead, Line({{0.0f, 0.37f}, {0.02f, 0.06f}}, 0.02f), kShade, Depth::Front, false},
             {kHead, Line({{0.18f, 0.32f}, {0.2f, 0.06f}}, 0.02f), kShade, Depth::Front, false},
             {kHead, Box({0.02f, 0.06f}, {0.8f, 0.07f}, 0.03f), G(1)},
             {kHead, Box({0.21f, 0.31f}, {0.1f, 0.1f}, 0.02f), G(1)},
             {kHead, Poly({{0.14f, 0.34f}, {0.0f, 0.5f}, {-0.05f, 0.8f}, {0.13f, 0.54f}, {0.25f, 0.37f}}), G(3)},
             {kHead, Poly({{0.17f, 0.37f}, {0.33f, 0.55f}, {0.49f, 0.82f}, {0.44f, 0.5f}, {0.29f, 0.33f}}), G(3)},
             // The breastplate's rows and their lacing.
             {kBody, Box({0.0f, -0.56f}, {0.46f, 0.2f}, 0.03f), G(1)},
             Belt(G(2), -0.42f, 0.08f),
         });
  // At four heights a dark line marks where plates overlap, and three short laces cross it.
  for (float y : {0.38f, 0.16f, -0.06f, -0.26f}) {
    d.features.push_back({kBody, Line({{-0.18f, y}, {0.18f, y}}, 0.025f), kShade, Depth::Front, false});
    for (float x : {-0.1f, 0.0f, 0.1f})
      d.features.push_back({kBody, Line({{x, y - 0.05f}, {x, y + 0.05f}}, 0.018f), lace, Depth::Front, false});
  }
  // Wide boxes near the top of the limbs make shoulder and thigh plates. Their lace lines follow
  // directly, so they lie on the plates.
  Append(d.features, OnBoth(kArmL, kArmR, Box({0, 0.12f}, {0.36f, 0.34f}, 0.04f), G(1)));
  Append(d.features, OnBoth(kArmL, kArmR, Line({{-0.17f, 0.06f}, {0.17f, 0.06f}}, 0.02f), lace, false));
  Append(d.features, OnBoth(kHandL, kHandR, Box({0, -0.08f}, {0.21f, 0.3f}, 0.05f), G(1)));
  Append(d.features, OnBoth(kULegL, kULegR, Box({0, 0.12f}, {0.3f, 0.3f}, 0.04f), G(1)));
  Append(d.features, OnBoth(kULegL, kULegR, Line({{-0.14f, 0.08f}, {0.14f, 0.08f}}, 0.02f), lace, false));
  Append(d.features, OnBoth(kLLegL, kLLegR, Box({0, -0.08f}, {0.25f, 0.4f}, 0.05f), G(1)));
  Append(d.features, OnBoth(kLLegL, kLLegR, Box({0.04f, -0.36f}, {0.3f, 0.06f}, 0.02f), F(0x3a2a1e)));
  // All parts are Behind, so the pole, the cloth and its mark stay in the back of the whole
  // fighter. They hang on the body and sway with it.
  Pieces banner{
      {kBody, Line({{-0.2f, -0.4f}, {-0.25f, 1.75f}}, 0.045f), F(0x3a2a1e), Depth::Behind, false},
      {kBody, Poly({{-0.23f, 1.7f}, {-0.64f, 1.7f}, {-0.62f, 0.96f}, {-0.23f, 0.96f}}), G(3), Depth::Behind},
      {kBody, Poly({{-0.43f, 1.46f}, {-0.33f, 1.33f}, {-0.43f, 1.2f}, {-0.53f, 1.33f}}), G(1), Depth::Behind}};
  // Scabbard and grip are turned by the same -70 degrees, so they lie on one line through the
  // belt, with the guard between them.
  Pieces sword{{kBody, Poly(Slab({-0.04f, -0.44f}, {0.07f, 0.62f}, -70)), F(kInk)},
               {kBody, Box({0.26f, -0.33f}, {0.05f, 0.12f}, 0.015f), G(3)},
               {kBody, Poly(Slab({0.36f, -0.3f}, {0.055f, 0.2f}, -70)), G(2)}};
  d.accessories = {banner, sword};
  return d;
}

Design Diver() {
  // An old deep-sea diver: a round brass helmet with a barred front window, a brass collar over a
  // canvas suit, a weight belt, heavy boots and gloves.
  Design d;
  // The head fill has the helmet's metal colour, so nothing of a face shows outside the window.
  d.fills = AllFills(G(1), G(2), G(1));
  const Paint bolt = F(0x5a3a16), glass = F(0x9fd3df);
  // The window is built from back to front: metal ring, glass, eye, then the two bars. The bars
  // are 0.25 long, the glass's diameter, and end at the ring. The shine is a short arc at the
  // upper back of the dome.
  d.features = {
      {kHead, Circle({0, 0.02f}, 0.41f), G(2)},
      {kHead, Line(Arc({0, 0.02f}, 0.33f, 105, 165, 8), 0.05f), kShine, Depth::Front, false},
      {kHead, Box({0, -0.33f}, {0.62f, 0.1f}, 0.03f), G(2)},
      {kHead, Circle({0.2f, 0.0f}, 0.17f), G(2)},
      {kHead, Circle({0.2f, 0.0f}, 0.125f), glass, Depth::Front, false},
      {kHead, Poly(Ellipse({0.25f, 0.02f}, 0.035f, 0.026f)), F(kInk), Depth::Front, false},
      {kHead, Line({{0.2f, 0.125f}, {0.2f, -0.125f}}, 0.028f), bolt, Depth::Front, false},
      {kHead, Line({{0.075f, 0.0f}, {0.325f, 0.0f}}, 0.028f), bolt, Depth::Front, false},
      {kHead, Circle({-0.12f, 0.2f}, 0.08f), G(2)},
      {kHead, Circle({-0.12f, 0.2f}, 0.055f), glass, Depth::Front, false},
  };
  // Four bolts 0.14 apart along the collar, whose centre is at the same height.
  for (float x : {-0.22f, -0.08f, 0.06f, 0.2f})
    d.features.push_back({kHead, Circle({x, -0.33f}, 0.022f), bolt, Depth::Front, false});
  Append(d.features, {
                         {kBody, Poly(Ellipse({0.0f, 0.5f}, 0.3f, 0.15f)), G(2)},
                         {kBody, Line({{-0.2f, 0.5f}, {0.2f, 0.5f}}, 0.02f), kShade, Depth::Front, false},
                         Belt(G(3), -0.36f, 0.11f),
                     });
  for (float x : {-0.22f, 0.22f}) d.features.push_back({kBody, Circle({x, 0.5f}, 0.025f), bolt, Depth::Front, false});
  // The weights follow the belt and are taller than it, 0.16 against 0.11, so they seem threaded
  // on it.
  for (float x : {-0.12f, 0.04f}) d.features.push_back({kBody, Box({x, -0.36f}, {0.12f, 0.16f}, 0.02f), G(3)});
  Append(d.features, OnBoth(kULegL, kULegR, Circle({0.02f, -0.3f}, 0.09f), kShade, false));
  Append(d.features, Gloves(G(3), 0.2f));
  // Larger than the Boots helper would make them, with the toe further forward, hence boxes of
  // their own with a sole beneath.
  Append(d.features, OnBoth(kLLegL, kLLegR, Box({0.05f, -0.27f}, {0.36f, 0.26f}, 0.06f), G(3)));
  Append(d.features, OnBoth(kLLegL, kLLegR, Box({0.05f, -0.4f}, {0.38f, 0.06f}, 0.02f), F(0x5a3a16)));
  const std::vector<Vec2> hoseLine{{-0.38f, 0.0f}, {-0.52f, -0.08f}, {-0.6f, -0.28f}, {-0.56f, -0.56f}};
  // The hose is drawn twice along one line because polylines get no outline of their own: a dark
  // one 0.12 wide, then a grey one of 0.075, which leaves a rim of about 0.02 on each side.
  Pieces hose{{kHead, Line(hoseLine, 0.12f), F(kInk), Depth::Behind, false},
              {kHead, Line(hoseLine, 0.075f), F(0x5b6068), Depth::Behind, false},
              {kHead, Circle({-0.38f, 0.0f}, 0.07f), G(2), Depth::Behind}};
  // Worn on the right shin alone; the strap comes last and holds the sheath.
  Pieces knife{{kLLegR, Box({-0.1f, 0.02f}, {0.08f, 0.3f}, 0.03f), F(kInk)},
               {kLLegR, Box({-0.1f, 0.22f}, {0.06f, 0.12f}, 0.02f), F(0x8a5a32)},
               {kLLegR, Line({{-0.16f, 0.08f}, {0.13f, 0.08f}}, 0.03f), F(0x3a2a1e), Depth::Front, false}};
  d.accessories = {hose, knife};
  return d;
}

Design Beekeeper() {
  // A beekeeper: a loose pale suit, a round hat with a mesh veil to the shoulders, long leather
  // gloves and boots.
  Design d;
  // Suit and limbs share group 1; group 2 colours the gloves and the hat's ribbon, group 3 the
  // veil.
  d.fills = AllFills(G(1), F(kSkinTan), G(1));
  // The eye is listed before the veil, so how much of it can be seen depends on the alpha of the
  // scheme's third colour.
  d.features = {
      Eye({0.22f, 0.02f}),
      {kHead, Poly(Cap(0.0f, 0.27f, {0, 0.2f})), G(1)},
      {kHead,
       Poly({{-0.45f, 0.19f},
             {0.47f, 0.19f},
             {0.46f, -0.04f},
             {0.38f, -0.26f},
             {0.16f, -0.38f},
             {-0.14f, -0.38f},
             {-0.36f, -0.26f},
             {-0.44f, -0.04f}}),
       G(3)},
  };
  // Seven threads from the brim to the hem. Each is 1.2 times as far out at the top as at the
  // bottom, and the lower end rises with x squared, from -0.36 in the middle to -0.333 at the
  // sides, to follow the rounded hem.
  for (int k = 0; k < 7; ++k) {
    float x = -0.3f + 0.1f * static_cast<float>(k);
    d.features.push_back(
        {kHead, Line({{x * 1.2f, 0.18f}, {x, -0.36f + 0.3f * x * x}}, 0.012f), kShade, Depth::Front, false});
  }
  // The brim comes after the veil and hides its upper edge.
  Append(d.features, {
                         {kHead, Poly(Ellipse({0.01f, 0.2f}, 0.52f, 0.06f)), G(1)},
                         {kHead, Line({{-0.22f, 0.26f}, {0.22f, 0.26f}}, 0.04f), G(2), Depth::Front, false},
                         // The suit's zip, a chest pocket and the elastic at the waist.
                         {kBody, Line({{0.12f, 0.56f}, {0.12f, -0.5f}}, 0.02f), kShade, Depth::Front, false},
                         {kBody, Box({-0.04f, 0.28f}, {0.14f, 0.14f}, 0.02f), G(1)},
                         {kBody, Box({0, -0.34f}, {0.38f, 0.08f}, 0.02f), G(1)},
                     });
  // Height 0.42 takes the gloves to 0.08, above the middle of the forearm; the dark line just
  // below that marks the cuff.
  Append(d.features, Gloves(G(2), 0.42f));
  Append(d.features, OnBoth(kHandL, kHandR, Line({{-0.11f, 0.06f}, {0.11f, 0.06f}}, 0.025f), kShade, false));
  Append(d.features, Boots(F(0x3a3530), 0.24f));
  Pieces bees;
  // Each bee is a pale wing, then the striped body over the wing's root. The bees belong to the
  // head segment and keep their places around the hat.
  for (Vec2 at : {Vec2{0.62f, 0.3f}, Vec2{-0.6f, 0.5f}, Vec2{0.26f, 0.72f}}) {
    bees.push_back(
        {kHead, Poly(Ellipse(at + Vec2{-0.02f, 0.07f}, 0.05f, 0.07f, -20)), F(kWhite, 0.75f), Depth::Front, false});
    bees.push_back({kHead, Poly(Ellipse(at, 0.085f, 0.055f)), F(0xf2c418)});
    bees.push_back(
        {kHead, Line({at + Vec2{-0.015f, 0.05f}, at + Vec2{-0.015f, -0.05f}}, 0.03f), F(kInk), Depth::Front, false});
  }
  // Hangs at the belt: can, spout, bellows, and two puffs of smoke that grow larger and fainter as
  // they rise.
  Pieces smoker{{kBody, Box({-0.1f, -0.54f}, {0.17f, 0.24f}, 0.03f), F(0xb8bec6)},
                {kBody, Poly({{-0.18f, -0.42f}, {-0.02f, -0.42f}, {-0.06f, -0.34f}, {-0.14f, -0.34f}}), F(0x8a9099)},
                {kBody, Box({-0.26f, -0.56f}, {0.08f, 0.2f}, 0.02f), F(0x8a5a32)},
                {kBody, Circle({-0.12f, -0.24f}, 0.06f), F(0xdfe3e8, 0.55f), Depth::Front, false},
                {kBody, Circle({-0.16f, -0.12f}, 0.08f), F(0xdfe3e8, 0.4f), Depth::Front, false}};
  d.accessories = {bees, smoker};
  return d;
}

const Design& DesignOf(StickmanSkin skin) {
  // Built on the first call and kept for the whole run. The entries are found by skin number, so
  // they must be listed in the order of StickmanSkin.
  static const std::array<Design, brawlix::kStickmanSkinCount> designs = {
      Classic(), Ninja(), Brawler(), Soldier(), Sprinter(), Sentinel(), Stonehide(),
      Acrobat(), Monk(),  Ember(),   Samurai(), Diver(),    Beekeeper()};
  int i = static_cast<int>(skin);
  // A number outside the range gets design 0, the classic one, so callers need not check it.
  return designs[static_cast<size_t>(i >= 0 && i < brawlix::kStickmanSkinCount ? i : 0)];
}

// ---- building ------------------------------------------------------------------------------------

struct Groups {
  // Renderers collected while a fighter is dressed; group n is stored at n - 1. Paints with a
  // colour of their own are not stored.
  std::array<std::vector<engine::Ref<engine::SpriteRenderer>>, 3> sprites;
  // The scheme the fighter is painted with at first. It keeps its default values if the skin has
  // no schemes.
  SkinScheme first;
  // Turns a paint into the colour for now; any number other than 1 to 3 means the paint's fixed
  // colour.
  Color Of(const Paint& p) const {
    switch (p.group) {
      case 1:
        return first.color1;
      case 2:
        return first.color2;
      case 3:
        return first.color3;
      default:
        return p.fixed;
    }
  }
  // Painting and recording go together here. A sprite coloured without this call would keep its
  // first colour when the scheme changes.
  void Apply(engine::SpriteRenderer* s, const Paint& p) {
    s->color = Of(p);
    if (p.group >= 1 && p.group <= 3) sprites[static_cast<size_t>(p.group - 1)].emplace_back(s);
  }
};

engine::SpriteRenderer* Sprite(engine::Transform* parent, const char* name, Shape shape, Color color, int order) {
  auto* go = engine::GameObject::Create(name, parent);
  auto* s = go->AddComponent<engine::SpriteRenderer>(std::move(shape));
  s->color = color;
  s->SetSortingOrder(order);
  return s;
}

// The same shape grown by w on every side (an outline drawn behind it).
std::optional<Shape> Grown(const Shape& s, float w) {
  // Works on a copy, as the original is still needed for the fill.
  Shape g = s;
  switch (s.kind) {
    case Shape::Kind::Circle:
      g.radius += w;
      return g;
    case Shape::Kind::Capsule:
      // The size covers both sides, so growing by w all round adds 2w: 0.36 wide becomes 0.408 for
      // w = 0.024.
      g.size = g.size + Vec2{2 * w, 2 * w};
      return g;
    case Shape::Kind::RoundedBox:
      g.size = g.size + Vec2{2 * w, 2 * w};
      // The corner radius grows as well, so the border keeps an even width around the corners.
      g.radius += w;
      return g;
    default:
      // Polygons and lines are not grown. AddPiece strokes a polygon's edge instead, and a line
      // stays without an outline even if its piece asks for one.
      return std::nullopt;
  }
}

void AddPiece(engine::Transform* parent, const Piece& p, const FighterPictures& pic, Groups& groups) {
  // Takes the order from the fill of the piece's segment, so features follow the way the fighter's
  // limbs are layered. Without a fill it is 0.
  int fillOrder = pic.fills[p.seg] ? pic.fills[p.seg]->sortingOrder() : 0;
  // Front shares the fill's order, and Back goes two below it, which is under the rim. Behind is a
  // fixed -1, not tied to any segment.
  int order = p.depth == Depth::Front ? fillOrder : p.depth == Depth::Back ? fillOrder - 2 : -1;
  // Decides how the outline is made: other shapes get a larger dark copy drawn before the fill,
  // polygons a line drawn after it.
  bool polygon = p.shape.kind == Shape::Kind::Polygon;
  if (p.outline && !polygon)
    if (auto grown = Grown(p.shape, kOutlineWidth * 0.6f)) Sprite(parent, "Outline", *grown, kOutline, order);
  // The outlines are made without Groups, so just the fill is recoloured by the schemes.
  groups.Apply(Sprite(parent, "Piece", p.shape, groups.Of(p.paint), order), p.paint);
  // The stroke is closed and centred on the edge, so half of its 0.04 lies outside, close to the
  // 0.024 the grown shapes show. It is built from the points alone, so a polygon has to carry its
  // position in them and not in an offset.
  if (p.outline && polygon)
    Sprite(parent, "Outline", Shape::Polyline(p.shape.points, kOutlineWidth, true), kOutline, order);
}

Color ParseColor(const JsonFields& f, const char* field) {
  std::string s = f.String(field);
  auto hexDigits = [](const std::string& t) {
    // True for an empty text too; the length check below has to exclude that.
    return t.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
  };
  // Seven characters without alpha, nine with it. The lines after this index into the text and
  // rely on Fail not returning.
  if (s.size() != 7 && s.size() != 9) f.Fail(field, "must be a colour \"#rrggbb\" or \"#rrggbbaa\", not \"" + s + "\"");
  // Checking the digits first matters because stoul would also take spaces, a sign or a 0x prefix,
  // and stop quietly at the first wrong character.
  if (s[0] != '#' || !hexDigits(s.substr(1)))
    f.Fail(field, "must be a colour \"#rrggbb\" or \"#rrggbbaa\", not \"" + s + "\"");
  unsigned rgb = static_cast<unsigned>(std::stoul(s.substr(1, 6), nullptr, 16));
  // The last two digits become 0 to 1: "80" is 128 / 255, about 0.5. Without them the colour is
  // opaque.
  float alpha = s.size() == 9 ? static_cast<float>(std::stoul(s.substr(7, 2), nullptr, 16)) / 255.0f : 1.0f;
  return Color::Hex(rgb, alpha);
}

// Three rows of hanging fighters, each with its skin's name under its feet.
void BuildSkinsDemo(engine::Scene&) {
  // Sets up layers, time step and event dispatcher before the camera, the arena and the first
  // fighter are built.
  SetupGameLayers();
  engine::Time::SetFixedDeltaTime(0.006f);
  auto* services = engine::GameObject::Create("Services");
  services->AddComponent<brawlix::EventDispatcher>();
  BuildFightCamera();
  BuildArena();
  // Three rows of five, four and four, four units apart: room for the longest name.
  for (int s = 0; s < brawlix::kStickmanSkinCount; ++s) {
    // Skins 0 to 4 fill the top row, 5 to 8 the middle and 9 onwards the bottom. The split is
    // written for thirteen skins and has to be changed along with their number.
    int row = s < 5 ? 0 : s < 9 ? 1 : 2;
    int column = row == 0 ? s : row == 1 ? s - 5 : s - 9;
    int inRow = row == 0 ? 5 : 4;
    // Centres the row on x = 0. Skin 7 is column 2 of 4 in the middle row: (2 - 1.5) * 4 = 2, at
    // height 6.4 - 5 = 1.4.
    float x = (static_cast<float>(column) - 0.5f * static_cast<float>(inRow - 1)) * 4.0f;
    float y = 6.4f - 5.0f * static_cast<float>(row);
    engine::GameObject* root = nullptr;
    {
      engine::BuildScope scope;
      root = BuildEnemy(nullptr, static_cast<StickmanSkin>(s));
      root->transform()->SetPosition({x, y, 0});
      if (auto* pup = root->GetComponent<brawlix::StickmanControl>()->GetPuppeteer()) {
        // The two values are worked out from the row's height, so each fighter hangs at its own
        // row: 7.3 and 7.7 for the top one.
        pup->downValue = y + 0.9f;
        pup->upValue = y + 1.3f;
      }
    }
    auto* label = engine::GameObject::Create("Label")->AddComponent<engine::TextMesh>();
    // Sits 2.05 below the fighter's position, which leaves it above the next row, 5 units down.
    label->transform()->SetPosition({x, y - 2.05f, 0});
    label->text = brawlix::StickmanSkinTitle(static_cast<StickmanSkin>(s));
    label->fontSize = 4;
    label->color = Color::Hex(0xe6e9f0);
    label->SetSortingOrder(50);
  }
}

// One shared slot that SkinSchemes fills and ResetSkinSchemes empties. As a static inside a
// function it exists from its first use, whichever of the two comes first.
std::shared_ptr<const brawlix::SkinCustomSO>& Cache() {
  static std::shared_ptr<const brawlix::SkinCustomSO> so;
  return so;
}

}  // namespace

std::shared_ptr<brawlix::SkinCustomSO> ParseSkinSchemes(const std::string& text, const std::string& file) {
  // Reads the table of colour schemes by skin. Each error names its place in the file, such as
  // infos[2].schemes[0], through the path given to JsonFields.
  const nlohmann::json j = ParseJsonData(text, file);
  JsonFields top(j, file);
  auto so = std::make_shared<brawlix::SkinCustomSO>();
  const nlohmann::json& infos = top.Array("infos");
  for (size_t i = 0; i < infos.size(); ++i) {
    std::string where = "infos[" + std::to_string(i) + "]";
    JsonFields info(infos[i], file, where);
    brawlix::SkinCustomInfo entry;
    std::string name = info.String("skin");
    // Stays -1 if no skin has this name, which is reported below before the number is used.
    int id = -1;
    // The file names skins by text, so reordering the enum does not break it. The loop compares
    // with the name of each skin.
    for (int s = 0; s < brawlix::kStickmanSkinCount; ++s)
      if (brawlix::StickmanSkinName(static_cast<StickmanSkin>(s)) == name) id = s;
    if (id < 0) info.Fail("skin", "names no skin: \"" + name + "\"");
    entry.skin = static_cast<StickmanSkin>(id);
    const nlohmann::json& schemes = info.Array("schemes");
    // An entry without schemes would leave the skin nothing to be painted with; DressFighter takes
    // the first one as the starting colours.
    if (schemes.empty()) info.Fail("schemes", "must list at least one scheme");
    for (size_t k = 0; k < schemes.size(); ++k) {
      JsonFields sf(schemes[k], file, where + ".schemes[" + std::to_string(k) + "]");
      // All three colours are required, even where a design does not use all the groups.
      entry.schemes.push_back({ParseColor(sf, "color1"), ParseColor(sf, "color2"), ParseColor(sf, "color3")});
    }
    // Entries keep the file's order, and a skin listed twice is kept twice.
    so->infos.push_back(std::move(entry));
  }
  return so;
}

std::shared_ptr<const brawlix::SkinCustomSO> SkinSchemes() {
  // A reference to the slot itself, so the assignment below fills the cache.
  auto& so = Cache();
  if (!so) {
    std::string text = LoadDataText("Tuning/SkinCustom");
    // The slot is filled after parsing has succeeded; if the parser throws, it stays empty and the
    // next call tries again.
    so = ParseSkinSchemes(text, "Resources/Tuning/SkinCustom.json");
  }
  return so;
}

// Lets go of the cache's own share. Whoever still holds the pointer keeps the old table, and the
// next SkinSchemes call reads the file again.
void ResetSkinSchemes() { Cache().reset(); }

namespace {
// Registers the reset through its constructor, so no other code has to call it when a run ends.
const engine::ResetAtRunEnd resetSchemes{&ResetSkinSchemes};
}  // namespace

void RegisterSkinsDemo() {
  // The scene builds its fighters through BuildEnemy, so the fighter templates are registered
  // along with it.
  RegisterFighterTemplates();
  engine::SceneManager::Register("skins-demo", BuildSkinsDemo);
}

// Counts empty entries too: the classic skin has 3, one of which is wearing nothing.
int AccessoryCount(StickmanSkin skin) { return static_cast<int>(DesignOf(skin).accessories.size()); }

brawlix::SkinCustomer* DressFighter(const FighterPictures& pic, StickmanSkin skin, bool) {
  // Dresses a fighter that is already built: paints fills and rims, adds the features, prepares
  // the accessories, and passes everything that can change later to the SkinCustomer. A piece's
  // order is read from the fills, so they must have their sorting orders by now.
  const Design& d = DesignOf(skin);
  auto schemes = SkinSchemes();
  Groups groups;
  // Starts with the first scheme listed for the skin. If there is none, the default colours of
  // SkinScheme are used and the fighter is still dressed.
  if (const brawlix::SkinCustomInfo* info = schemes->Find(skin); info && !info->schemes.empty())
    groups.first = info->schemes.front();
  for (size_t i = 0; i < pic.fills.size(); ++i) {
    // Rims get the outline colour directly and join no group. Missing rims or fills are skipped.
    if (pic.rims[i]) pic.rims[i]->color = kOutline;
    if (pic.fills[i]) groups.Apply(pic.fills[i], d.fills[i]);
  }
  // Adds the features in list order, which is what layers them. A piece whose segment the fighter
  // lacks is left out.
  for (const Piece& p : d.features)
    if (auto* seg = pic.segments[p.seg]) AddPiece(seg->transform(), p, pic, groups);

  auto* customer = pic.root->GetComponent<brawlix::SkinCustomer>();
  // Reuses a customer that is already on the root and adds one otherwise, so there is one to fill
  // either way.
  if (!customer) customer = pic.root->AddComponent<brawlix::SkinCustomer>();
  customer->skin = skin;
  // The customer works on the same table the first colours came from, so its schemes match the
  // groups filled here.
  customer->skinCustomSO = schemes;
  for (size_t k = 0; k < d.accessories.size(); ++k) {
    const Pieces& acc = d.accessories[k];
    // The segment of the first piece carries the whole accessory, so all pieces of one accessory
    // have to be designed in that segment's space. An empty accessory has no first piece and goes
    // on the head.
    engine::GameObject* seg = pic.segments[acc.empty() ? kHead : acc.front().seg];
    // An accessory whose segment is missing gets no holder, and the customer's list is then
    // shorter than AccessoryCount.
    if (!seg) continue;
    auto* holder = engine::GameObject::Create("Accessory " + std::to_string(k), seg->transform());
    // All holders start switched off; showing one is left to the customer. The pieces are children
    // of the holder, so one switch hides them all.
    holder->SetActive(false);
    for (const Piece& p : acc) AddPiece(holder->transform(), p, pic, groups);
    customer->accessories.emplace_back(holder);
  }
  // Handed over after the accessories are built, so their sprites are in the groups too and a
  // hidden accessory also gets the new colours.
  customer->colorGroup1 = groups.sprites[0];
  customer->colorGroup2 = groups.sprites[1];
  customer->colorGroup3 = groups.sprites[2];
  return customer;
}

}  // namespace content
