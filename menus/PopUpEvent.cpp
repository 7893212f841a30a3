/*
 * Runs the opening and closing of pop-ups as tweens on the screen's own rect. PopUpOn dims the
 * background and scales the screen in, then brings in its wiped and popped parts; PopUpOff
 * reverses the scale and reports the close at the end, while InstantExit does so at once. Opening
 * and closing both kill the rect's running tween first, so the latest call wins.
 */
#include "menus/PopUpEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTween.h"
#include "menus/UIScreen.h"
#include "menus/UIScreenManager.h"

namespace brawlix {
namespace {

engine::RectTransform* RectOf(UIScreen* s) { return engine::RectTransform::Of(s->gameObject()); }

}  // namespace

void PopUpEvent::OnOpenClick(MenuScreenName name) {
  if (auto* m = UIScreenManager::Instance()) PopUpOn(m->GetScreen(name));
}

void PopUpEvent::PopUpOn(UIScreen* screen) {
  if (!screen) return;
  engine::RectTransform* rt = RectOf(screen);
  // A close still shrinking the pop-up must not finish after it was opened again.
  engine::Tweens::Kill(rt);
  screen->OnOpened();
  if (engine::Image* mask = screen->BgMask()) {
    engine::Tweens::Kill(mask);
    mask->SetColor(engine::Color(0, 0, 0, fadeValue));
    engine::Transform* mt = mask->transform();
    engine::Transform* parent = screen->transform()->parent();
    mt->SetParent(parent, true);
    mt->SetLocalScale({1, 1, 1});
    // A mask coming from another parent takes the pop-up's index and moves the pop-up one place
    // on, so the dimming is drawn behind it.
    mt->SetSiblingIndex(screen->transform()->GetSiblingIndex());
  }
  engine::Ref<UIScreen> ref(screen);
  float wipe = wipeDuration, pop = popDuration;
  engine::UiTween::Scale(rt, {1, 1, 1}, popUpDuration)
      .SetEase(engine::Ease::OutBack)
      .SetUpdate(true)
      .OnComplete([ref, wipe, pop] {
        if (!ref) return;
        for (auto& w : ref->wipedList)
          if (w) engine::UiTween::AnchorPos(w.Get(), {0, 0}, wipe).SetEase(engine::Ease::OutBack).SetUpdate(true);
        // Parts pop one after another once the wipe time has passed. With a popStepTime of 0.1 and
        // a wipe of 0.25, they start after 0.25, 0.35 and 0.45 seconds; an empty entry still takes
        // up its step.
        for (size_t i = 0; i < ref->poppedList.size(); ++i)
          if (auto* p = ref->poppedList[i].Get())
            engine::UiTween::Scale(p, {1, 1, 1}, pop)
                .SetEase(engine::Ease::OutBack)
                .SetDelay(ref->popStepTime * static_cast<float>(i) + wipe)
                .SetUpdate(true);
      });
}

void PopUpEvent::PopUpOff(UIScreen* screen) {
  if (!screen) return;
  if (engine::Image* mask = screen->BgMask()) engine::UiTween::Fade(mask, 0, fadeDuration).SetUpdate(true);
  // Popped parts go back to zero scale so that the next opening can grow them again.
  for (auto& p : screen->poppedList)
    if (p) p->SetLocalScale({0, 0, 0});
  engine::Ref<UIScreen> ref(screen);
  engine::RectTransform* rt = RectOf(screen);
  engine::Tweens::Kill(rt);
  // OnClosed and MaskBack wait for the shrink to end, and reopening in the meantime kills this
  // tween and both calls with it.
  engine::UiTween::Scale(rt, {0, 0, 0}, popUpDuration).SetEase(engine::Ease::InBack).SetUpdate(true).OnComplete([ref] {
    if (!ref) return;
    ref->OnClosed();
    ref->MaskBack();
  });
}

void PopUpEvent::InstantExit(UIScreen* screen) {
  if (!screen) return;
  if (engine::Image* mask = screen->BgMask()) engine::UiTween::Fade(mask, 0, fadeDuration).SetUpdate(true);
  screen->MaskBack();
  engine::RectTransform* rt = RectOf(screen);
  // A scale tween left running would overwrite the zero scale set next.
  engine::Tweens::Kill(rt);
  rt->SetLocalScale({0, 0, 0});
  screen->OnClosed();
}

}  // namespace brawlix
