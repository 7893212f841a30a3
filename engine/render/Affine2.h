/*
 * Builds, composes, applies and inverts 2D affine maps; a product applies its right factor first,
 * so TRS scales, then rotates, then translates.
 */
#pragma once
// A 2D affine map: x' = a*x + c*y + tx, y' = b*x + d*y + ty. Plain value.
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static constexpr Affine2 Identity() { return {}; }
  static constexpr Affine2 Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static constexpr Affine2 Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
  // Positive angles turn counter-clockwise where y points up: 90 degrees takes (1, 0) to about (0,
  // 1).
  static Affine2 Rotate(float degrees) {
    float r = degrees * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
  }
  // Translate * Rotate * Scale.
  static Affine2 TRS(Vec2 t, float degrees, Vec2 s) { return Translate(t) * Rotate(degrees) * Scale(s); }

  constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  constexpr float Determinant() const { return a * d - b * c; }
  // Length scale of the map (square root of the area scale).
  float UniformScale() const { return std::sqrt(std::abs(Determinant())); }
  constexpr Vec2 origin() const { return {tx, ty}; }

  constexpr Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  // A map with a determinant within 1e-12 of zero yields the identity, so test Determinant first
  // if that case matters. The translation is the old one put through the inverted linear part and
  // negated: scale 2 with tx 10 becomes scale 0.5 with tx -5.
  Affine2 Inverse() const {
    float det = Determinant();
    if (std::abs(det) < 1e-12f) return {};
    float i = 1.0f / det;
    Affine2 r{d * i, -b * i, -c * i, a * i, 0, 0};
    Vec2 t = r.ApplyVector({tx, ty});
    r.tx = -t.x;
    r.ty = -t.y;
    return r;
  }
  constexpr bool operator==(const Affine2&) const = default;
};

}  // namespace engine
