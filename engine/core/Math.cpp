/*
 * Inverts an affine matrix: the 3x3 block first, then the translation carried through that
 * inverse.
 */
#include "engine/core/Math.h"

namespace engine {

Mat4 Mat4::InverseAffine() const {
  // Invert the 3x3 part by cofactors, then the translation.
  const float a = m[0][0], b = m[1][0], c = m[2][0];
  const float d = m[0][1], e = m[1][1], f = m[2][1];
  const float g = m[0][2], h = m[1][2], i = m[2][2];
  const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  float det = a * A + b * B + c * C;
  Mat4 r;
  // A collapsed matrix, such as one scaled by 0 on an axis, has no inverse; the caller gets a
  // default-built Mat4 instead of a division by zero.
  if (std::abs(det) < 1e-12f) return r;
  float inv = 1.0f / det;
  r.m[0][0] = A * inv;
  r.m[1][0] = -(b * i - c * h) * inv;
  r.m[2][0] = (b * f - c * e) * inv;
  r.m[0][1] = B * inv;
  r.m[1][1] = (a * i - c * g) * inv;
  r.m[2][1] = -(a * f - c * d) * inv;
  r.m[0][2] = C * inv;
  r.m[1][2] = -(a * h - b * g) * inv;
  r.m[2][2] = (a * e - b * d) * inv;
  Vec3 t = Translation();
  Vec3 it = r.MultiplyVector(t);
  r.m[3][0] = -it.x; r.m[3][1] = -it.y; r.m[3][2] = -it.z;
  return r;
}

}  // namespace engine
