#pragma once
// Seedable random numbers. Own generator and mappings so a seeded run repeats on every platform.
#include <cstdint>

namespace engine {

class Rng {
 public:
  explicit Rng(uint64_t seed = 0x9E3779B97F4A7C15ull) { Seed(seed); }
  void Seed(uint64_t seed);
  uint64_t Next();
  // Integer in [a, b); a when b <= a.
  int Range(int a, int b);
  // Float in [a, b], both ends included.
  float Range(float a, float b);
  // Float in [0, 1].
  float Value();

 private:
  uint64_t s_[2] = {0, 0};
};

// The game's shared generator.
class Random {
 public:
  static void InitState(uint64_t seed) { Shared().Seed(seed); }
  static int Range(int a, int b) { return Shared().Range(a, b); }
  static float Range(float a, float b) { return Shared().Range(a, b); }
  static float value() { return Shared().Value(); }
  static Rng& Shared();
};

}  // namespace engine
