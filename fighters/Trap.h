#pragma once
// A hurting part of a trap. Its colliders carry the tag "Trap", which every limb accepts even
// during its cool-down; the damage is that of the Unit standing for the trap.
#include "fighters/AttachedObject.h"

namespace brawlix {

class Unit;

class Trap : public AttachedObject {
 public:
  Unit* BodyControl() const { return bodyControl.Get(); }
  void SetBodyControl(Unit* unit) { bodyControl = unit; }
};

}  // namespace brawlix
