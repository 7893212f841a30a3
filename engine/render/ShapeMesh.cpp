/*
 * Builds triangles, outline normals and rim edges for filled shapes and strokes. Filled shapes are
 * reduced to one counter-clockwise ring and handed to AddRing, which fills convex rings directly
 * and clips ears off the others. Strokes build their own two-sided strip in AddPolyline. Appenders
 * add to the same arrays and offset their indices by the points already there, so shapes can share
 * a mesh until Clear.
 */
#include "engine/render/ShapeMesh.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// In units of the offset distance, so a sharp stroke join reaches at most 3 half-widths from the
// path.
constexpr float kMaxMiter = 3.0f;

Vec2 Perp(Vec2 v) { return {-v.y, v.x}; }  // left of v
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Miter vector at a join of two unit normals: along their bisector, long enough that an offset
// by it keeps unit distance from both edges (capped for very sharp corners).
Vec2 Miter(Vec2 n1, Vec2 n2) {
  Vec2 m = (n1 + n2).Normalized();
  // Opposite normals cancel out and leave no bisector, so the second edge's normal stands in.
  if (m.SqrMagnitude() < 1e-8f) return n2;
  // At a right-angle corner cosHalf is about 0.707, giving a length of about 1.41.
  float cosHalf = Vec2::Dot(m, n2);
  return m * std::min(1.0f / std::max(cosHalf, 1e-3f), kMaxMiter);
}

// Drops points within 1e-5 of the last one kept, since a zero-length edge has no direction to take
// a normal from. For closed paths it also drops a repeated start point at the end, because the
// closing edge is implied.
void Dedupe(std::span<const Vec2> in, std::vector<Vec2>& out, bool closed) {
  out.clear();
  for (Vec2 p : in)
    if (out.empty() || (p - out.back()).SqrMagnitude() > 1e-10f) out.push_back(p);
  if (closed)
    while (out.size() > 1 && (out.front() - out.back()).SqrMagnitude() <= 1e-10f) out.pop_back();
}

// Expects a counter-clockwise triangle. Points on an edge count as inside, so they block an ear
// too.
bool PointInTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

}  // namespace

// The four arrays are emptied together because triangles and rimEdges hold indices into points.
void ShapeMesh::Clear() {
  points.clear();
  normals.clear();
  triangles.clear();
  rimEdges.clear();
}

Rect ShapeMesh::Bounds() const {
  if (points.empty()) return {};
  // Starts from a real point rather than zero, so a mesh away from the origin is not stretched to
  // include it.
  Vec2 lo = points[0], hi = points[0];
  for (Vec2 p : points) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return Rect::MinMax(lo, hi);
}

int ShapeMesh::SegmentsForRadius(float radiusPixels) {
  static constexpr int kLadder[] = {8, 10, 12, 16, 20, 24, 32, 48, 64, 96, 128};
  // A radius of 10 px wants about 10.5 segments and gets 12; 50 px wants about 52.4 and gets 64.
  // Wants beyond 128 are held at 128.
  float want = 2 * kPi * std::max(radiusPixels, 0.0f) / 6.0f;  // about 6 px per segment
  for (int s : kLadder)
    if (s >= want) return s;
  return kLadder[std::size(kLadder) - 1];
}

// Shoelace sum: positive for a counter-clockwise ring, negative for a clockwise one.
float ShapeMesh::SignedArea(std::span<const Vec2> ring) {
  float a = 0;
  for (size_t i = 0, n = ring.size(); i < n; ++i) a += Cross(ring[i], ring[(i + 1) % n]);
  return a * 0.5f;
}

bool ShapeMesh::IsConvex(std::span<const Vec2> ring) {
  size_t n = ring.size();
  if (n < 4) return true;
  int sign = 0;
  for (size_t i = 0; i < n; ++i) {
    float c = Cross(ring[(i + 1) % n] - ring[i], ring[(i + 2) % n] - ring[(i + 1) % n]);
    // Nearly straight corners have no reliable turn direction, so they do not affect the answer.
    if (std::abs(c) < 1e-9f) continue;
    int s = c > 0 ? 1 : -1;
    if (sign && s != sign) return false;
    sign = s;
  }
  return true;
}

// Needs a counter-clockwise ring without repeated points: the outward normals and the ear test
// both rely on that winding. Fewer than three points add nothing.
void ShapeMesh::AddRing(std::span<const Vec2> ring, bool convex) {
  const int n = static_cast<int>(ring.size());
  if (n < 3) return;
  const int base = static_cast<int>(points.size());
  std::vector<Vec2> edgeNormals(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    Vec2 e = (ring[static_cast<size_t>((i + 1) % n)] - ring[static_cast<size_t>(i)]).Normalized();
    edgeNormals[static_cast<size_t>(i)] = {e.y, -e.x};  // outward for a counter-clockwise ring
  }
  for (int i = 0; i < n; ++i) {
    points.push_back(ring[static_cast<size_t>(i)]);
    normals.push_back(Miter(edgeNormals[static_cast<size_t>((i + n - 1) % n)], edgeNormals[static_cast<size_t>(i)]));
    rimEdges.push_back(base + i);
    rimEdges.push_back(base + (i + 1) % n);
  }
  if (convex) {
    // Zigzag rather than a fan: thin slivers across the whole shape cost the software rasteriser
    // their full bounding boxes.
    std::vector<int> strip{0};
    bool takeLo = true;
    // Takes indices alternately from both ends: six points give 0, 1, 5, 2, 4, 3. Each three
    // neighbours form a triangle, so the winding alternates from one triangle to the next.
    for (int lo = 1, hi = n - 1; lo <= hi; takeLo = !takeLo) strip.push_back(takeLo ? lo++ : hi--);
    for (size_t i = 0; i + 2 < strip.size(); ++i) {
      triangles.push_back(base + strip[i]);
      triangles.push_back(base + strip[i + 1]);
      triangles.push_back(base + strip[i + 2]);
    }
    return;
  }
  // Ear clipping.
  std::vector<int> idx(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) idx[static_cast<size_t>(i)] = i;
  int guard = 0;
  while (idx.size() > 3 && guard < n * n) {
    ++guard;
    bool clipped = false;
    size_t m = idx.size();
    for (size_t k = 0; k < m; ++k) {
      int ip = idx[(k + m - 1) % m], ic = idx[k], in = idx[(k + 1) % m];
      Vec2 a = ring[static_cast<size_t>(ip)], b = ring[static_cast<size_t>(ic)], c = ring[static_cast<size_t>(in)];
      // For a counter-clockwise ring, only a left turn can be an ear.
      if (Cross(b - a, c - b) <= 1e-12f) continue;  // reflex or flat
      bool inside = false;
      // A remaining point inside the candidate triangle means that cutting it would cover area
      // outside the outline.
      for (int j : idx)
        if (j != ip && j != ic && j != in && PointInTriangle(ring[static_cast<size_t>(j)], a, b, c)) {
          inside = true;
          break;
        }
      if (inside) continue;
      triangles.insert(triangles.end(), {base + ip, base + ic, base + in});
      idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(k));
      clipped = true;
      break;
    }
    if (!clipped) break;  // degenerate outline: fan what is left
  }
  // Normally three indices remain here and form the last triangle, so a ring of n points always
  // yields n - 2.
  for (size_t k = 1; k + 1 < idx.size(); ++k)
    triangles.insert(triangles.end(), {base + idx[0], base + idx[k], base + idx[k + 1]});
}

void ShapeMesh::AddPolygon(std::span<const Vec2> outline) {
  Dedupe(outline, scratch_, true);
  if (scratch_.size() < 3) return;
  // AddRing needs counter-clockwise order, so clockwise outlines are reversed.
  if (SignedArea(scratch_) < 0) std::reverse(scratch_.begin(), scratch_.end());
  std::vector<Vec2> ring = scratch_;
  AddRing(ring, IsConvex(ring));
}

void ShapeMesh::AddEllipse(Vec2 center, Vec2 radii, int segments) {
  segments = std::max(segments, 3);
  scratch_.clear();
  for (int i = 0; i < segments; ++i) {
    float t = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    scratch_.push_back({center.x + radii.x * std::cos(t), center.y + radii.y * std::sin(t)});
  }
  std::vector<Vec2> ring = scratch_;
  // One negative radius mirrors the ellipse and makes it clockwise. Two negative radii only rotate
  // it by half a turn, so the order stays right.
  if (radii.x * radii.y < 0) std::reverse(ring.begin(), ring.end());
  AddRing(ring, true);
}

void ShapeMesh::AddCircle(Vec2 center, float radius, int segments) { AddEllipse(center, {radius, radius}, segments); }

void ShapeMesh::AddCapsule(Vec2 a, Vec2 b, float radius, int segments) {
  Vec2 d = b - a;
  // Coinciding ends give no axis direction, so the shape is a plain circle.
  if (d.SqrMagnitude() < 1e-12f) {
    AddCircle(a, radius, segments);
    return;
  }
  float base = std::atan2(d.y, d.x);
  int half = std::max(segments / 2, 2);
  std::vector<Vec2> ring;
  ring.reserve(static_cast<size_t>(2 * half + 2));
  // Half a turn around b, then half a turn around a; the straight sides are the edges joining the
  // arcs. With a (0, 0), b (2, 0) and radius 1 it runs (2, -1), (3, 0), (2, 1), then (0, 1), (-1,
  // 0), (0, -1).
  for (int end = 0; end < 2; ++end) {
    Vec2 c = end == 0 ? b : a;
    float start = base - kPi / 2 + (end == 0 ? 0.0f : kPi);
    for (int i = 0; i <= half; ++i) {
      float t = start + kPi * static_cast<float>(i) / static_cast<float>(half);
      ring.push_back({c.x + radius * std::cos(t), c.y + radius * std::sin(t)});
    }
  }
  AddRing(ring, true);
}

void ShapeMesh::AddRoundedRect(Rect r, float radius, int segments) {
  radius = math::Clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
  std::vector<Vec2> ring;
  if (radius <= 1e-6f) {
    ring = {{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
  } else {
    int quarter = std::max(segments / 4, 1);
    const Vec2 centers[4] = {{r.xMax() - radius, r.yMin() + radius},
                             {r.xMax() - radius, r.yMax() - radius},
                             {r.xMin() + radius, r.yMax() - radius},
                             {r.xMin() + radius, r.yMin() + radius}};
    for (int k = 0; k < 4; ++k) {
      float start = -kPi / 2 + kPi / 2 * static_cast<float>(k);
      for (int i = 0; i <= quarter; ++i) {
        float t = start + kPi / 2 * static_cast<float>(i) / static_cast<float>(quarter);
        ring.push_back({centers[k].x + radius * std::cos(t), centers[k].y + radius * std::sin(t)});
      }
    }
  }
  // When the radius is half a side, neighbouring corner arcs meet at the same point, and this
  // removes the double. A rectangle without height shrinks to two points, which AddRing ignores.
  Dedupe(ring, scratch_, true);
  ring = scratch_;
  AddRing(ring, true);
}

void ShapeMesh::AddPolyline(std::span<const Vec2> input, float width, bool closed) {
  Dedupe(input, scratch_, closed);
  const std::vector<Vec2> path = scratch_;
  const int n = static_cast<int>(path.size());
  if (n < 2 || width <= 0) return;
  // Two points cannot enclose a loop, so they are drawn as an open stroke.
  if (closed && n < 3) closed = false;
  const int segs = closed ? n : n - 1;
  std::vector<Vec2> segNormal(static_cast<size_t>(segs)), segDir(static_cast<size_t>(segs));
  for (int s = 0; s < segs; ++s) {
    Vec2 d = (path[static_cast<size_t>((s + 1) % n)] - path[static_cast<size_t>(s)]).Normalized();
    segDir[static_cast<size_t>(s)] = d;
    segNormal[static_cast<size_t>(s)] = Perp(d);
  }
  const float hw = width * 0.5f;
  const int base = static_cast<int>(points.size());
  std::vector<Vec2> offs(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    Vec2 m;
    if (closed)
      m = Miter(segNormal[static_cast<size_t>((i + segs - 1) % segs)], segNormal[static_cast<size_t>(i % segs)]);
    else if (i == 0)
      m = segNormal[0];
    else if (i == n - 1)
      m = segNormal[static_cast<size_t>(segs - 1)];
    else
      m = Miter(segNormal[static_cast<size_t>(i - 1)], segNormal[static_cast<size_t>(i)]);
    offs[static_cast<size_t>(i)] = m;
  }
  // Left side, then right side.
  for (int side = 0; side < 2; ++side) {
    // Points base to base + n - 1 are the left side and the next n the right side, which is the
    // layout L and R index.
    float sgn = side == 0 ? 1.0f : -1.0f;
    for (int i = 0; i < n; ++i) {
      Vec2 m = offs[static_cast<size_t>(i)] * sgn;
      points.push_back(path[static_cast<size_t>(i)] + m * hw);
      Vec2 nrm = m;
      // End normals also lean outward along the path, so the rim covers the square caps. For (0,
      // 0) to (2, 0), the left start gets (-1, 1) and the right end (1, -1).
      if (!closed && i == 0) nrm = m - segDir[0];
      if (!closed && i == n - 1) nrm = m + segDir[static_cast<size_t>(segs - 1)];
      normals.push_back(nrm);
    }
  }
  // The modulo lets the last segment of a closed stroke join back to the first points.
  auto L = [&](int i) { return base + (i % n); };
  auto R = [&](int i) { return base + n + (i % n); };
  for (int s = 0; s < segs; ++s) {
    triangles.insert(triangles.end(), {L(s), L(s + 1), R(s + 1), L(s), R(s + 1), R(s)});
    rimEdges.insert(rimEdges.end(), {L(s), L(s + 1), R(s), R(s + 1)});
  }
  // The two caps are outline edges only when the stroke is open.
  if (!closed) rimEdges.insert(rimEdges.end(), {L(0), R(0), L(n - 1), R(n - 1)});
}

}  // namespace engine
