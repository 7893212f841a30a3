/*
 * Each shortcut builds one tween from a getter, a setter, an end value and a duration, then links
 * it to the component's life token. The lambdas hold raw pointers, so that link is what keeps a
 * running tween from touching a destroyed component. The component must not be null, since its
 * token is read straight away.
 */
#include "engine/ui/UiTween.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

TweenHandle UiTween::AnchorPos(RectTransform* rt, Vec2 to, float duration) {
  return Tweens::To(rt, [rt] { return rt->anchoredPosition(); }, [rt](Vec2 v) { rt->SetAnchoredPosition(v); }, to, duration)
      .SetLink(rt->LifeToken());
}

// The setter reads y afresh at each step, so an X tween and a Y tween can run on one rectangle
// together. A captured y would undo the other tween's progress.
TweenHandle UiTween::AnchorPosX(RectTransform* rt, float to, float duration) {
  return Tweens::To(
             rt, [rt] { return rt->anchoredPosition().x; },
             [rt](float x) { rt->SetAnchoredPosition({x, rt->anchoredPosition().y}); }, to, duration)
      .SetLink(rt->LifeToken());
}

TweenHandle UiTween::AnchorPosY(RectTransform* rt, float to, float duration) {
  return Tweens::To(
             rt, [rt] { return rt->anchoredPosition().y; },
             [rt](float y) { rt->SetAnchoredPosition({rt->anchoredPosition().x, y}); }, to, duration)
      .SetLink(rt->LifeToken());
}

TweenHandle UiTween::SizeDelta(RectTransform* rt, Vec2 to, float duration) {
  return Tweens::To(rt, [rt] { return rt->sizeDelta(); }, [rt](Vec2 v) { rt->SetSizeDelta(v); }, to, duration)
      .SetLink(rt->LifeToken());
}

TweenHandle UiTween::Scale(RectTransform* rt, Vec3 to, float duration) {
  return Tweens::To(rt, [rt] { return rt->localScale(); }, [rt](Vec3 v) { rt->SetLocalScale(v); }, to, duration)
      .SetLink(rt->LifeToken());
}

// The type is written engine::Color because inside this class plain Color names the method.
TweenHandle UiTween::Color(Graphic* g, engine::Color to, float duration) {
  return Tweens::To(g, [g] { return g->color(); }, [g](engine::Color c) { g->SetColor(c); }, to, duration)
      .SetLink(g->LifeToken());
}

TweenHandle UiTween::Fade(Graphic* g, float alpha, float duration) {
  return Tweens::To(g, [g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, alpha, duration)
      .SetLink(g->LifeToken());
}

// Writes the group's alpha, which UiRenderer multiplies into everything below it; the Graphic
// overload changes a single graphic.
TweenHandle UiTween::Fade(CanvasGroup* g, float alpha, float duration) {
  return Tweens::To(g, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, alpha, duration).SetLink(g->LifeToken());
}

TweenHandle UiTween::FillAmount(Image* image, float to, float duration) {
  return Tweens::To(image, [image] { return image->fillAmount(); }, [image](float a) { image->SetFillAmount(a); }, to, duration)
      .SetLink(image->LifeToken());
}

}  // namespace engine
