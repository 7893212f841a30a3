/*
 * Keeps preferences in a hash map where writes report success, and applies a batch in order, so
 * the last change to a key wins.
 */
#include "engine/platform/MemoryPrefsBackend.h"

#include <utility>

namespace engine {

const PrefValue* MemoryPrefsBackend::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

bool MemoryPrefsBackend::Set(std::string_view key, PrefValue value) {
  // Searching by string_view first means a std::string key is built only for a new entry.
  if (auto it = values_.find(key); it != values_.end())
    it->second = std::move(value);
  else
    values_.emplace(std::string(key), std::move(value));
  return true;
}

bool MemoryPrefsBackend::Delete(std::string_view key) {
  if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
  return true;
}

bool MemoryPrefsBackend::DeleteAll() {
  values_.clear();
  return true;
}

bool MemoryPrefsBackend::Apply(const std::vector<PrefChange>& changes) {
  for (const PrefChange& c : changes) c.value ? Set(c.key, *c.value) : Delete(c.key);
  return true;
}

}  // namespace engine
