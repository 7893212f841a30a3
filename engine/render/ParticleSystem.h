#pragma once
// Blood, dust and sparks: a pool of simple particles (no allocation per particle) emitted in
// bursts or continuously, pulled by gravity, drawn as small discs or squares.
//
// Directions are in the emitter's space: angle 90 is its local up; spread is the full cone.
// Sizes are diameters in world units. A mirrored emitter (y rotation 180) mirrors its cone.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/render/Drawable.h"
#include "engine/render/ShapeMesh.h"

namespace engine {

struct FloatRange {
  float min = 1, max = 1;
  constexpr FloatRange() = default;
  constexpr FloatRange(float v) : min(v), max(v) {}  // NOLINT(google-explicit-constructor)
  constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

class ParticleSystem : public Drawable {
 public:
  enum class Space { World, Local };  // Local particles follow the emitter's position
  enum class Look { Circle, Square };

  struct Burst {
    float time = 0;  // seconds into each cycle
    int count = 10;
  };

  struct Particle {
    Vec2 position;  // world, or relative to the emitter in Local space
    Vec2 velocity;
    float age = 0, lifetime = 1;
    float size = 1;
    Color color;
  };

  ParticleSystem();

  // Main module.
  float duration = 1;  // one cycle
  bool looping = true;
  bool playOnAwake = true;
  FloatRange startLifetime{1};
  FloatRange startSpeed{5};
  FloatRange startSize{0.2f};
  Color startColor = Color::White();
  std::optional<Color> startColorMax;  // random blend between startColor and this
  float gravityModifier = 0;
  float drag = 0;  // fraction of speed lost per second
  int maxParticles = 1000;
  bool useUnscaledTime = false;
  Space simulationSpace = Space::World;
  Look look = Look::Circle;
  // Emission.
  float rateOverTime = 0;  // particles per second while playing
  std::vector<Burst> bursts;
  // Shape of the emitter.
  float angle = 90;
  float spread = 30;
  float radius = 0;  // particles start anywhere in this disc
  // Over lifetime: size multiplier from 1 to endSize (or the curve, given normalised age), and
  // colour from the start colour to endColor when set.
  float endSize = 1;
  std::function<float(float)> sizeOverLifetime;
  std::optional<Color> endColor;

  // World gravity that gravityModifier scales.
  static Vec2 gravity;

  void Play();
  // Stops emitting; live particles finish unless cleared.
  void Stop(bool clearParticles = false);
  void Clear();
  // Emits now, whether playing or not; what does not fit in the pool is dropped.
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  bool isAlive() const { return playing_ || alive_ > 0; }
  int particleCount() const { return alive_; }
  int capacity() const { return static_cast<int>(pool_.size()); }
  const Particle* particles() const { return pool_.data(); }
  void SetSeed(unsigned long long seed) { rng_.Seed(seed); }

  // Advances the simulation by dt seconds (the render system calls it after Update with the
  // scaled or unscaled delta).
  void Simulate(float dt);

  void OnEnable() override;
  void Tick(float dt, float unscaledDt) override;
  void Draw(DrawContext& ctx) override;

 private:
  void EnsurePool();
  void Spawn();

  std::vector<Particle> pool_;
  int alive_ = 0;
  Rng rng_;
  float time_ = 0;
  float emitCarry_ = 0;
  bool playing_ = false;
  bool startedOnce_ = false;
  ShapeMesh discs_[3];
};

}  // namespace engine
