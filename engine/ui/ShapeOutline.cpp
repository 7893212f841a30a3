/*
 * Builds closed point rings for boxes, rounded boxes and ellipses, and cuts them by angle or by a
 * line. The shape builders replace whatever out held and list points counter-clockwise without
 * repeating the first at the end. Sector and ClipConvex rely on that order and on convexity, and
 * treat the last point as joined to the first.
 */
#include "engine/ui/ShapeOutline.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
}  // namespace

void ShapeOutline::Box(Rect r, std::vector<Vec2>& out) {
  out = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
}

// Walks four quarter arcs from the bottom right corner, starting at -90 degrees; the straight
// sides arise between one arc's end and the next one's start. The radius is capped at half the
// shorter side, so 50 on a 100 by 40 box becomes 20. The sides must not be negative, as the clamp
// needs an upper bound of at least zero.
void ShapeOutline::RoundedRect(Rect r, float radius, int segments, std::vector<Vec2>& out) {
  out.clear();
  radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
  int perCorner = std::max(1, segments / 4);
  if (radius <= 1e-4f) {
    Box(r, out);
    return;
  }
  const Vec2 centres[4] = {{r.xMax() - radius, r.y + radius},
                           {r.xMax() - radius, r.yMax() - radius},
                           {r.x + radius, r.yMax() - radius},
                           {r.x + radius, r.y + radius}};
  for (int k = 0; k < 4; ++k) {
    float a0 = (-90.0f + 90.0f * static_cast<float>(k)) * kDeg2Rad;
    for (int i = 0; i <= perCorner; ++i) {
      float a = a0 + (kPi * 0.5f) * static_cast<float>(i) / static_cast<float>(perCorner);
      Vec2 p = centres[k] + Vec2{std::cos(a), std::sin(a)} * radius;
      // A pill's corner arcs meet: keep the joint once.
      if (out.empty() || (p - out.back()).SqrMagnitude() > 1e-8f) out.push_back(p);
    }
  }
  // The loop compares only neighbours, so the last point meeting the first is caught here.
  if (out.size() > 1 && (out.front() - out.back()).SqrMagnitude() <= 1e-8f) out.pop_back();
}

void ShapeOutline::Ellipse(Rect r, int segments, std::vector<Vec2>& out) {
  out.clear();
  Vec2 c = r.center();
  float rx = r.width * 0.5f, ry = r.height * 0.5f;
  segments = std::max(segments, 8);
  for (int i = 0; i < segments; ++i) {
    float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    out.push_back({c.x + std::cos(a) * rx, c.y + std::sin(a) * ry});
  }
}

// Casts a ray from c at each end angle and collects the ring points between the two hits. For a
// square with corners at ±1 around c, start 0 and sweep 90 give c, (1, 0), (1, 1), (0, 1). ring
// and out must be different vectors, since out is cleared before ring is read.
void ShapeOutline::Sector(const std::vector<Vec2>& ring, Vec2 c, float startDeg, float sweepDeg, std::vector<Vec2>& out) {
  out.clear();
  int n = static_cast<int>(ring.size());
  if (n < 3 || sweepDeg <= 0) return;
  if (sweepDeg >= 360.0f - 1e-3f) {
    out = ring;
    return;
  }
  // Where the ray at deg leaves the ring, and on which edge.
  auto exit = [&](float deg, int& edge) {
    Vec2 d{std::cos(deg * kDeg2Rad), std::sin(deg * kDeg2Rad)};
    float bestT = -1;
    Vec2 best = c;
    edge = 0;
    for (int i = 0; i < n; ++i) {
      Vec2 p = ring[static_cast<size_t>(i)], e = ring[static_cast<size_t>((i + 1) % n)] - p;
      float den = Cross(d, e);
      if (std::abs(den) < 1e-12f) continue;
      Vec2 w = p - c;
      // Solves c + d * t = p + e * s: t is the distance along the ray and s the fraction along the
      // edge. The slack on s keeps a ray through a corner from slipping between two edges.
      float t = Cross(w, e) / den, s = Cross(w, d) / den;
      if (t >= 0 && s >= -1e-5f && s <= 1 + 1e-5f && t > bestT) {
        bestT = t;
        best = c + d * t;
        edge = i;
      }
    }
    return best;
  };
  int ea = 0, eb = 0;
  Vec2 a = exit(startDeg, ea);
  Vec2 b = exit(startDeg + sweepDeg, eb);
  out.push_back(c);
  out.push_back(a);
  // Ring points after the start edge come in increasing angle from the start.
  for (int k = 0; k < n; ++k) {
    Vec2 v = ring[static_cast<size_t>((ea + 1 + k) % n)];
    float ang = math::WrapAngle(std::atan2(v.y - c.y, v.x - c.x) * kRad2Deg - startDeg);
    if (ang >= sweepDeg) break;
    if (ang > 1e-4f && (v - out.back()).SqrMagnitude() > 1e-8f) out.push_back(v);
  }
  if ((b - out.back()).SqrMagnitude() > 1e-8f) out.push_back(b);
}

// Walks the edges, keeping points on or in front of the line and adding a point where an edge
// crosses it. The ring ends up empty when it lies wholly behind.
void ShapeOutline::ClipConvex(std::vector<Vec2>& ring, Vec2 p, Vec2 normal) {
  std::vector<Vec2> out;
  size_t n = ring.size();
  for (size_t i = 0; i < n; ++i) {
    Vec2 a = ring[i], b = ring[(i + 1) % n];
    float da = Vec2::Dot(a - p, normal), db = Vec2::Dot(b - p, normal);
    if (da >= 0) out.push_back(a);
    // Distances of 3 and -1 put the crossing three quarters of the way from a to b. Only their
    // ratio counts, so normal need not have unit length.
    if ((da >= 0) != (db >= 0)) out.push_back(a + (b - a) * (da / (da - db)));
  }
  ring = std::move(out);
}

}  // namespace engine
