/*
 * Looks a panel up on first use and keeps the reference, so later calls skip the list search while
 * the panel lives.
 */
#pragma once
// The instance of a hidden panel's class, looked up through TravelerRefs.
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "foundation/TravelerRefs.h"
#include "foundation/TypeName.h"

namespace brawlix {

template <typename T>
class Hiderton : public engine::Component {
 public:
  static T* Instance() {
    if (!m_instance_) {
      TravelerRefs* refs = TravelerRefs::Instance();
      if (!refs) {
        engine::Log::Warning("Something wrong! No TravelerRefs in the scene to find the {} panel",
                             SimpleTypeName<T>());
        return nullptr;
      }
      // A failed search leaves the reference empty, so the next call tries again.
      m_instance_ = refs->template GetHiderton<T>();
    }
    return m_instance_.Get();
  }

 protected:
  Hiderton() = default;

 private:
  // One reference per T, shared by all callers.
  static inline engine::Ref<T> m_instance_;
};

}  // namespace brawlix
