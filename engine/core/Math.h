/*
 * Supplies the vector, colour and matrix values the engine computes with, plus scalar helpers for
 * clamping, interpolation and angles. Angles come in as degrees and are turned into radians just
 * before the trigonometric calls. Matrices act on column vectors, so in a product the right-hand
 * factor is applied first; RotateEuler, TRS and the two Multiply methods rest on that. The binary
 * operators return new values, while the compound assignments change the object in place.
 */
#pragma once
// Plain value math types: initialised members, passed by value.
#include <algorithm>
#include <cmath>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Exact comparison of the members; for a tolerant test of single floats there is
  // math::Approximately.
  constexpr bool operator==(const Vec2&) const = default;
  float Magnitude() const { return std::sqrt(x * x + y * y); }
  constexpr float SqrMagnitude() const { return x * x + y * y; }
  // A vector no longer than 1e-5 gives zero instead of being divided by a tiny length. (3, 4) has
  // length 5 and gives (0.6, 0.8).
  Vec2 Normalized() const {
    float m = Magnitude();
    return m > 1e-5f ? Vec2{x / m, y / m} : Vec2{};
  }
  static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Magnitude(); }
  // t is not clamped, so values outside 0 to 1 extrapolate: from (0, 0) to (10, 0), t = 1.5 gives
  // (15, 0).
  static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
  // Shortens v to length max and keeps its direction; shorter vectors come back unchanged. (3, 4)
  // with max 2 is scaled by 2 / 5 to (1.2, 1.6).
  static Vec2 ClampMagnitude(Vec2 v, float max) {
    float m = v.Magnitude();
    return m > max && m > 0 ? v * (max / m) : v;
  }
  // Rotates by degrees, counter-clockwise.
  Vec2 Rotated(float degrees) const {
    float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
    return {x * c - y * s, x * s + y * c};
  }
};
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Not explicit, so a Vec2 can be passed where a Vec3 is expected; z is then 0.
  constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
  constexpr Vec2 xy() const { return {x, y}; }
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  Vec3 Normalized() const {
    float m = Magnitude();
    return m > 1e-5f ? *this / m : Vec3{};
  }
  static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The order of the arguments matters: (1, 0, 0) with (0, 1, 0) gives (0, 0, 1), and swapping
  // them flips the sign.
  static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Magnitude(); }
  static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
  static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
};
constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  // Scales alpha along with the colour channels, and nothing is clamped to 1.
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  static constexpr Color Lerp(Color x, Color y, float t) { return x + (y - x) * t; }
  // From 0xRRGGBB (opaque).
  static constexpr Color Hex(unsigned rgb, float alpha = 1) {
    // Each channel is masked to 8 bits, so bits above the lowest 24 are ignored. 0xFF8000 gives r
    // = 1, g = 128 / 255 (about 0.502) and b = 0.
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
  }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
};

// Column-major affine 4x4 matrix; m[col][row].
struct Mat4 {
  // Starts as the identity, so the factories below set only the cells that differ. Each inner
  // brace is one column, and the translation lives in column 3.
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  static Mat4 Identity() { return {}; }
  static Mat4 Translate(Vec3 t) {
    Mat4 r;
    r.m[3][0] = t.x; r.m[3][1] = t.y; r.m[3][2] = t.z;
    return r;
  }
  static Mat4 Scale(Vec3 s) {
    Mat4 r;
    r.m[0][0] = s.x; r.m[1][1] = s.y; r.m[2][2] = s.z;
    return r;
  }
  // Euler angles in degrees, applied z first, then x, then y (the usual engine order).
  static Mat4 RotateEuler(Vec3 e) {
    float cx = std::cos(e.x * kDeg2Rad), sx = std::sin(e.x * kDeg2Rad);
    float cy = std::cos(e.y * kDeg2Rad), sy = std::sin(e.y * kDeg2Rad);
    float cz = std::cos(e.z * kDeg2Rad), sz = std::sin(e.z * kDeg2Rad);
    Mat4 rx, ry, rz;
    // With [col][row] indexing, m[2][1] is row 1 of column 2, so these read as the transpose of
    // the usual written layout.
    rx.m[1][1] = cx; rx.m[2][1] = -sx; rx.m[1][2] = sx; rx.m[2][2] = cx;
    ry.m[0][0] = cy; ry.m[2][0] = sy; ry.m[0][2] = -sy; ry.m[2][2] = cy;
    rz.m[0][0] = cz; rz.m[1][0] = -sz; rz.m[0][1] = sz; rz.m[1][1] = cz;
    // The rightmost factor acts first, which gives the z, x, y order; changing the order of the
    // product changes the resulting orientation.
    return ry * rx * rz;
  }
  // Scales first, then rotates, then moves. With t = (5, 0, 0), 90 degrees about z and scale 2,
  // the point (1, 0, 0) goes to (2, 0, 0), (0, 2, 0) and finally (5, 2, 0).
  static Mat4 TRS(Vec3 t, Vec3 euler, Vec3 s) { return Translate(t) * RotateEuler(euler) * Scale(s); }
  Mat4 operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
      for (int row = 0; row < 4; ++row) {
        float v = 0;
        // Column c of the result is this matrix applied to column c of o, so (A * B) on a point
        // equals A on (B on the point).
        for (int k = 0; k < 4; ++k) v += m[k][row] * o.m[c][k];
        r.m[c][row] = v;
      }
    return r;
  }
  // Takes w as 1 and does no perspective divide, so it holds for affine matrices only.
  Vec3 MultiplyPoint(Vec3 p) const {
    return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
            m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
            m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
  }
  // Leaves out column 3, so directions and offsets are rotated and scaled but not moved.
  Vec3 MultiplyVector(Vec3 v) const {
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
  }
  Vec3 Translation() const { return {m[3][0], m[3][1], m[3][2]}; }
  // Inverse of an affine matrix (rotation, scale, translation).
  Mat4 InverseAffine() const;
};

namespace math {
// The upper bound is applied last, so hi wins if lo is greater than hi.
inline float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float LerpClamped(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// Also works for a descending range: a = 20, b = 10, v = 15 gives -5 / -10 = 0.5. An empty range
// gives 0 rather than dividing by zero.
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
// floor rounds down for negatives too, so Repeat(-30, 360) is -30 + 360 = 330. The clamp catches
// rounding that would land just outside the range.
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
// Shortest signed difference from a to b in degrees, in (-180, 180].
inline float DeltaAngle(float a, float b) {
  // From 10 to 350 the repeat gives 340, which becomes -20; from 350 to 10 it gives 20. Exactly
  // 180 stays positive.
  float d = Repeat(b - a, 360.0f);
  return d > 180.0f ? d - 360.0f : d;
}
// Angle wrapped into [0, 360).
inline float WrapAngle(float a) {
  // fmod keeps the sign of its first argument, so -90 stays -90 and needs the extra turn to become
  // 270.
  float r = std::fmod(a, 360.0f);
  return r < 0 ? r + 360.0f : r;
}
// Returns target itself once it is within maxDelta, so repeated calls never overshoot: from 0 to
// 10 in steps of 3 gives 3, 6, 9, 10.
inline float MoveTowards(float cur, float target, float maxDelta) {
  return std::abs(target - cur) <= maxDelta ? target : cur + (target > cur ? maxDelta : -maxDelta);
}
// Nearest integer with halves to the even neighbour.
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
// Zero counts as positive.
inline float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }
inline bool Approximately(float a, float b) {
  // The tolerance grows with the larger magnitude, about 0.001 near 1000, and does not drop below
  // 1e-6, so values around zero can still match.
  return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-6f);
}
}  // namespace math

}  // namespace engine
