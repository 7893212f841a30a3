/*
 * Produces repeatable random numbers: Seed spreads one value over the generator's state, and Range
 * and Value map what Next returns.
 */
#include "engine/core/Random.h"

#include "engine/core/RunEnd.h"

namespace engine {
namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

void Rng::Seed(uint64_t seed) {
  // SplitMix advances seed, so the two words differ and cannot both be zero, a state xorshift
  // would never leave.
  s_[0] = SplitMix(seed);
  s_[1] = SplitMix(seed);
}

// xorshift128+
uint64_t Rng::Next() {
  uint64_t s1 = s_[0];
  const uint64_t s0 = s_[1];
  s_[0] = s0;
  s1 ^= s1 << 23;
  s_[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
  return s_[1] + s0;
}

int Rng::Range(int a, int b) {
  if (b <= a) return a;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  // Rejection keeps the draw uniform.
  uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r;
  do r = Next(); while (r >= limit);
  return static_cast<int>(a + static_cast<int64_t>(r % span));
}

// Takes the top 24 bits over 2^24 - 1: all ones give exactly 1, so both ends can occur.
float Rng::Value() { return static_cast<float>((Next() >> 40) / double((1ull << 24) - 1)); }

float Rng::Range(float a, float b) { return a + (b - a) * Value(); }

Rng& Random::Shared() {
  static Rng rng;
  return rng;
}

namespace {
// Each run draws from the same start unless it seeds the generator itself.
const ResetAtRunEnd resetShared{[] { Random::Shared() = Rng(); }};
}  // namespace

}  // namespace engine
