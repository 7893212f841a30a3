#pragma once
// The lucky wheel screen: eight prize slots on a wheel that turns and slows down to stop on the
// slot drawn before it started, clicking at every peg. One free spin every eight hours and a
// daily allowance of spins for rewarded ads. The prize is drawn and credited in one commit when
// the spin starts; the wheel then only shows it.
#include <array>

#include "engine/core/Object.h"
#include "foundation/Hiderton.h"
#include "profile/WheelPrizes.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace brawlix {

class AnimatedButton;
class HiddenStuffs;
class WheelArrow;
class WheelItem;

class Spin : public Hiderton<Spin> {
 public:
  enum class HiddenIndex { SpinButtons = 0, NextButton = 1, HomeButton = 2, Nothing = 3 };

  int pieCount = WheelPrizes::kSlots;
  bool isSpinning = false;
  // Angular speed given to the wheel at the start, degrees a second.
  float velo = 0;
  // The turning disc and how fast it slows down (per second of real time).
  engine::Ref<engine::RectTransform> body;
  float angularDrag = 0.8f;
  engine::Ref<engine::GameObject> finishSpine;
  engine::Ref<HiddenStuffs> btnShower;
  WheelPrizes prizes;
  std::array<engine::Ref<WheelItem>, WheelPrizes::kSlots> wheelItems;
  // Highlights of the slices, one per slot.
  std::array<engine::Ref<engine::GameObject>, WheelPrizes::kSlots> highlighting;
  engine::Ref<WheelArrow> arrow;
  // Won slot, 1-based; 0 before the first spin.
  int targetedNumber = 0;
  engine::Ref<engine::Image> mask;
  engine::Ref<AnimatedButton> freeSpinBtn;
  engine::Ref<AnimatedButton> adsSpinBtn;
  engine::Ref<engine::GameObject> timeArea;
  engine::Ref<engine::Text> hourTxt, minTxt, secTxt;
  engine::Ref<engine::Text> spinLeftText;
  // The main menu's badge of a free spin.
  engine::Ref<engine::GameObject> spinNotice;
  int maxAdsSpinADay = 5;

  void LoadLastSpinInfo();
  void Next();
  void SpinStart(bool isWatchAds);
  void ClickNext();
  void FreeSpinVisualize(bool isOn);
  void SetSpinLeftText(int amountLeft);
  void ShowCountdown(int secondsLeft);
  // The wheel's rotation in degrees, 0 up to 360.
  float Rotation() const;
  // The slot under the pointer for a rotation.
  static int SlotAt(float rotation);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Starts the wheel towards slot (already paid).
  void Spinning(int slot);
  void Stop();
  void ShowSlots();
  void OnItemOwnedOutsideWheel();
  bool awake_ = false;
  float startAngle_ = 0, totalAngle_ = 0;
  double elapsed_ = 0;
  long long lastPeg_ = 0;
};

}  // namespace brawlix
