/*
 * Runs the prize wheel: it shows the prizes, draws a slot, turns the wheel to it and switches the
 * buttons and notices around that. The slot is drawn before anything moves, so the turning only
 * displays a result already decided. SpinStart hands the slot to Spinning, which fixes the whole
 * path; Update follows it frame by frame and calls Stop at the end, and ClickNext then brings new
 * prizes. The isSpinning flag keeps a second spin or a change by ClickNext out while the wheel
 * turns.
 */
#include "menus/Spin.h"

#include <fmt/format.h>

#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/AudioController.h"
#include "menus/AnimatedButton.h"
#include "menus/HiddenStuffs.h"
#include "menus/MenuRefs.h"
#include "menus/WheelArrow.h"
#include "menus/WheelItem.h"
#include "profile/DailyTimers.h"
#include "profile/PlayerPersistentData.h"
#include "services/AdPacing.h"
#include "services/PublisherBridge.h"

namespace brawlix {

namespace {

constexpr float kSlice = 360.0f / WheelPrizes::kSlots;
// Below this speed (degrees a second) the wheel has come to rest on its target.
constexpr float kRestSpeed = 2.0f;

// Brings an angle into one turn. fmod keeps the sign, so -30 stays -30 and needs the added 360 to
// become 330.
float Wrap(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  return a < 0 ? a + 360.0f : a;
}

}  // namespace

void Spin::Awake() {
  // Must be set before LoadLastSpinInfo, which does nothing until then.
  awake_ = true;
  prizes = WheelPrizes();
  LoadLastSpinInfo();
  if (PlayerPersistentData* profile = PlayerPersistentData::Service())
    profile->itemOwnedOutsideWheel += engine::Delegate<void()>(this, &Spin::OnItemOwnedOutsideWheel);
  for (auto& h : highlighting)
    if (h) h->SetActive(false);
  if (finishSpine) finishSpine->SetActive(false);
  if (btnShower) {
    btnShower->SingleShow(static_cast<int>(HiddenIndex::SpinButtons), false);
    btnShower->ExtraShow(static_cast<int>(HiddenIndex::HomeButton));
  }
}

void Spin::OnDestroy() {
  // The profile is looked up only while the runtime exists, since this can run during shutdown.
  // The delegate must match the one added in Awake, or the profile would go on calling a destroyed
  // wheel.
  if (PlayerPersistentData* profile = engine::Runtime::Exists() ? PlayerPersistentData::Instance() : nullptr)
    profile->itemOwnedOutsideWheel -= engine::Delegate<void()>(this, &Spin::OnItemOwnedOutsideWheel);
}

void Spin::OnItemOwnedOutsideWheel() { LoadLastSpinInfo(); }

void Spin::LoadLastSpinInfo() {
  if (!awake_) return;
  prizes.Restore(engine::Random::Shared());
  ShowSlots();
}

void Spin::Next() {
  prizes.Next(engine::Random::Shared());
  ShowSlots();
}

void Spin::ShowSlots() {
  for (int i = 0; i < WheelPrizes::kSlots; ++i)
    if (WheelItem* item = wheelItems[static_cast<size_t>(i)].Get()) item->Show(prizes.slots[static_cast<size_t>(i)]);
}

void Spin::SpinStart(bool isWatchAds) {
  if (isSpinning) return;
  if (!isWatchAds) {
    const int slot = prizes.DrawFree(engine::Random::Shared());
    // A negative slot means no free spin was drawn, and the wheel stays still.
    if (slot >= 0) Spinning(slot);
    return;
  }
  if (PlayerPersistentData::DailySpinTime() <= 0) return;
  auto* ads = AdPacing::Instance();
  if (!ads) return;
  engine::Ref<Spin> self(this);
  // Shared by all copies of the callback, so a second answer for the same ad draws nothing more.
  auto answered = std::make_shared<bool>(false);
  // The wheel as it was when the ad started: a late answer after the screen is gone still pays
  // what the player saw.
  WheelPrizes shown = prizes;
  ads->ShowRewardedAd([self, answered, shown] {
    if (*answered) return;
    *answered = true;
    PublisherBridge::LogEvent("watch_get_free_spin");
    // The live wheel comes first because its prizes may have changed while the ad ran; the copy
    // serves only when the screen is gone.
    const WheelPrizes& wheel = self ? self->prizes : shown;
    const int slot = wheel.DrawForAd(engine::Random::Shared());
    if (!self) return;
    self->SetSpinLeftText(PlayerPersistentData::DailySpinTime());
    // Paid either way; a wheel already turning (a free spin started meanwhile) is not restarted.
    if (slot >= 0 && !self->isSpinning) self->Spinning(slot);
  });
}

float Spin::Rotation() const { return body ? Wrap(body->rotation()) : 0; }

// A tiny negative angle can round up to exactly 360 in Wrap, which would give the slot kSlots; the
// remainder turns that into slot 0.
int Spin::SlotAt(float rotation) { return static_cast<int>(std::floor(Wrap(rotation) / kSlice)) % WheelPrizes::kSlots; }

void Spin::Spinning(int slot) {
  if (finishSpine) finishSpine->SetActive(false);
  if (btnShower) btnShower->SingleShow(static_cast<int>(HiddenIndex::Nothing), false);
  for (auto& h : highlighting)
    if (h) h->SetActive(false);
  // Kept counting from 1; Stop subtracts the 1 again to find the highlight.
  targetedNumber = slot + 1;
  isSpinning = true;
  engine::Rng& rng = engine::Random::Shared();
  const float a = Rotation();
  const int turns = rng.Range(4, 10);
  // Inside the slot, clear of its edges, so the pointer never rests on a peg.
  const int offset = rng.Range(2, static_cast<int>(kSlice) - 1);
  // First the way back to zero, then the slot's start, the full turns and the offset. With 8
  // pieces, a wheel at 90, slot 2, 5 turns and offset 10 this is 270 + 90 + 1800 + 10 = 2170; the
  // wheel ends at 2260, which wraps to 100, inside slot 2 (90 to 135). pieCount has to equal
  // kSlots, or this target and SlotAt would disagree.
  totalAngle_ = (a > 0 ? 360.0f : 0.0f) - a + static_cast<float>(slot) / pieCount * 360.0f + turns * 360.0f + offset;
  startAngle_ = a;
  elapsed_ = 0;
  lastPeg_ = static_cast<long long>(std::floor(a / kSlice));
  // A speed fading as exp(-drag * t) covers speed / drag in all, so this start speed makes the
  // path exactly totalAngle_ long. A total of 2000 with a drag of 0.5 starts at 1000 degrees a
  // second.
  velo = totalAngle_ * angularDrag;
  FreeSpinVisualize(false);
}

void Spin::Update() {
  if (!isSpinning || !body) return;
  // Unscaled time keeps the wheel turning when the game's time scale is zero. The angle is
  // computed from the total time passed, so the frame rate does not change where it ends.
  elapsed_ += engine::Time::unscaledDeltaTime();
  // A body slowed by its drag: it covers totalAngle_ in all, fast at first.
  const double fade = std::exp(-angularDrag * elapsed_);
  const double speed = velo * fade;
  float angle = startAngle_ + static_cast<float>(totalAngle_ * (1 - fade));
  const bool rest = speed <= kRestSpeed;
  // The fading curve never quite arrives, so the last bit is jumped: at most kRestSpeed /
  // angularDrag degrees, which is 4 with a drag of 0.5.
  if (rest) angle = startAngle_ + totalAngle_;
  // Counted on the unwrapped angle, so the number keeps growing past 360 and no peg is lost at the
  // turn. The loop below reports each peg even when one slow frame passes several.
  const long long peg = static_cast<long long>(std::floor(angle / kSlice));
  if (WheelArrow* pointer = arrow.Get())
    for (; lastPeg_ < peg; ++lastPeg_) pointer->PegPassed();
  lastPeg_ = peg;
  body->SetRotation(Wrap(angle));
  // Comes after the final rotation is set, so the wheel already stands on its slot when the
  // highlight appears.
  if (rest) Stop();
}

void Spin::Stop() {
  isSpinning = false;
  velo = 0;
  if (finishSpine) finishSpine->SetActive(true);
  if (btnShower) {
    btnShower->SingleShow(static_cast<int>(HiddenIndex::NextButton), false);
    btnShower->ExtraShow(static_cast<int>(HiddenIndex::HomeButton));
  }
  const int slot = targetedNumber - 1;
  if (slot >= 0 && slot < WheelPrizes::kSlots)
    if (auto& h = highlighting[static_cast<size_t>(slot)]) h->SetActive(true);
  FreeSpinVisualize(false);
  if (auto* audio = AudioController::Instance()) audio->AdsReward();
}

void Spin::ClickNext() {
  if (isSpinning) return;
  if (btnShower) {
    btnShower->SingleShow(static_cast<int>(HiddenIndex::SpinButtons), false);
    btnShower->ExtraShow(static_cast<int>(HiddenIndex::HomeButton));
  }
  for (auto& h : highlighting)
    if (h) h->SetActive(false);
  if (finishSpine) finishSpine->SetActive(false);
  Next();
}

// The notice is switched by the first route available: this wheel's own object, the loaded menu's,
// or a promise left for the next menu. The timer and the mask show exactly when the free spin
// button is off.
void Spin::FreeSpinVisualize(bool isOn) {
  if (spinNotice) {
    spinNotice->SetActive(isOn);
  } else if (MenuRefs* refs = MenuRefs::Instance(); refs && refs->spinNotice) {
    refs->spinNotice->SetActive(isOn);
  } else if (!Singleton<MenuRefs>::promiseAction()) {
    // For the next menu; never in place of scene flow's arrival work waiting in the same slot
    // (that menu's start works the badge out again anyway).
    Singleton<MenuRefs>::promiseAction() = [isOn] {
      if (MenuRefs* r = MenuRefs::Instance(); r && r->spinNotice) r->spinNotice->SetActive(isOn);
    };
  }
  if (timeArea) timeArea->SetActive(!isOn);
  if (mask) mask->gameObject()->SetActive(!isOn);
  if (freeSpinBtn) freeSpinBtn->SetEnabled(isOn);
}

void Spin::ShowCountdown(int secondsLeft) {
  auto two = [](int v) { return fmt::format("{:02}", v); };
  // 3725 seconds show as 01, 02 and 05. Hours are not wrapped at 24.
  if (hourTxt) hourTxt->SetText(two(secondsLeft / 3600));
  if (minTxt) minTxt->SetText(two(secondsLeft % 3600 / 60));
  if (secTxt) secTxt->SetText(two(secondsLeft % 60));
}

void Spin::SetSpinLeftText(int amountLeft) {
  // Zero and below share the reset text; otherwise 1 gives "1 time for today" and 3 gives "3 times
  // for today".
  if (amountLeft <= 0) {
    if (spinLeftText) spinLeftText->SetText("Reset " + std::to_string(maxAdsSpinADay) + " times on next day");
    if (adsSpinBtn) adsSpinBtn->Blur(false);
    return;
  }
  if (spinLeftText)
    spinLeftText->SetText(std::to_string(amountLeft) + " time" + (amountLeft == 1 ? "" : "s") + " for today");
  if (adsSpinBtn) adsSpinBtn->Blur(true);
}

}  // namespace brawlix
