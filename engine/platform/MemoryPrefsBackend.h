#pragma once
// Prefs that live only as long as the process: tests and runs without a profile.
#include "engine/platform/PrefsBackend.h"

namespace engine {

class MemoryPrefsBackend final : public PrefsBackend {
 public:
  const PrefValue* Find(std::string_view key) const override;
  bool Set(std::string_view key, PrefValue value) override;
  bool Delete(std::string_view key) override;
  bool DeleteAll() override;
  bool Apply(const std::vector<PrefChange>& changes) override;

 private:
  PrefMap values_;
};

}  // namespace engine
