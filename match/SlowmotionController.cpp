#include "match/SlowmotionController.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "fighters/BodyPart.h"
#include "fighters/Player.h"
#include "fighters/Weapon.h"
#include "match/SlowmotionDetector.h"

namespace brawlix {
namespace {

uint32_t BitOf(int index) { return index >= 0 && index < 32 ? 1u << index : 0u; }

bool PlayerAlive() {
  Player* p = Player::instance.Get();
  return p && !p->isDead;
}

}  // namespace

void SlowmotionController::ApplyTimeScale(float scale) {
  engine::Time::SetTimeScale(scale);
  engine::Time::SetFixedDeltaTime(scale * BASE_FIXED_STEP);
}

const SlowmotionConfig& SlowmotionController::Config() const {
  static const SlowmotionConfig fallback;
  return config ? *config : fallback;
}

void SlowmotionController::Awake() {
  // The recovery runs only after a slow motion ends.
  SetEnabled(false);
  // Zones that woke before this controller existed.
  for (SlowmotionDetector* d : engine::FindObjectsOfType<SlowmotionDetector>())
    if (d->partIndex >= 0 && d->partIndex < WEAPON_SLOT && !detectors[static_cast<size_t>(d->partIndex)])
      RegisterDetector(d);
}

void SlowmotionController::RegisterDetector(SlowmotionDetector* detector) {
  if (!detector || detector->partIndex < 0 || detector->partIndex >= DETECTOR_COUNT) {
    engine::Log::Warning("Something wrong! A slow-motion detector without a slot");
    return;
  }
  detectors[static_cast<size_t>(detector->partIndex)] = detector;
}

void SlowmotionController::SetBitmap(uint32_t v) {
  bitmap_ = v;
  if (v != 0 && !isSlowing && PlayerAlive()) {
    playerSpeed = Player::instance->GetSpeed();
    isSlowing = true;
    ApplyTimeScale(Config().slowMaxScale);
  } else if (v == 0 && isSlowing) {
    isSlowing = false;
    SetEnabled(true);
  }
}

void SlowmotionController::LateUpdate() {
  bool stop = isSlowing;  // slow motion began again: this is the last pass
  float s = engine::Time::timeScale();
  if (s < MAX_TIMESCALE) {
    const SlowmotionConfig& c = Config();
    float step = s * BASE_FIXED_STEP;
    // A still player gives an infinite step: the next frame is at full speed.
    float next = s + std::pow(step, c.deltaMultipleScale) / std::sqrt(playerSpeed) * c.recoveryGain;
    // 0 / 0 (paused while recovering, player still): the pause keeps its hold.
    if (std::isnan(next)) next = s;
    // The physics step follows at once, so it never lags the scale by a frame.
    ApplyTimeScale(std::min(next, MAX_TIMESCALE));
  } else {
    ApplyTimeScale(MAX_TIMESCALE);
    stop = true;
  }
  if (stop) SetEnabled(false);
}

void SlowmotionController::TimeFreeze(float scale) { ApplyTimeScale(scale); }

void SlowmotionController::StopTime() {
  recordedTimeScale = engine::Time::timeScale();
  ApplyTimeScale(0);
}

void SlowmotionController::UnstopTime() { ApplyTimeScale(MAX_TIMESCALE); }

void SlowmotionController::DisableAllDetector() {
  for (auto& d : detectors)
    if (d) d->gameObject()->SetActive(false);
  ApplyTimeScale(MAX_TIMESCALE);
}

SlowmotionController::Approach& SlowmotionController::SetOf(AttachedObject* object) {
  std::erase_if(approachingSet_, [](const Approach& a) { return !a.object; });
  for (Approach& a : approachingSet_)
    if (a.object.Get() == object) return a;
  return approachingSet_.emplace_back(Approach{object, 0});
}

void SlowmotionController::EmptySet(const AttachedObject* object) {
  std::erase_if(approachingSet_, [object](const Approach& a) { return !a.object || a.object.Get() == object; });
}

uint32_t SlowmotionController::ApproachingSetOf(const AttachedObject* object) const {
  for (const Approach& a : approachingSet_)
    if (a.object && a.object.Get() == object) return a.indexes;
  return 0;
}

void SlowmotionController::ClearBit(int index) {
  if (bitmap_ & BitOf(index)) SetBitmap(bitmap_ & ~BitOf(index));
}

void SlowmotionController::OnEnemyApproach(AttachedObject* approachingPart, int partIndex) {
  if (!approachingPart || !BitOf(partIndex)) return;
  SetOf(approachingPart).indexes |= BitOf(partIndex);
  if (!(bitmap_ & BitOf(partIndex))) SetBitmap(bitmap_ | BitOf(partIndex));
}

void SlowmotionController::OnEnemyLeave(AttachedObject* leavingPart, int partIndex, int approachingNumber) {
  // The object's whole set goes, not only this detector: it is counted afresh when it comes back.
  EmptySet(leavingPart);
  // -1 means the count was already 0 (the death walk took it): the bit is someone else's now.
  if (approachingNumber == 0) ClearBit(partIndex);
}

void SlowmotionController::SetWeaponDetector(Hand hand, Weapon* weapon) {
  SlowmotionDetector* d = weapon ? weapon->slowmotionDetector.Get() : nullptr;
  if (!d) {
    engine::Log::Warning("Something wrong! {} has no slow-motion detector", weapon ? weapon->name() : "A weapon");
    return;
  }
  int index = WEAPON_SLOT + static_cast<int>(hand);
  detectors[static_cast<size_t>(index)] = d;
  d->partIndex = index;
  d->bit = BitOf(index);
  d->SetApproachingNumber(0);
  // A bit left by the previous weapon of this hand (its zone went inactive without an exit).
  ClearBit(index);
  SetOf(weapon).indexes |= BitOf(index);
}

void SlowmotionController::RemoveWeaponDetector(Hand hand, Weapon* weapon) {
  int index = WEAPON_SLOT + static_cast<int>(hand);
  detectors[static_cast<size_t>(index)] = nullptr;
  EmptySet(weapon);
  if (bitmap_ & BitOf(index)) {
    engine::Log::Info("Kekw");
    ClearBit(index);
  }
  if (Player* p = Player::instance.Get())
    if (BodyPart* h = p->GetHand(hand)) EmptySet(h);
}

void SlowmotionController::OnEnemyDie(const std::vector<engine::Ref<BodyPart>>& bodyParts) {
  // A slot can be empty by now (the player's weapon was knocked out): its bit is stale, so it is
  // cleared and the walk goes on, or the other limbs would hold the slow motion for ever.
  bool missing = false;
  for (const auto& ref : bodyParts) {
    BodyPart* part = ref.Get();
    if (!part) continue;
    uint32_t set = ApproachingSetOf(part);
    for (int i = 0; i < 32; ++i) {
      if (!(set & BitOf(i))) continue;
      SlowmotionDetector* d = i < DETECTOR_COUNT ? detectors[static_cast<size_t>(i)].Get() : nullptr;
      if (!d) {
        missing = true;
        ClearBit(i);
        continue;
      }
      int before = d->ApproachingNumber();
      d->SetApproachingNumber(before - 1);
      if (before == 1) ClearBit(i);
    }
    EmptySet(part);
  }
  if (missing) engine::Log::Warning("Enemy Detector Dies");
}

void SlowmotionController::ManualRefresh() {
  if (bitmap_ == 0 && isSlowing) {
    isSlowing = false;
    SetEnabled(true);
  }
}

}  // namespace brawlix
