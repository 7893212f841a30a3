#pragma once
// Holds the objects that carry the hidden panels (Hiderton classes), which a scene search
// cannot find because their objects are usually inactive.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "foundation/Singleton.h"
#include "foundation/TypeName.h"

namespace brawlix {

class UIScreen;

class TravelerRefs : public Singleton<TravelerRefs> {
 public:
  // Order matters: the first listed object carrying a T wins.
  std::vector<engine::Ref<engine::GameObject>> hidertonList;
  engine::Ref<UIScreen> rewardFailedPopUp;

  template <typename T>
  T* GetHiderton() const {
    for (const auto& go : hidertonList)
      if (go)
        if (T* t = go->GetComponent<T>()) return t;
    engine::Log::Info("Put Hiderton of {} in the Resource Manager!", SimpleTypeName<T>());
    return nullptr;
  }
};

}  // namespace brawlix
