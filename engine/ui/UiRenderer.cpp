/*
 * Turns canvas trees into draw-list commands by a depth-first walk. DrawAll brings layouts up to
 * date and hands the ordered units to Draw, which shares one Stats among them. DrawUnit seeds a
 * Walker with the fade and clips inherited from the unit's ancestors, then starts it at the unit's
 * own transform. Alpha goes down the recursion by value, while clips live on the list's stack, so
 * each push must be popped on the way out.
 */
#include "engine/ui/UiRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
Affine2 ToAffine(const Mat4& m) { return {m.m[0][0], m.m[0][1], m.m[1][0], m.m[1][1], m.m[3][0], m.m[3][1]}; }

struct Walker {
  DrawList& dl;
  const Canvas* unit;
  Rect screen;
  UiRenderer::Stats& stats;
  // Scratch lists shared by all levels of the recursion: a child's Walk clears and refills them,
  // so they must not be read once the loop over the children has begun.
  std::vector<CanvasGroup*> groups;
  std::vector<Graphic*> graphics;

  void Walk(Transform* t, float alpha) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy() || go->IsDestroying()) return;
    // One pass over the components, each tested once against the kinds drawing needs rather than
    // once per kind: these casts were a large part of a menu frame.
    Canvas* canvas = nullptr;
    RectTransform* rt = nullptr;
    RectMask2D* mask = nullptr;
    groups.clear();
    graphics.clear();
    for (const auto& owned : go->components()) {
      Component* c = owned.get();
      if (c->IsDestroying()) continue;
      if (auto* g = dynamic_cast<Graphic*>(c)) {
        graphics.push_back(g);
      } else if (auto* r = rt ? nullptr : dynamic_cast<RectTransform*>(c)) {
        rt = r;
      } else if (auto* cg = dynamic_cast<CanvasGroup*>(c)) {
        groups.push_back(cg);
      } else if (auto* cv = canvas ? nullptr : dynamic_cast<Canvas*>(c)) {
        canvas = cv;
      } else if (auto* m = mask ? nullptr : dynamic_cast<RectMask2D*>(c)) {
        mask = m;
      }
    }
    // A nested sorting root is a unit of its own, so entering it here would draw it twice. The
    // comparison with unit lets the walk enter the canvas it was started for.
    if (canvas && canvas != unit && canvas->isActiveAndEnabled() && canvas->isSortingRoot()) return;
    // Alphas multiply: an inherited 0.5 and a group at 0.5 give 0.25, while a group that ignores
    // its parents restarts from 1 and gives 0.5.
    for (CanvasGroup* g : groups)
      if (g->enabled()) alpha = (g->ignoreParentGroups ? 1.0f : alpha) * g->alpha;
    if (alpha <= 0.001f) return;  // a faded-out subtree draws nothing

    if (rt) rt->ForceUpdate();
    bool clipped = false;
    if (mask && mask->enabled() && rt) {
      dl.PushClipRect(rt->GetWorldRect());
      clipped = true;
    }
    if (rt && !graphics.empty()) {
      Rect bounds = rt->GetWorldRect();
      // The object's own mask is already pushed here, so it takes part in the test. An empty
      // rectangle is never culled.
      bool visible = bounds.Overlaps(dl.hasClip() ? dl.clipRect() : screen) || bounds.empty();
      for (Graphic* g : graphics) {
        if (!g->enabled()) continue;
        if (!visible) {
          ++stats.graphicsCulled;
          continue;
        }
        dl.PushTransform(ToAffine(t->LocalToWorld()));
        if (alpha < 1) dl.PushTint({1, 1, 1, alpha});
        g->Draw(dl);
        if (alpha < 1) dl.PopTint();
        dl.PopTransform();
        ++stats.graphicsDrawn;
      }
    }
    const auto& kids = t->children();
    // The children are walked before the pop, so this object's mask still clips them.
    for (size_t i = 0; i < kids.size(); ++i) Walk(kids[i], alpha);
    if (clipped) dl.PopClipRect();
  }
};
}  // namespace

void UiRenderer::DrawUnit(DrawList& dl, Canvas* unit, Stats& stats) {
  ++stats.canvases;
  Walker w{dl, unit, Rect{0, 0, static_cast<float>(dl.width()), static_cast<float>(dl.height())}, stats, {}, {}};
  float alpha = 1;
  int clips = 0;
  if (!unit->isRootCanvas()) {
    // A nested unit keeps the fades and masks of the tree it sits in.
    if (GameObject* parent = unit->gameObject()->Parent()) {
      alpha = CanvasGroup::AlphaOf(parent);
      // Every enabled mask up to the root is pushed and counted, so that exactly as many are
      // popped after the walk.
      for (GameObject* g = parent; g; g = g->Parent()) {
        auto* mask = g->GetComponent<RectMask2D>();
        auto* rt = g->GetComponent<RectTransform>();
        if (mask && mask->enabled() && rt) {
          dl.PushClipRect(rt->GetWorldRect());
          ++clips;
        }
      }
    }
  }
  w.Walk(unit->transform(), alpha);
  while (clips-- > 0) dl.PopClipRect();
}

UiRenderer::Stats UiRenderer::Draw(DrawList& dl, const std::vector<Canvas*>& units) {
  Stats stats;
  for (Canvas* c : units) DrawUnit(dl, c, stats);
  return stats;
}

UiRenderer::Stats UiRenderer::DrawAll(DrawList& dl) {
  Canvas::ForceUpdateCanvases();
  return Draw(dl, Canvas::InDrawOrder());
}

}  // namespace engine
