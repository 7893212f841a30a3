#pragma once
// Storage behind Prefs. A backend keeps every value in memory so reads never touch disk;
// writes report whether they were stored.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

// One stored value. The type is part of the value: an int stays an int.
using PrefValue = std::variant<int, float, std::string>;

struct PrefKeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

// Key -> value, searchable by string_view without building a std::string.
using PrefMap = std::unordered_map<std::string, PrefValue, PrefKeyHash, std::equal_to<>>;

// One change of a batch: a value to store, or no value to delete the key.
struct PrefChange {
  std::string key;
  std::optional<PrefValue> value;
};

class PrefsBackend {
 public:
  virtual ~PrefsBackend() = default;

  // Null when the key is absent. Valid until the next write.
  virtual const PrefValue* Find(std::string_view key) const = 0;
  // False when the value could not be stored; the previous value is then kept.
  virtual bool Set(std::string_view key, PrefValue value) = 0;
  virtual bool Delete(std::string_view key) = 0;
  virtual bool DeleteAll() = 0;
  // Stores every change or none of them (the backends here are atomic; this default, one change
  // after the other, is not). False, with the previous values kept, when it could not be stored.
  virtual bool Apply(const std::vector<PrefChange>& changes);
  // Every write is already durable when it returns; this is only a hook.
  virtual void Save() {}
};

}  // namespace engine
