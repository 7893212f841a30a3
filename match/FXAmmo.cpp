#include "match/FXAmmo.h"

namespace brawlix {

void FXAmmo::LiveAction() {}

}  // namespace brawlix
