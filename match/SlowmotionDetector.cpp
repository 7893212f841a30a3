#include "match/SlowmotionDetector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "fighters/AttachedObject.h"
#include "match/SlowmotionController.h"

namespace brawlix {
namespace {

// Every collider counts, trigger or solid: the layers decide what a zone reacts to.
bool IsBody(const engine::Collider2D* other) { return other != nullptr; }

AttachedObject* AttachedOf(engine::Collider2D* other) {
  // Weapons and traps may keep their colliders on child objects.
  AttachedObject* o = other->GetComponentInParent<AttachedObject>();
  if (!o) engine::Log::Info("{}", other->name());
  return o;
}

}  // namespace

void SlowmotionDetector::Awake() {
  if (partIndex < 0 || partIndex >= SlowmotionController::WEAPON_SLOT) return;
  if (auto* c = SlowmotionController::Instance()) c->RegisterDetector(this);
}

void SlowmotionDetector::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!IsBody(other)) return;
  SetApproachingNumber(approachingNumber_ + 1);
  AttachedObject* o = AttachedOf(other);
  if (!o) return;
  if (auto* c = SlowmotionController::Instance()) c->OnEnemyApproach(o, partIndex);
}

void SlowmotionDetector::OnTriggerExit2D(engine::Collider2D* other) {
  if (!IsBody(other)) return;
  int32_t n = approachingNumber_ - 1;
  SetApproachingNumber(n);
  AttachedObject* o = AttachedOf(other);
  if (!o) return;
  if (auto* c = SlowmotionController::Instance()) c->OnEnemyLeave(o, partIndex, n);
}

}  // namespace brawlix
