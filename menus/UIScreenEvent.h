#pragma once
// Opens and closes full screens on the stack: slides the main screen's edge areas out and back,
// scales its middle buttons, wipes and pops each screen's items, keeps the currency pane and the
// banner in step with the screen on top, and rebuilds the menu's fighter when its skin or weapon
// changed. Every animation runs in unscaled time, so pause and slow motion do not hold it.
#include <vector>

#include "engine/core/Easing.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "foundation/Singleton.h"
#include "menus/IngameScreenName.h"
#include "menus/MenuScreenName.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace brawlix {

class UIScreen;

class UIScreenEvent : public Singleton<UIScreenEvent> {
 public:
  engine::Ref<UIScreen> menuScreen;
  engine::Ref<engine::RectTransform> rightArea, leftArea, belowArea, topArea;
  std::vector<engine::Ref<engine::RectTransform>> middleButtons;
  // Authored: wiped items in / out, areas in / out, popped items in.
  engine::Ease outBack = engine::Ease::OutBack;
  engine::Ease inBack = engine::Ease::InBack;
  engine::Ease easeOn = engine::Ease::OutCubic;
  engine::Ease easeOff = engine::Ease::InCubic;
  engine::Ease popOnCurve = engine::Ease::OutBack;
  float menuWaitTime = 0.2f;
  float duration = 0.35f;
  float outPos = 700;
  float wipeDuration = 0.3f;
  float popDuration = 0.25f;
  engine::Ref<engine::Canvas> canvas;
  int curSkinId = -1;
  int curWeaponId = 0;
  float menuOffDurScale = 0.8f;

  UIScreen* MenuScreen() const { return menuScreen.Get(); }
  void SetMenuScreen(UIScreen* s);
  engine::RectTransform* RightArea() const { return rightArea.Get(); }
  engine::RectTransform* BelowArea() const { return belowArea.Get(); }
  engine::RectTransform* TopArea() const { return topArea.Get(); }

  void OnOpenClick(MenuScreenName name);
  void OnOpenClick(UIScreen* screen);
  void ScreenOn(UIScreen* screen);
  // Closes the screen on top; a screen that is not on top (already closing) is left alone.
  // Returns whether it closed.
  bool SceneOff(UIScreen* screen);
  // Brings the main screen back (returns at once; waits for a closing screen's wipe first).
  void MenuOn(UIScreen* closing);
  void MenuOff();
  void MoveUIItemsOn();
  void OnExitClick(MenuScreenName name);
  void OnExitClick(IngameScreenName name);
  void OnExitClick(UIScreen* screen);
  void OnExitClickCarefully(UIScreen* screen);
  // Arms the fighter shown in the main menu (0 leaves its hands empty).
  void CreateWeapon(int weaponId);

 protected:
  void Start() override;

 private:
  engine::Routine MenuOnRoutine(bool waitForWipe);
  void SlideArea(engine::RectTransform* area, engine::Vec2 to, float seconds, engine::Ease ease);
};

}  // namespace brawlix
