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

constexpr Color kOutline = Color::Hex(0x0b0c10);
constexpr float kOutlineWidth = 0.04f;
constexpr unsigned kSkinLight = 0xf1c9a0, kSkinTan = 0xd9a877, kSkinWarm = 0xeab489;
constexpr unsigned kWhite = 0xf4f4f2, kInk = 0x111216;

// A colour group of the skin's schemes (1..3), or a colour of its own that never varies.
struct Paint {
  int group = 0;
  Color fixed = Color::White();
};
Paint G(int group) { return {group, {}}; }
Paint F(unsigned hex, float alpha = 1) { return {0, Color::Hex(hex, alpha)}; }

// Front: over the segment's fill. Back: under the segment's rim, over the limbs drawn before it
// (a shell, a shield on the back). Behind: behind the whole fighter (capes).
enum class Depth { Front, Back, Behind };

struct Piece {
  Seg seg;
  Shape shape;
  Paint paint;
  Depth depth = Depth::Front;
  bool outline = true;
};
using Pieces = std::vector<Piece>;

struct Design {
  std::array<Paint, brawlix::kBodyPartCount> fills;
  Pieces features;
  // Each accessory sits on one segment; exactly one is shown.
  std::vector<Pieces> accessories;
};

// ---- geometry --------------------------------------------------------------------------------

std::vector<Vec2> Arc(Vec2 c, float r, float fromDeg, float toDeg, int n = 14) {
  std::vector<Vec2> p;
  for (int i = 0; i <= n; ++i) {
    float a = fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / static_cast<float>(n);
    p.push_back(c + Vec2{r, 0}.Rotated(a));
  }
  return p;
}

std::vector<Vec2> Ellipse(Vec2 c, float rx, float ry, float turnDeg = 0, int n = 22) {
  std::vector<Vec2> p;
  for (int i = 0; i < n; ++i) {
    float a = 360.0f * static_cast<float>(i) / static_cast<float>(n) * engine::kDeg2Rad;
    p.push_back(c + Vec2{rx * std::cos(a), ry * std::sin(a)}.Rotated(turnDeg));
  }
  return p;
}

float HalfChord(float r, float y) { return std::sqrt(std::max(0.0f, r * r - y * y)); }

// The strip of the head between two heights: masks, headbands.
std::vector<Vec2> Band(float y0, float y1, float r = 0.335f) {
  std::vector<Vec2> p;
  const int n = 6;
  for (int i = 0; i <= n; ++i) {
    float y = y0 + (y1 - y0) * static_cast<float>(i) / n;
    p.push_back({HalfChord(r, y), y});
  }
  for (int i = 0; i <= n; ++i) {
    float y = y1 - (y1 - y0) * static_cast<float>(i) / n;
    p.push_back({-HalfChord(r, y), y});
  }
  return p;
}

// The part of a circle above a height: hair, helmets, cowls.
std::vector<Vec2> Cap(float yCut, float r, Vec2 c = {}) {
  float a = std::asin(std::clamp(yCut / r, -1.0f, 1.0f)) * engine::kRad2Deg;
  return Arc(c, r, a, 180 - a, 18);
}

// The lower front of the head, ahead of x0 and below yTop: the opening of a cowl. Its back edge
// bows toward the back of the head like a jaw line.
std::vector<Vec2> Face(float x0, float yTop, float r = 0.33f) {
  float a1 = std::asin(std::clamp(yTop / r, -1.0f, 1.0f)) * engine::kRad2Deg;
  float a2 = -std::acos(std::clamp(x0 / r, -1.0f, 1.0f)) * engine::kRad2Deg;
  std::vector<Vec2> p = Arc({}, r, a1, a2, 12);
  Vec2 bottom = p.back(), top{x0, yTop};
  Vec2 bow = (bottom + top) * 0.5f + Vec2{-0.07f, 0};
  for (int i = 1; i < 8; ++i) {
    float t = static_cast<float>(i) / 8;
    p.push_back(bottom * ((1 - t) * (1 - t)) + bow * (2 * t * (1 - t)) + top * (t * t));
  }
  p.push_back(top);
  return p;
}

std::vector<Vec2> Star(Vec2 c, float outer, float inner, int points = 5, float turnDeg = 90) {
  std::vector<Vec2> p;
  for (int i = 0; i < points * 2; ++i) {
    float r = i % 2 == 0 ? outer : inner;
    p.push_back(c + Vec2{r, 0}.Rotated(turnDeg + 180.0f * static_cast<float>(i) / static_cast<float>(points)));
  }
  return p;
}

std::vector<Vec2> Moved(std::vector<Vec2> p, Vec2 by, float scale = 1) {
  for (Vec2& v : p) v = v * scale + by;
  return p;
}

Shape Poly(std::vector<Vec2> p) { return Shape::Polygon(std::move(p)); }
Shape Circle(Vec2 c, float r) { return Shape::Circle(r).WithOffset(c); }
Shape Box(Vec2 c, Vec2 size, float corner = 0.03f) { return Shape::RoundedBox(size, corner).WithOffset(c); }
Shape Line(std::vector<Vec2> p, float width) { return Shape::Polyline(std::move(p), width); }

// White slits of a mask's eyes.
Piece MaskEye(Vec2 at, float size = 1) {
  return {kHead, Poly(Moved({{-0.07f, 0.01f}, {0.09f, 0.04f}, {0.07f, -0.02f}, {-0.05f, -0.03f}}, at, size)), F(kWhite),
          Depth::Front, false};
}

void Append(Pieces& to, const Pieces& more) { to.insert(to.end(), more.begin(), more.end()); }

// A tied cloth's two tails, trailing back from a knot at the back of the head.
Pieces Tails(Vec2 knot, float length, Paint paint) {
  return {
      {kHead, Circle(knot, 0.05f), paint},
      {kHead, Poly({knot + Vec2{0, 0.03f}, knot + Vec2{-length, -0.06f}, knot + Vec2{-length + 0.05f, -0.13f}, knot + Vec2{0.02f, -0.03f}}), paint},
      {kHead, Poly({knot + Vec2{0, -0.01f}, knot + Vec2{-length * 0.75f, -0.26f}, knot + Vec2{-length * 0.75f + 0.06f, -0.3f}, knot + Vec2{0.03f, -0.05f}}), paint},
  };
}

// Eye: a dark almond looking forward.
Piece Eye(Vec2 at, float size = 1) { return {kHead, Poly(Ellipse(at, 0.04f * size, 0.03f * size)), F(kInk), Depth::Front, false}; }

// A cape hanging from the shoulders down to the given depth, hem cut in scallops or straight.
Piece Cape(float bottom, Paint paint, bool scalloped) {
  std::vector<Vec2> p{{0.12f, 0.56f}, {-0.14f, 0.58f}, {-0.38f, 0.1f}, {-0.55f, bottom + 0.15f}};
  if (scalloped) {
    for (int k = 0; k < 4; ++k) {
      float x = -0.55f + 0.16f * static_cast<float>(k);
      p.push_back({x + 0.08f, bottom});
      p.push_back({x + 0.16f, bottom + 0.12f});
    }
  } else {
    p.push_back({-0.4f, bottom});
    p.push_back({0.0f, bottom + 0.05f});
  }
  p.push_back({0.1f, bottom + 0.2f});
  p.push_back({0.16f, 0.2f});
  return {kBody, Poly(p), paint, Depth::Behind};
}

// Boots over the lower end of a shin.
Pieces Boots(Paint paint, float height = 0.3f) {
  return {{kLLegL, Box({0, -0.36f + height * 0.5f - 0.02f}, {0.27f, height}, 0.1f), paint},
          {kLLegR, Box({0, -0.36f + height * 0.5f - 0.02f}, {0.27f, height}, 0.1f), paint}};
}
// Gloves or wraps over the fist end of the forearms.
Pieces Gloves(Paint paint, float height = 0.22f) {
  return {{kHandL, Box({0, -0.34f + height * 0.5f}, {0.23f, height}, 0.09f), paint},
          {kHandR, Box({0, -0.34f + height * 0.5f}, {0.23f, height}, 0.09f), paint}};
}
Piece Belt(Paint paint, float y = -0.36f, float height = 0.1f) { return {kBody, Box({0, y}, {0.42f, height}, 0.03f), paint}; }

std::array<Paint, brawlix::kBodyPartCount> AllFills(Paint limbs, Paint head, Paint body) {
  std::array<Paint, brawlix::kBodyPartCount> f;
  f.fill(limbs);
  f[kHead] = head;
  f[kBody] = body;
  return f;
}

// ---- the skins ---------------------------------------------------------------------------------

Design Plain() {
  // The classic stick figure; the accessory is the only flourish.
  Design d;
  d.fills = AllFills(G(1), G(2), G(1));
  d.accessories = {
      {},
      {{kHead, Poly(Band(0.06f, 0.16f)), G(3)}, {kHead, Poly({{-0.3f, 0.13f}, {-0.46f, 0.02f}, {-0.42f, -0.03f}, {-0.3f, 0.07f}}), G(3)}},
      {{kHead, Poly(Cap(0.08f, 0.35f)), G(3)}, {kHead, Poly({{0.1f, 0.12f}, {0.5f, 0.1f}, {0.48f, 0.05f}, {0.1f, 0.05f}}), G(3)}},
  };
  return d;
}

Design Ninja() {
  Design d;
  d.fills = AllFills(G(1), G(2), G(1));
  d.features = {
      {kHead, Poly(Band(-0.03f, 0.12f, 0.33f)), F(kSkinLight)},
      Eye({0.14f, 0.045f}),
      Eye({0.27f, 0.045f}, 0.8f),
      {kHead, Poly(Band(0.15f, 0.23f, 0.34f)), G(3)},
      Belt(G(3), -0.34f, 0.11f),
      {kBody, Poly({{0.16f, -0.36f}, {0.26f, -0.62f}, {0.2f, -0.64f}, {0.12f, -0.38f}}), G(3)},
  };
  Append(d.features, Tails({-0.31f, 0.19f}, 0.36f, G(3)));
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
  Design d;
  d.fills = AllFills(G(1), F(kSkinWarm), G(1));
  d.fills[kHandL] = d.fills[kHandR] = F(kSkinWarm);
  d.features = {
      {kHead, Poly(Cap(0.12f, 0.345f)), F(0x1c1410)},
      {kHead, Poly({{0.05f, 0.27f}, {0.22f, 0.4f}, {0.18f, 0.26f}, {0.3f, 0.3f}, {0.25f, 0.15f}}), F(0x1c1410), Depth::Front, false},
      Eye({0.2f, 0.04f}),
      {kHead, Line({{0.13f, 0.1f}, {0.27f, 0.09f}}, 0.03f), F(0x1c1410), Depth::Front, false},
      // The jacket's crossed front and the belt with its two tails.
      {kBody, Poly({{-0.02f, 0.58f}, {0.16f, 0.58f}, {0.12f, 0.2f}}), F(kSkinWarm), Depth::Front, false},
      {kBody, Line({{-0.1f, 0.57f}, {0.14f, -0.25f}}, 0.025f), F(0x9a958a), Depth::Front, false},
      Belt(G(2), -0.3f, 0.09f),
      {kBody, Poly({{0.1f, -0.32f}, {0.2f, -0.62f}, {0.26f, -0.6f}, {0.17f, -0.3f}}), G(2)},
      {kBody, Poly({{0.06f, -0.32f}, {0.06f, -0.64f}, {0.12f, -0.64f}, {0.13f, -0.32f}}), G(2)},
  };
  Append(d.features, Gloves(F(0xf1efe6), 0.13f));
  Pieces band{{kHead, Poly(Band(0.1f, 0.19f, 0.35f)), G(3)}};
  d.accessories = {band, {{kHead, Poly({{-0.28f, 0.2f}, {-0.42f, 0.34f}, {-0.26f, 0.3f}, {-0.3f, 0.44f}, {-0.14f, 0.33f}}), F(0x1c1410)}}};
  return d;
}

Design Soldier() {
  Design d;
  d.fills = AllFills(G(1), F(kSkinTan), G(1));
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
  Append(d.features, Boots(F(0x24221b), 0.26f));
  Append(d.features, Gloves(F(0x2a2a22), 0.14f));
  d.accessories = {
      // Helmet with a strap.
      {{kHead, Poly(Cap(-0.03f, 0.38f, {0, 0.03f})), G(3)},
       {kHead, Poly({{-0.4f, 0.02f}, {0.4f, 0.02f}, {0.42f, -0.03f}, {-0.42f, -0.03f}}), G(3)},
       {kHead, Line({{0.22f, -0.02f}, {0.16f, -0.26f}}, 0.025f), F(0x2d2a1f), Depth::Front, false}},
      // Beret with a badge.
      {{kHead, Poly(Ellipse({-0.02f, 0.27f}, 0.34f, 0.11f, -8)), G(3)}, {kHead, Circle({0.18f, 0.27f}, 0.045f), F(0xd4b24a)}},
  };
  return d;
}

Design Speedster() {
  // A runner in a sleek suit: wrap-around goggles, a chevron down the chest, a sash at the hip.
  Design d;
  d.fills = AllFills(G(1), G(1), G(1));
  d.features = {
      {kHead, Poly(Face(0.1f, -0.05f)), F(kSkinLight), Depth::Front, false},
      {kHead, Poly(Band(0.0f, 0.12f, 0.345f)), G(2)},
      {kHead, Poly(Ellipse({0.22f, 0.06f}, 0.075f, 0.045f)), F(kWhite, 0.85f), Depth::Front, false},
      {kBody, Line({{-0.14f, 0.5f}, {0.04f, 0.22f}, {0.16f, 0.5f}}, 0.07f), G(3), Depth::Front, false},
      {kBody, Line({{-0.16f, -0.2f}, {0.18f, -0.42f}}, 0.08f), G(2), Depth::Front, false},
  };
  Append(d.features, Boots(G(2), 0.26f));
  Pieces streaks;
  for (int k = 0; k < 3; ++k) {
    float y = 0.35f - 0.3f * static_cast<float>(k);
    streaks.push_back({kBody, Line({{-0.3f, y}, {-0.95f + 0.12f * static_cast<float>(k), y + 0.05f}}, 0.05f), Paint{3, {}}, Depth::Behind, false});
  }
  d.accessories = {streaks, {}};
  return d;
}

// A plain round buckler: a rim, a wooden face and an iron boss with four rivets.
Pieces RoundShield(Seg seg, Vec2 c, float r, Depth depth) {
  Pieces p{{seg, Circle(c, r), G(2), depth},
           {seg, Circle(c, r * 0.84f), F(0x8a5a32), depth, false},
           {seg, Circle(c, r * 0.3f), G(3), depth}};
  for (int k = 0; k < 4; ++k) p.push_back({seg, Circle(c + Vec2{r * 0.6f, 0}.Rotated(45.0f + 90.0f * static_cast<float>(k)), r * 0.06f), G(3), depth, false});
  return p;
}

Design StarSoldier() {
  // A shield-bearing guard: a crested helmet, a brass gorget and a quilted tunic.
  Design d;
  d.fills = AllFills(G(1), G(1), G(1));
  d.fills[kHandL] = d.fills[kHandR] = G(2);
  d.features = {
      {kHead, Poly(Face(0.08f, -0.04f)), F(kSkinLight), Depth::Front, false},
      Eye({0.21f, 0.03f}),
      {kHead, Poly(Cap(0.1f, 0.36f)), G(2)},
      {kHead, Poly({{-0.22f, 0.3f}, {-0.1f, 0.5f}, {0.08f, 0.48f}, {0.02f, 0.34f}}), G(3)},
      {kBody, Poly(Ellipse({0.02f, 0.5f}, 0.2f, 0.08f)), G(3)},
      {kBody, Line({{-0.12f, 0.3f}, {0.14f, 0.3f}}, 0.02f), G(2), Depth::Front, false},
      {kBody, Line({{-0.12f, 0.1f}, {0.14f, 0.1f}}, 0.02f), G(2), Depth::Front, false},
      {kBody, Line({{-0.12f, -0.1f}, {0.14f, -0.1f}}, 0.02f), G(2), Depth::Front, false},
      Belt(G(2), -0.36f, 0.09f),
  };
  Append(d.features, Boots(G(2), 0.3f));
  d.accessories = {RoundShield(kBody, {-0.26f, 0.12f}, 0.32f, Depth::Back), RoundShield(kHandL, {0.0f, -0.08f}, 0.28f, Depth::Front)};
  return d;
}

Design Turtle() {
  // A shell-backed bruiser: bare-headed with a heavy brow, a plated belly and a spiked collar.
  Design d;
  d.fills = AllFills(G(1), G(1), G(1));
  d.features = {
      Eye({0.2f, 0.03f}),
      {kHead, Line({{0.1f, 0.11f}, {0.3f, 0.07f}}, 0.05f), F(kInk), Depth::Front, false},
      // Shell on the back, belly plate in front.
      {kBody, Poly(Ellipse({-0.19f, 0.02f}, 0.22f, 0.56f)), G(2), Depth::Back},
      {kBody, Line(Moved(Star({0, 0}, 1, 1, 3, 90), {-0.21f, 0.12f}, 0.12f), 0.02f), F(0x2a2018), Depth::Back, false},
      {kBody, Line({{-0.38f, -0.2f}, {-0.05f, -0.2f}}, 0.02f), F(0x2a2018), Depth::Back, false},
      {kBody, Poly(Ellipse({0.07f, 0.02f}, 0.13f, 0.46f)), G(3)},
      {kBody, Line({{-0.03f, 0.2f}, {0.18f, 0.2f}}, 0.018f), F(0x5c4a2a), Depth::Front, false},
      {kBody, Line({{-0.04f, -0.02f}, {0.19f, -0.02f}}, 0.018f), F(0x5c4a2a), Depth::Front, false},
      {kBody, Line({{-0.03f, -0.24f}, {0.18f, -0.24f}}, 0.018f), F(0x5c4a2a), Depth::Front, false},
      {kLLegL, Box({0, 0.25f}, {0.29f, 0.15f}, 0.06f), G(2)},
      {kLLegR, Box({0, 0.25f}, {0.29f, 0.15f}, 0.06f), G(2)},
  };
  Pieces collar{{kBody, Box({0, 0.56f}, {0.44f, 0.1f}, 0.03f), F(0x2b2d33)}};
  for (int k = 0; k < 4; ++k) {
    float x = -0.15f + 0.1f * static_cast<float>(k);
    collar.push_back({kBody, Poly({{x - 0.035f, 0.6f}, {x + 0.035f, 0.6f}, {x, 0.7f}}), F(0xc0c6cf), Depth::Front, false});
  }
  Pieces horns{{kHead, Poly(Cap(0.08f, 0.35f)), F(0x5a5f68)},
               {kHead, Poly({{0.12f, 0.28f}, {0.34f, 0.5f}, {0.2f, 0.24f}}), F(0xefe6d0)},
               {kHead, Poly({{-0.12f, 0.28f}, {-0.34f, 0.5f}, {-0.2f, 0.24f}}), F(0xefe6d0)}};
  d.accessories = {collar, horns};
  return d;
}

Design WebHero() {
  // A masked hero: a full hood with one angular visor, a comet on the chest, bands on the limbs.
  Design d;
  d.fills = AllFills(G(2), G(2), G(2));
  d.fills[kArmL] = d.fills[kArmR] = d.fills[kULegL] = d.fills[kULegR] = G(1);
  d.features = {
      {kHead, Poly({{0.02f, 0.12f}, {0.33f, 0.1f}, {0.3f, 0.0f}, {0.06f, 0.02f}}), F(kWhite)},
      {kHead, Line({{0.02f, 0.12f}, {0.33f, 0.1f}, {0.3f, 0.0f}, {0.06f, 0.02f}, {0.02f, 0.12f}}, 0.025f), G(3), Depth::Front, false},
      {kBody, Poly(Star({0.04f, 0.28f}, 0.14f, 0.05f, 4, 0)), G(3)},
      {kBody, Line({{-0.02f, 0.22f}, {-0.2f, 0.06f}}, 0.05f), G(3), Depth::Front, false},
      Belt(G(1), -0.4f, 0.08f),
  };
  for (Seg sg : {kArmL, kArmR, kLLegL, kLLegR})
    d.features.push_back({sg, Box({0, 0.05f}, {0.24f, 0.06f}, 0.02f), G(3), Depth::Front, false});
  d.accessories = {{}, {{kBody, Poly(Moved(Star({0, 0}, 1, 0.4f, 4, 0), {0.04f, 0.28f}, 0.2f)), F(kWhite, 0.35f), Depth::Front, false}}};
  return d;
}

Pieces Spikes(Paint paint) {
  std::vector<Vec2> hair{{0.3f, 0.1f},   {0.27f, 0.3f},  {0.42f, 0.46f}, {0.16f, 0.42f},  {0.14f, 0.7f},
                         {-0.02f, 0.44f}, {-0.14f, 0.74f}, {-0.2f, 0.42f}, {-0.46f, 0.58f}, {-0.33f, 0.3f},
                         {-0.6f, 0.22f}, {-0.34f, 0.08f}, {-0.48f, -0.1f}, {-0.28f, -0.06f}, {-0.22f, 0.16f},
                         {0.1f, 0.24f},  {0.2f, 0.14f}};
  return {{kHead, Poly(hair), paint}};
}

Design Saiyan() {
  // A spiky-haired fighter: a sleeveless vest over a wrapped sash and taped fists.
  Design d;
  d.fills = AllFills(G(1), F(kSkinWarm), G(1));
  d.fills[kArmL] = d.fills[kArmR] = d.fills[kHandL] = d.fills[kHandR] = F(kSkinWarm);
  d.features = {
      Eye({0.2f, 0.03f}),
      {kHead, Line({{0.12f, 0.1f}, {0.28f, 0.07f}}, 0.03f), F(kInk), Depth::Front, false},
      {kBody, Poly({{-0.02f, 0.58f}, {0.16f, 0.58f}, {0.08f, 0.1f}}), F(kSkinWarm), Depth::Front, false},
      {kBody, Line({{-0.16f, -0.22f}, {0.18f, -0.32f}}, 0.1f), G(3), Depth::Front, false},
      {kBody, Poly({{0.14f, -0.3f}, {0.3f, -0.56f}, {0.22f, -0.6f}, {0.1f, -0.34f}}), G(3)},
  };
  Append(d.features, Gloves(F(0xf1efe6), 0.12f));
  Append(d.features, Boots(G(2), 0.24f));
  Pieces silver = Spikes(F(0xd8dde3));
  d.accessories = {Spikes(F(0x141414)), silver};
  return d;
}

Design WebShadow() {
  // A night runner: a dark mask with slit eyes, a scarf wound twice and straps across the chest.
  Design d;
  d.fills = AllFills(G(1), G(1), G(1));
  d.features = {
      MaskEye({0.2f, 0.07f}),
      {kHead, Poly(Band(-0.2f, -0.04f, 0.345f)), G(3)},
      {kBody, Line({{-0.16f, 0.5f}, {0.18f, -0.1f}}, 0.05f), G(2), Depth::Front, false},
      {kBody, Line({{0.16f, 0.5f}, {-0.16f, -0.1f}}, 0.05f), G(2), Depth::Front, false},
      Belt(G(2), -0.38f, 0.07f),
  };
  Append(d.features, Tails({-0.3f, -0.12f}, 0.4f, G(3)));
  d.accessories = {{},
                   {{kHead, Poly(Moved(Cap(-0.1f, 0.41f), {-0.06f, 0.0f})), G(3), Depth::Back},
                    {kHead, Poly({{-0.42f, 0.0f}, {-0.3f, -0.36f}, {0.0f, -0.36f}, {-0.12f, -0.1f}}), G(3), Depth::Back}}};
  return d;
}

Design Knight() {
  // A caped vigilante: a peaked hood, a half mask, a round badge and a belt of pouches.
  Design d;
  d.fills = AllFills(G(1), G(2), G(1));
  d.fills[kHandL] = d.fills[kHandR] = d.fills[kLLegL] = d.fills[kLLegR] = G(2);
  d.features = {
      {kHead, Poly({{-0.3f, 0.18f}, {-0.2f, 0.46f}, {0.1f, 0.36f}, {0.2f, 0.26f}}), G(2)},
      {kHead, Poly(Face(0.08f, -0.06f)), F(kSkinLight), Depth::Front, false},
      MaskEye({0.21f, 0.07f}),
      {kBody, Circle({0.03f, 0.26f}, 0.11f), G(3)},
      {kBody, Circle({0.03f, 0.26f}, 0.05f), G(2), Depth::Front, false},
      Belt(G(3), -0.36f, 0.11f),
      {kBody, Box({-0.08f, -0.36f}, {0.07f, 0.09f}, 0.015f), F(0x6b5a3a), Depth::Front, false},
      {kBody, Box({0.1f, -0.36f}, {0.07f, 0.09f}, 0.015f), F(0x6b5a3a), Depth::Front, false},
  };
  d.accessories = {{Cape(-1.7f, G(2), true)}, {Cape(-1.05f, G(2), true)}};
  return d;
}

Design Symbiote() {
  // A grinning shade: a smooth dark mask with two narrow pale eyes, jagged shoulder spines and a
  // stitched grin.
  Design d;
  d.fills = AllFills(G(1), G(1), G(1));
  d.features = {
      {kHead, Poly({{0.1f, 0.1f}, {0.32f, 0.12f}, {0.3f, 0.06f}, {0.12f, 0.05f}}), G(2)},
      {kHead, Poly({{-0.02f, 0.12f}, {0.05f, 0.13f}, {0.05f, 0.07f}, {-0.02f, 0.08f}}), G(2)},
      {kHead, Line({{0.08f, -0.14f}, {0.31f, -0.1f}}, 0.02f), G(2), Depth::Front, false},
  };
  for (int k = 0; k < 4; ++k) {
    float x = 0.11f + 0.05f * static_cast<float>(k);
    d.features.push_back({kHead, Line({{x, -0.17f}, {x + 0.01f, -0.07f}}, 0.012f), G(2), Depth::Front, false});
  }
  Pieces spines;
  for (int k = 0; k < 3; ++k) {
    float x = -0.18f + 0.08f * static_cast<float>(k);
    spines.push_back({kBody, Poly({{x - 0.05f, 0.52f}, {x + 0.05f, 0.54f}, {x - 0.04f, 0.8f}}), G(3)});
  }
  Pieces rags = spines;
  rags.push_back({kBody, Poly({{-0.2f, -0.3f}, {0.2f, -0.3f}, {0.16f, -0.62f}, {0.08f, -0.48f}, {0.0f, -0.66f}, {-0.08f, -0.5f}, {-0.18f, -0.64f}}), G(3)});
  d.accessories = {spines, rags};
  return d;
}

Design DarkLord() {
  // A black knight: a flat-topped great helm with an eye slit and breathing holes, a breastplate
  // with a cross, a long cape.
  Design d;
  d.fills = AllFills(G(1), G(2), G(1));
  d.features = {
      {kHead, Box({0.0f, 0.0f}, {0.7f, 0.72f}, 0.08f), G(2)},
      {kHead, Box({0.14f, 0.06f}, {0.36f, 0.06f}, 0.02f), F(0x050506), Depth::Front, false},
      {kHead, Line({{0.0f, 0.34f}, {0.0f, -0.34f}}, 0.04f), G(3), Depth::Front, false},
      {kBody, Poly(Ellipse({0.02f, 0.22f}, 0.2f, 0.3f)), G(3)},
      {kBody, Line({{0.02f, 0.42f}, {0.02f, 0.02f}}, 0.05f), G(2), Depth::Front, false},
      {kBody, Line({{-0.12f, 0.28f}, {0.16f, 0.28f}}, 0.05f), G(2), Depth::Front, false},
      Belt(G(3), -0.36f, 0.1f),
  };
  for (int k = 0; k < 3; ++k)
    d.features.push_back({kHead, Circle({0.16f + 0.06f * static_cast<float>(k), -0.14f}, 0.018f), F(0x050506), Depth::Front, false});
  Piece mantle{kBody, Poly({{-0.22f, 0.62f}, {0.2f, 0.62f}, {0.24f, 0.36f}, {-0.26f, 0.34f}}), G(2)};
  d.accessories = {{Cape(-1.75f, F(0x0a0a0c), false)}, {Cape(-1.3f, F(0x0a0a0c), false), mantle}};
  return d;
}

const Design& DesignOf(StickmanSkin skin) {
  static const std::array<Design, brawlix::kStickmanSkinCount> designs = {
      Plain(),  Ninja(),   Brawler(), Soldier(),   Speedster(), StarSoldier(), Turtle(),
      WebHero(), Saiyan(), WebShadow(), Knight(), Symbiote(), DarkLord()};
  int i = static_cast<int>(skin);
  return designs[static_cast<size_t>(i >= 0 && i < brawlix::kStickmanSkinCount ? i : 0)];
}

// ---- building ------------------------------------------------------------------------------------

struct Groups {
  std::array<std::vector<engine::Ref<engine::SpriteRenderer>>, 3> sprites;
  SkinScheme first;
  Color Of(const Paint& p) const {
    switch (p.group) {
      case 1: return first.color1;
      case 2: return first.color2;
      case 3: return first.color3;
      default: return p.fixed;
    }
  }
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
  Shape g = s;
  switch (s.kind) {
    case Shape::Kind::Circle: g.radius += w; return g;
    case Shape::Kind::Capsule: g.size = g.size + Vec2{2 * w, 2 * w}; return g;
    case Shape::Kind::RoundedBox:
      g.size = g.size + Vec2{2 * w, 2 * w};
      g.radius += w;
      return g;
    default: return std::nullopt;
  }
}

void AddPiece(engine::Transform* parent, const Piece& p, const FighterPictures& pic, Groups& groups) {
  int fillOrder = pic.fills[p.seg] ? pic.fills[p.seg]->sortingOrder() : 0;
  int order = p.depth == Depth::Front ? fillOrder : p.depth == Depth::Back ? fillOrder - 2 : -1;
  bool polygon = p.shape.kind == Shape::Kind::Polygon;
  if (p.outline && !polygon)
    if (auto grown = Grown(p.shape, kOutlineWidth * 0.6f)) Sprite(parent, "Outline", *grown, kOutline, order);
  groups.Apply(Sprite(parent, "Piece", p.shape, groups.Of(p.paint), order), p.paint);
  if (p.outline && polygon) Sprite(parent, "Outline", Shape::Polyline(p.shape.points, kOutlineWidth, true), kOutline, order);
}

Color ParseColor(const JsonFields& f, const char* field) {
  std::string s = f.String(field);
  auto hexDigits = [](const std::string& t) { return t.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos; };
  if (s.size() != 7 && s.size() != 9) f.Fail(field, "must be a colour \"#rrggbb\" or \"#rrggbbaa\", not \"" + s + "\"");
  if (s[0] != '#' || !hexDigits(s.substr(1))) f.Fail(field, "must be a colour \"#rrggbb\" or \"#rrggbbaa\", not \"" + s + "\"");
  unsigned rgb = static_cast<unsigned>(std::stoul(s.substr(1, 6), nullptr, 16));
  float alpha = s.size() == 9 ? static_cast<float>(std::stoul(s.substr(7, 2), nullptr, 16)) / 255.0f : 1.0f;
  return Color::Hex(rgb, alpha);
}

// Two rows of hanging fighters, each with its skin's name under its feet.
void BuildSkinsDemo(engine::Scene&) {
  SetupGameLayers();
  engine::Time::SetFixedDeltaTime(0.006f);
  auto* services = engine::GameObject::Create("Services");
  services->AddComponent<brawlix::EventDispatcher>();
  BuildFightCamera();
  BuildArena();
  // Three rows of five, four and four, four units apart: room for the longest name.
  for (int s = 0; s < brawlix::kStickmanSkinCount; ++s) {
    int row = s < 5 ? 0 : s < 9 ? 1 : 2;
    int column = row == 0 ? s : row == 1 ? s - 5 : s - 9;
    int inRow = row == 0 ? 5 : 4;
    float x = (static_cast<float>(column) - 0.5f * static_cast<float>(inRow - 1)) * 4.0f;
    float y = 6.0f - 5.0f * static_cast<float>(row);
    engine::GameObject* root = nullptr;
    {
      engine::BuildScope scope;
      root = BuildEnemy(nullptr, static_cast<StickmanSkin>(s));
      root->transform()->SetPosition({x, y, 0});
      if (auto* pup = root->GetComponent<brawlix::StickmanControl>()->GetPuppeteer()) {
        pup->downValue = y + 0.9f;
        pup->upValue = y + 1.3f;
      }
    }
    auto* label = engine::GameObject::Create("Label")->AddComponent<engine::TextMesh>();
    label->transform()->SetPosition({x, y - 1.75f, 0});
    label->text = brawlix::StickmanSkinTitle(static_cast<StickmanSkin>(s));
    label->fontSize = 4;
    label->color = Color::Hex(0xe6e9f0);
    label->SetSortingOrder(50);
  }
}

std::shared_ptr<const brawlix::SkinCustomSO>& Cache() {
  static std::shared_ptr<const brawlix::SkinCustomSO> so;
  return so;
}

}  // namespace

std::shared_ptr<brawlix::SkinCustomSO> ParseSkinSchemes(const std::string& text, const std::string& file) {
  const nlohmann::json j = ParseJsonData(text, file);
  JsonFields top(j, file);
  auto so = std::make_shared<brawlix::SkinCustomSO>();
  const nlohmann::json& infos = top.Array("infos");
  for (size_t i = 0; i < infos.size(); ++i) {
    std::string where = "infos[" + std::to_string(i) + "]";
    JsonFields info(infos[i], file, where);
    brawlix::SkinCustomInfo entry;
    std::string name = info.String("skin");
    int id = -1;
    for (int s = 0; s < brawlix::kStickmanSkinCount; ++s)
      if (brawlix::StickmanSkinName(static_cast<StickmanSkin>(s)) == name) id = s;
    if (id < 0) info.Fail("skin", "names no skin: \"" + name + "\"");
    entry.skin = static_cast<StickmanSkin>(id);
    const nlohmann::json& schemes = info.Array("schemes");
    if (schemes.empty()) info.Fail("schemes", "must list at least one scheme");
    for (size_t k = 0; k < schemes.size(); ++k) {
      JsonFields sf(schemes[k], file, where + ".schemes[" + std::to_string(k) + "]");
      entry.schemes.push_back({ParseColor(sf, "color1"), ParseColor(sf, "color2"), ParseColor(sf, "color3")});
    }
    so->infos.push_back(std::move(entry));
  }
  return so;
}

std::shared_ptr<const brawlix::SkinCustomSO> SkinSchemes() {
  auto& so = Cache();
  if (!so) {
    std::string text = LoadDataText("Tuning/SkinCustom");
    so = ParseSkinSchemes(text, "Resources/Tuning/SkinCustom.json");
  }
  return so;
}

void ResetSkinSchemes() { Cache().reset(); }

namespace {
const engine::ResetAtRunEnd resetSchemes{&ResetSkinSchemes};
}  // namespace

void RegisterSkinsDemo() {
  RegisterFighterTemplates();
  engine::SceneManager::Register("skins-demo", BuildSkinsDemo);
}

int AccessoryCount(StickmanSkin skin) { return static_cast<int>(DesignOf(skin).accessories.size()); }

brawlix::SkinCustomer* DressFighter(const FighterPictures& pic, StickmanSkin skin, bool) {
  const Design& d = DesignOf(skin);
  auto schemes = SkinSchemes();
  Groups groups;
  if (const brawlix::SkinCustomInfo* info = schemes->Find(skin); info && !info->schemes.empty())
    groups.first = info->schemes.front();
  for (size_t i = 0; i < pic.fills.size(); ++i) {
    if (pic.rims[i]) pic.rims[i]->color = kOutline;
    if (pic.fills[i]) groups.Apply(pic.fills[i], d.fills[i]);
  }
  for (const Piece& p : d.features)
    if (auto* seg = pic.segments[p.seg]) AddPiece(seg->transform(), p, pic, groups);

  auto* customer = pic.root->GetComponent<brawlix::SkinCustomer>();
  if (!customer) customer = pic.root->AddComponent<brawlix::SkinCustomer>();
  customer->skin = skin;
  customer->skinCustomSO = schemes;
  for (size_t k = 0; k < d.accessories.size(); ++k) {
    const Pieces& acc = d.accessories[k];
    engine::GameObject* seg = pic.segments[acc.empty() ? kHead : acc.front().seg];
    if (!seg) continue;
    auto* holder = engine::GameObject::Create("Accessory " + std::to_string(k), seg->transform());
    holder->SetActive(false);
    for (const Piece& p : acc) AddPiece(holder->transform(), p, pic, groups);
    customer->accessories.emplace_back(holder);
  }
  customer->colorGroup1 = groups.sprites[0];
  customer->colorGroup2 = groups.sprites[1];
  customer->colorGroup3 = groups.sprites[2];
  return customer;
}

}  // namespace content
