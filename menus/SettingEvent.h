#pragma once
// The settings panel: switches for sound, music, vibration and the joystick's side, and the
// blood-colour button. The stored choices are applied when the panel is made and again on every
// scene it is carried into (each scene brings its own audio and in-game services).
#include <array>
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "menus/EventHolder.h"

namespace engine {
class RectTransform;
class Scene;
}  // namespace engine

namespace brawlix {

class SettingEvent : public EventHolder {
 public:
  // The sliding knob of each switch, in SettingOption order.
  std::vector<engine::Ref<engine::RectTransform>> rectBtnList;
  // Sibling index of the first switch row in its container.
  int32_t indexPrefix = 0;
  std::array<std::function<void(bool)>, 4> settingActions;
  engine::Vec2 anchorLeft{0, 0.5f};
  engine::Vec2 anchorRight{1, 0.5f};
  engine::Color panelColor = engine::Color::Hex(0x2f3a5c);
  engine::Ref<engine::RectTransform> btnBlood;
  // Used where no hit effects exist (the menu): the same list the fight's effects hold.
  std::vector<engine::Color> bloodColors;

  SettingEvent();
  ~SettingEvent() override;

  // False for a second panel in a scene that already has the carried one (the pause): it only
  // shows what is stored and applies its own taps, so the switches are not run twice.
  bool applyStored = true;

  // Fills the actions and applies what is stored (the builder calls it once the panel is made).
  void Init();
  void LoadItems();
  // Moves the knobs and the blood button to what is stored, running no switch.
  void ShowStored();
  void Right(engine::RectTransform* rectBtn, int index);
  void Left(engine::RectTransform* rectBtn, int index);
  bool ClickAction(engine::PointerEventData* e, engine::GameObject* clicked) override;
  void SetBloodVisualPane(engine::RectTransform* btnTransform, bool isNext);

 private:
  void Apply(int index, bool on);
  void Place(engine::RectTransform* rectBtn, bool on);
  engine::Delegate<void(engine::Scene*)> onSceneLoaded_;
  bool subscribed_ = false;
};

}  // namespace brawlix
