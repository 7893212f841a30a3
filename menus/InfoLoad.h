#pragma once
// The common base of every information panel.
#include "engine/core/Component.h"

namespace brawlix {

class InfoLoad : public engine::Component {};

}  // namespace brawlix
