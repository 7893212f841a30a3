/*
 * Plays an AnimationState and draws it at the object's transform. Tick advances the state with the
 * chosen clock times timeScale, and Draw wraps its output in a transform and a tint.
 */
#include "engine/render/SkeletonAnimation.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"

namespace engine {

SkeletonAnimation::SkeletonAnimation() { SetWantsTick(true); }

void SkeletonAnimation::SetAnimationName(const std::string& name) {
  if (name == AnimationName()) return;
  if (name.empty())
    state_.ClearTrack(0);
  else
    state_.SetAnimation(0, name, loop);
}

void SkeletonAnimation::Tick(float dt, float unscaledDt) {
  state_.Update((useUnscaledTime ? unscaledDt : dt) * timeScale);
}

void SkeletonAnimation::Draw(DrawContext& ctx) {
  if (color.a <= 0) return;
  Affine2 toScreen;
  // Returning before the pushes keeps the transform and tint stacks balanced.
  if (!ctx.camera->LocalToScreen(transform()->LocalToWorld(), toScreen)) return;
  // A negative x scale mirrors the drawing about its own origin.
  ctx.list.PushTransform(toScreen * Affine2::Scale({flipX ? -scale : scale, scale}));
  ctx.list.PushTint(color);
  state_.Draw(ctx.list);
  ctx.list.PopTint();
  ctx.list.PopTransform();
}

}  // namespace engine
