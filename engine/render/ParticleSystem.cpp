/*
 * Simulates and draws particles held in a fixed pool whose first alive_ slots are the live ones.
 * Play, Emit and Simulate create particles through Spawn; Tick picks the time step and hands it to
 * Simulate, which emits first and then ages and moves the live range. Draw only reads that range,
 * maps it to screen pixels and appends squares, disc stamps or disc meshes to the draw list. Dead
 * particles are overwritten by the last live one, so the order within the pool is not stable.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextCache.h"

namespace engine {
namespace {
unsigned long long g_seed = 0x5EED5EEDull;
constexpr int kDiscSegments[3] = {8, 16, 32};
}  // namespace

Vec2 ParticleSystem::gravity{0, -9.81f};

// Each new system advances the shared seed, so systems get different random streams that repeat
// from run to run if they are constructed in the same order. The discs have radius 1 and are
// scaled to pixel size in Draw.
ParticleSystem::ParticleSystem() : rng_(g_seed += 0x9E3779B97F4A7C15ull) {
  SetWantsTick(true);
  for (int i = 0; i < 3; ++i) discs_[i].AddCircle({0, 0}, 1, kDiscSegments[i]);
}

// Follows changes to maxParticles made at run time; a negative value counts as 0. Shrinking cuts
// off the live particles beyond the new end: 300 alive with a new limit of 100 leaves 100.
void ParticleSystem::EnsurePool() {
  size_t want = static_cast<size_t>(std::max(maxParticles, 0));
  if (pool_.size() == want) return;
  pool_.resize(want);
  alive_ = std::min(alive_, static_cast<int>(want));
}

void ParticleSystem::OnEnable() {
  Drawable::OnEnable();
  EnsurePool();
  // startedOnce_ limits this to the first start: enabling the object again, or after a manual
  // Play, does not restart it.
  if (playOnAwake && !startedOnce_) Play();
}

void ParticleSystem::Play() {
  EnsurePool();
  startedOnce_ = true;
  if (playing_) return;
  playing_ = true;
  time_ = 0;
  emitCarry_ = 0;
  // Bursts at time 0 must fire here, because Simulate looks only at times strictly after the
  // previous clock value.
  for (const Burst& b : bursts)
    if (b.time <= 0) Emit(b.count);
}

void ParticleSystem::Stop(bool clearParticles) {
  playing_ = false;
  if (clearParticles) Clear();
}

void ParticleSystem::Clear() { alive_ = 0; }

void ParticleSystem::Emit(int count) {
  EnsurePool();
  for (int i = 0; i < count && alive_ < static_cast<int>(pool_.size()); ++i) Spawn();
}

// Needs a free slot; Emit checks that before each call. Slots are reused, so each field of the
// particle is written anew.
void ParticleSystem::Spawn() {
  Particle& p = pool_[static_cast<size_t>(alive_++)];
  const Transform* t = transform();
  bool mirrored = t->IsMirrored();
  // Mirroring reflects the angle about the vertical: 60 becomes 120, while 90 stays straight up.
  float base = t->rotationZ() + (mirrored ? 180.0f - angle : angle);
  float dir = (base + rng_.Range(-spread * 0.5f, spread * 0.5f)) * kDeg2Rad;
  float speed = rng_.Range(startSpeed.min, startSpeed.max);
  Vec2 offset;
  if (radius > 0) {
    // The square root spreads the points evenly over the disc's area; a plain random radius would
    // crowd them at the centre.
    float a = rng_.Range(0.0f, 2 * kPi), r = radius * std::sqrt(rng_.Value());
    offset = {r * std::cos(a), r * std::sin(a)};
  }
  p.position = (simulationSpace == Space::World ? t->position().xy() : Vec2{}) + offset;
  p.velocity = {std::cos(dir) * speed, std::sin(dir) * speed};
  p.age = 0;
  // The lower bound keeps age / lifetime in Draw away from a division by zero.
  p.lifetime = std::max(rng_.Range(startLifetime.min, startLifetime.max), 1e-3f);
  p.size = rng_.Range(startSize.min, startSize.max);
  p.color = startColorMax ? Color::Lerp(startColor, *startColorMax, rng_.Value()) : startColor;
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  EnsurePool();
  if (playing_) {
    float before = time_;
    time_ += dt;
    // The fraction left over is carried to the next step so that low rates still emit: 10 per
    // second at 0.016 s adds 0.16 a step, which yields one particle on the seventh step and keeps
    // 0.12.
    emitCarry_ += rateOverTime * dt;
    int n = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(n);
    Emit(n);
    for (const Burst& b : bursts)
      if (b.time > before && b.time <= time_) Emit(b.count);
    if (time_ >= duration) {
      if (looping && duration > 0) {
        // The overshoot starts the next cycle, and bursts it has already passed fire now. With a
        // duration of 1, a clock at 1.05 wraps to 0.05 and a burst at time 0 fires again.
        time_ = std::fmod(time_, duration);
        for (const Burst& b : bursts)
          if (b.time <= time_) Emit(b.count);
      } else {
        playing_ = false;
      }
    }
  }
  const Vec2 g = gravity * gravityModifier * dt;
  // Clamped at 0 so that a strong drag or a long step stops a particle instead of reversing it:
  // drag 80 at 0.016 s would otherwise give -0.28.
  const float keep = std::max(0.0f, 1.0f - drag * dt);
  for (int i = 0; i < alive_;) {
    Particle& p = pool_[static_cast<size_t>(i)];
    p.age += dt;
    // The index stays put after a removal, because the particle moved into this slot has not been
    // advanced yet.
    if (p.age >= p.lifetime) {
      p = pool_[static_cast<size_t>(--alive_)];  // the pool keeps its size; the last live one moves in
      continue;
    }
    p.velocity = (p.velocity + g) * keep;
    p.position += p.velocity * dt;
    ++i;
  }
}

void ParticleSystem::Tick(float dt, float unscaledDt) { Simulate(useUnscaledTime ? unscaledDt : dt); }

void ParticleSystem::Draw(DrawContext& ctx) {
  if (alive_ == 0) return;
  const Transform* t = transform();
  Vec3 origin = t->position();
  Affine2 plane;  // world xy at the emitter's depth -> screen
  // ctx.camera is used without a check: RenderSystem calls Draw on drawables only when there is a
  // camera.
  if (!ctx.camera->LocalToScreen(Mat4::Translate({0, 0, origin.z}), plane)) return;
  const float ppu = plane.UniformScale();
  // Local particles take on the emitter's position but not its rotation, which was already applied
  // to their direction at spawn.
  const Vec2 shift = simulationSpace == Space::Local ? origin.xy() : Vec2{};
  const float w = static_cast<float>(ctx.width), h = static_cast<float>(ctx.height);
  for (int i = 0; i < alive_; ++i) {
    const Particle& p = pool_[static_cast<size_t>(i)];
    float life = p.age / p.lifetime;
    float scale = sizeOverLifetime ? sizeOverLifetime(life) : math::Lerp(1.0f, endSize, life);
    float r = p.size * scale * 0.5f * ppu;
    if (r < 0.35f) continue;
    Vec2 s = plane.Apply(p.position + shift);
    // Culls against the view grown by the radius, so a disc that is partly on screen is still
    // drawn.
    if (s.x < -r || s.y < -r || s.x > w + r || s.y > h + r) continue;
    Color c = endColor ? Color::Lerp(p.color, *endColor, life) : p.color;
    if (look == Look::Square) {
      ctx.list.FillRect({s.x - r, s.y - r, 2 * r, 2 * r}, c);
      continue;
    }
    TextCache::Stamp stamp;
    if (r < 32 && ctx.text.DiscStamp(r, stamp)) {
      // One textured quad per particle instead of a tessellated disc: a fraction of the triangles.
      float q = r * stamp.boxScale;
      ctx.list.Image(stamp.texture, {s.x - q, s.y - q, 2 * q, 2 * q}, stamp.uv, c);
      continue;
    }
    // Larger discs get more segments: 8 below a radius of 4 pixels, 16 below 16, otherwise 32.
    const ShapeMesh& disc = discs_[r < 4 ? 0 : r < 16 ? 1 : 2];
    ctx.list.AddMesh(disc, Affine2{r, 0, 0, r, s.x, s.y}, c);
  }
}

}  // namespace engine
