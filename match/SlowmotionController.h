#pragma once
// The one writer of the game's time scale: the pause, the calm between waves, and slow motion while
// an enemy limb, weapon or trap is inside one of the player's detector zones. The physics step
// always follows it: 0.006 s times the time scale.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "fighters/BodyPartName.h"
#include "foundation/Singleton.h"
#include "match/SlowmotionConfig.h"

namespace brawlix {

class AttachedObject;
class BodyPart;
class SlowmotionDetector;
class Weapon;

class SlowmotionController : public Singleton<SlowmotionController> {
 public:
  static constexpr float MAX_TIMESCALE = 1;
  static constexpr float BASE_FIXED_STEP = 0.006f;
  // Detector slots: 0..9 the limb zones in BodyPartName order, then the left and right weapon.
  static constexpr int WEAPON_SLOT = 10;
  static constexpr int DETECTOR_COUNT = 12;

  std::shared_ptr<SlowmotionConfig> config;
  bool isSlowing = false;
  std::array<engine::Ref<SlowmotionDetector>, DETECTOR_COUNT> detectors;
  // Speed of the player's head when the current slow motion began.
  float playerSpeed = 0;
  float recordedTimeScale = 1;

  bool IsSlowing() const { return isSlowing; }
  void SetIsSlowing(bool v) { isSlowing = v; }
  uint32_t Bitmap() const { return bitmap_; }
  // The slow-motion switch: the first bit slows the game (while the player lives), the last
  // cleared bit starts the recovery.
  void SetBitmap(uint32_t v);

  void TimeFreeze(float scale);
  void StopTime();
  void UnstopTime();
  void DisableAllDetector();

  void OnEnemyApproach(AttachedObject* approachingPart, int partIndex);
  void OnEnemyLeave(AttachedObject* leavingPart, int partIndex, int approachingNumber);
  void SetWeaponDetector(Hand hand, Weapon* weapon);
  void RemoveWeaponDetector(Hand hand, Weapon* weapon);
  void OnEnemyDie(const std::vector<engine::Ref<BodyPart>>& bodyParts);
  // Repairs a slow motion left on with no detector counting anything.
  void ManualRefresh();

  // A limb zone taking its slot; a new fighter's zones replace the old fighter's.
  void RegisterDetector(SlowmotionDetector* detector);
  // The detector indexes the object is in, bit i for detector i; 0 when it has no set.
  uint32_t ApproachingSetOf(const AttachedObject* object) const;

 protected:
  void Awake() override;
  // The recovery: one step per rendered frame while enabled.
  void LateUpdate() override;

 private:
  struct Approach {
    engine::Ref<AttachedObject> object;
    uint32_t indexes = 0;
  };
  Approach& SetOf(AttachedObject* object);
  void EmptySet(const AttachedObject* object);
  void ClearBit(int index);
  const SlowmotionConfig& Config() const;
  static void ApplyTimeScale(float scale);

  uint32_t bitmap_ = 0;
  std::vector<Approach> approachingSet_;
};

}  // namespace brawlix
