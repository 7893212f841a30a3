/*
 * Turns the stored settings into running ones and changes them on a tap. The choices are one
 * string with a character per switch, '1' for on. Init fills an action for each switch; after that
 * Right and Left run the action through Apply and move the knob through Place, and the knob's
 * position is what the next tap reads as the current state. ShowStored uses Place alone, for a
 * panel that must not run the switches again.
 */
#include "menus/SettingEvent.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/Device.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/AudioController.h"
#include "match/CollisionFXController.h"
#include "match/IngameController.h"
#include "profile/PlayerPersistentData.h"
#include "profile/SettingOption.h"

namespace brawlix {

SettingEvent::SettingEvent() {
  popUpScale = 1.1f;
  popDownScale = 0.9f;
}

SettingEvent::~SettingEvent() {
  // The delegate is kept as a member so that the very one added can be taken off.
  if (subscribed_) engine::SceneManager::sceneLoaded() -= onSceneLoaded_;
}

void SettingEvent::Init() {
  settingActions[static_cast<size_t>(SettingOption::Sound)] = [](bool on) {
    if (auto* a = AudioController::Instance()) a->soundOn = on;
  };
  settingActions[static_cast<size_t>(SettingOption::Music)] = [](bool on) {
    if (auto* a = AudioController::Instance()) a->SetMusic(on);
  };
  settingActions[static_cast<size_t>(SettingOption::Vibration)] = [](bool on) {
    engine::Device::SetVibrationEnabled(on);
  };
  settingActions[static_cast<size_t>(SettingOption::JoystickSide)] = [](bool on) {
    const HorizontalDirection side = on ? HorizontalDirection::Right : HorizontalDirection::Left;
    if (auto* ingame = IngameController::Instance()) {
      ingame->JoystickSide(side);
      return;
    }
    // The fight's controller does not exist yet: it takes the side when it is made.
    IngameController::promiseAction() = [side] {
      // Captures the side alone and not the panel, so it still works when the panel is gone.
      if (auto* ingame = IngameController::Instance()) ingame->JoystickSide(side);
    };
  };
  // The actions are in place by now, as this panel's own taps need them; it neither runs them here
  // nor listens for scenes.
  if (!applyStored) {
    ShowStored();
    return;
  }
  // Keeps a second Init from adding the listener again.
  if (!subscribed_) {
    engine::Ref<SettingEvent> self(this);
    onSceneLoaded_ = engine::Delegate<void(engine::Scene*)>([self](engine::Scene*) {
      if (self) self->LoadItems();
    });
    engine::SceneManager::sceneLoaded() += onSceneLoaded_;
    subscribed_ = true;
  }
  LoadItems();
}

void SettingEvent::LoadItems() {
  const std::string stored = PlayerPersistentData::GetSettingOption();
  for (size_t i = 0; i < rectBtnList.size() && i < settingActions.size(); ++i) {
    // A switch past the end of the string counts as off: with "101" stored, switch 3 is off.
    const bool on = i < stored.size() && stored[i] == '1';
    if (on)
      Right(rectBtnList[i].Get(), static_cast<int>(i));
    else
      Left(rectBtnList[i].Get(), static_cast<int>(i));
  }
  if (btnBlood) SetBloodVisualPane(btnBlood.Get(), false);
}

void SettingEvent::ShowStored() {
  const std::string stored = PlayerPersistentData::GetSettingOption();
  for (size_t i = 0; i < rectBtnList.size(); ++i) Place(rectBtnList[i].Get(), i < stored.size() && stored[i] == '1');
  if (btnBlood) SetBloodVisualPane(btnBlood.Get(), false);
}

void SettingEvent::Place(engine::RectTransform* rectBtn, bool on) {
  if (!rectBtn) return;
  if (engine::Transform* parent = rectBtn->transform()->parent(); parent && parent->childCount() > 0)
    parent->GetChild(0)->gameObject()->SetActive(!on);
  // Both anchors go to one point and the offset to zero, so the knob sits at the end of its track
  // whatever the panel's size.
  rectBtn->SetAnchors(on ? anchorRight : anchorLeft, on ? anchorRight : anchorLeft);
  rectBtn->SetAnchoredPosition({0, 0});
}

void SettingEvent::Apply(int index, bool on) {
  if (index < 0 || index >= static_cast<int>(settingActions.size())) return;
  if (auto& action = settingActions[static_cast<size_t>(index)]) action(on);
}

void SettingEvent::Right(engine::RectTransform* rectBtn, int index) {
  Apply(index, true);
  Place(rectBtn, true);
}

void SettingEvent::Left(engine::RectTransform* rectBtn, int index) {
  Apply(index, false);
  Place(rectBtn, false);
}

bool SettingEvent::ClickAction(engine::PointerEventData*, engine::GameObject* clicked) {
  if (!clicked || clicked->tag().empty() || clicked->CompareTag("Untagged")) return true;
  if (clicked->CompareTag("SecondItem")) {
    SetBloodVisualPane(engine::RectTransform::Of(clicked), true);
    return true;
  }
  if (!clicked->CompareTag("FirstItem")) return true;
  auto* knob = engine::RectTransform::Of(clicked);
  // The knob sits two levels below its row, and the row's place among its siblings gives the
  // switch: with indexPrefix 2 the row at 4 is switch 2.
  engine::Transform* row = clicked->transform()->parent() ? clicked->transform()->parent()->parent() : nullptr;
  if (!knob || !row) return true;
  const int i = row->GetSiblingIndex() - indexPrefix;
  // A knob outside the four switches is an authoring slip: nothing to switch.
  if (i < 0 || i >= static_cast<int>(settingActions.size())) {
    engine::Log::Warning("Something wrong! Switch {} is no setting", i);
    return true;
  }
  // The anchor holds the state: x is 1 on the right and 0 on the left by default, so halfway tells
  // them apart.
  const bool wasOn = knob->anchorMax().x > 0.5f;
  if (wasOn)
    Left(knob, i);
  else
    Right(knob, i);
  PlayerPersistentData::SetSettingOption(static_cast<SettingOption>(i), !wasOn);
  if (i == static_cast<int>(SettingOption::Sound)) {
    // The tap's own sound follows the new state: heard when sound came on, silent when it went off.
    if (!wasOn)
      if (auto* a = AudioController::Instance()) a->DefaultSound();
    return false;
  }
  return true;
}

void SettingEvent::SetBloodVisualPane(engine::RectTransform* btnTransform, bool isNext) {
  int index = PlayerPersistentData::Blood();
  engine::Color color{};
  if (auto* fx = CollisionFXController::Instance()) {
    color = fx->SetBloodColor(index, isNext);
  } else if (!bloodColors.empty()) {
    // Steps on and wraps: of 4 colours, 3 is followed by 0. A stored index outside the list also
    // falls back to 0.
    if (isNext) ++index;
    if (index < 0 || index >= static_cast<int>(bloodColors.size())) index = 0;
    color = bloodColors[static_cast<size_t>(index)];
  } else {
    engine::Log::Warning("Something wrong! No blood colours");
    return;
  }
  // Saved on a tap only; showing the pane leaves the stored choice alone.
  if (isNext) PlayerPersistentData::SetBlood(index);
  if (!btnTransform) return;
  engine::Transform* parent = btnTransform->transform()->parent();
  engine::Image* tint = parent ? parent->gameObject()->GetComponent<engine::Image>() : nullptr;
  engine::GameObject* offMark =
      btnTransform->transform()->childCount() > 0 ? btnTransform->transform()->GetChild(0)->gameObject() : nullptr;
  // Zero alpha stands for no blood colour: the pane takes the panel's colour and the off mark
  // appears.
  if (color.a != 0) {
    if (tint) tint->SetColor(color);
    if (offMark) offMark->SetActive(false);
  } else {
    if (tint) tint->SetColor(panelColor);
    if (offMark) offMark->SetActive(true);
  }
}

}  // namespace brawlix
