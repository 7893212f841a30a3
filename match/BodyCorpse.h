#pragma once
// Timed remover of loose pieces: a broken limb switches it on, a knocked-out weapon gets one
// added. It has no pool holder, so the piece is destroyed when its time is up.
#include "match/Ammo.h"

namespace brawlix {

class BodyCorpse : public Ammo {
 protected:
  void LiveAction() override;
};

}  // namespace brawlix
