/*
 * Reads and checks JSON data files, turning a fault into a DataError that names the file and the
 * field path. The free functions load, measure and parse the text; a JsonFields then wraps one
 * object of the result, and Object and Entries hand out further readers with longer paths, such as
 * 'levels[4].enemyWaves[1]'. The typed getters all pass through Get, so a missing field fails
 * before its type is looked at. A reader only refers to the parsed json, which must stay alive and
 * unchanged while readers made from it are in use.
 */
#include "content/JsonFields.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <map>

#include "engine/platform/Resources.h"
#include "foundation/StrictJson.h"

namespace content {
namespace {

constexpr std::size_t kMaxDataFileBytes = engine::Resources::kMaxTextBytes;

}  // namespace

// Accepts objects only, so the lookups by name never meet an array or a bare value. An empty path
// stands for the top level of the file.
JsonFields::JsonFields(const nlohmann::json& j, std::string file, std::string path)
    : j_(j), file_(std::move(file)), path_(std::move(path)) {
  if (!j_.is_object())
    throw DataError(file_ + ": " + (path_.empty() ? "the top level" : "'" + path_ + "'") + " must be an object");
}

// No leading dot at the top level: field "id" gives "id" there, but "levels[4].id" under the path
// "levels[4]".
std::string JsonFields::Where(const char* field) const { return path_.empty() ? field : path_ + "." + field; }

void JsonFields::Fail(const char* field, const std::string& what) const {
  throw DataError(file_ + ": field '" + Where(field) + "' " + what);
}

const nlohmann::json& JsonFields::Get(const char* field) const {
  auto it = j_.find(field);
  if (it == j_.end()) Fail(field, "is missing");
  return *it;
}

float JsonFields::Float(const char* field) const {
  const auto& v = Get(field);
  if (!v.is_number()) Fail(field, "must be a number, not " + std::string(v.type_name()));
  double d = v.get<double>();
  if (!std::isfinite(d)) Fail(field, "must be finite");
  // Checked on the double: past these limits the float would be infinite or a denormal that
  // reads as 0 to one part and as a number to another.
  if (std::fabs(d) > FLT_MAX) Fail(field, "must be a number from -3.4e38 to 3.4e38, not " + v.dump());
  // Zero needs its own exception because it is below FLT_MIN too; 1e-40 fails here.
  if (d != 0 && std::fabs(d) < FLT_MIN)
    Fail(field, "must be 0 or at least 1.2e-38 in size, not " + v.dump() + " (too small for a float)");
  return static_cast<float>(d);
}

int JsonFields::Int(const char* field) const {
  const auto& v = Get(field);
  // A number written as 3.0 is stored as floating point, so it is refused even though its value is
  // whole.
  if (!v.is_number_integer()) Fail(field, "must be an integer, not " + std::string(v.type_name()));
  // JSON integers arrive as 64-bit, unsigned above INT64_MAX; a plain get<int> would wrap.
  const bool fits = v.is_number_unsigned() ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX)
                                           : v.get<std::int64_t>() >= INT_MIN && v.get<std::int64_t>() <= INT_MAX;
  if (!fits) Fail(field, "must be an integer from -2147483648 to 2147483647, not " + v.dump());
  return static_cast<int>(v.get<std::int64_t>());
}

bool JsonFields::Bool(const char* field) const {
  const auto& v = Get(field);
  if (!v.is_boolean()) Fail(field, "must be true or false, not " + std::string(v.type_name()));
  return v.get<bool>();
}

std::string JsonFields::String(const char* field) const {
  const auto& v = Get(field);
  if (!v.is_string()) Fail(field, "must be a string, not " + std::string(v.type_name()));
  return v.get<std::string>();
}

JsonFields JsonFields::Object(const char* field) const {
  const auto& v = Get(field);
  if (!v.is_object()) Fail(field, "must be an object, not " + std::string(v.type_name()));
  return JsonFields(v, file_, Where(field));
}

std::vector<JsonFields> JsonFields::Entries(const char* field) const {
  const nlohmann::json& list = Array(field);
  std::vector<JsonFields> entries;
  entries.reserve(list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    // The index joins the path before the type check, so a stray number in the list is reported
    // as, say, 'levels[2]'.
    std::string where = Where(field) + "[" + std::to_string(i) + "]";
    if (!list[i].is_object())
      throw DataError(file_ + ": entry '" + where + "' must be an object, not " + std::string(list[i].type_name()));
    entries.emplace_back(list[i], file_, where);
  }
  return entries;
}

// Both ends are allowed: with 0 and 3, the value 3 passes and 4 fails with "must be one of 0..3,
// not 4". The enumeration must have no gaps, since a hole inside the range would be accepted.
int JsonFields::Enum(const char* field, int first, int last) const {
  int v = Int(field);
  if (v < first || v > last)
    Fail(field, "must be one of " + std::to_string(first) + ".." + std::to_string(last) + ", not " + std::to_string(v));
  return v;
}

int JsonFields::IntAtLeast(const char* field, int min) const {
  int v = Int(field);
  if (v < min)
    Fail(field, min == 0 ? "must not be negative, not " + std::to_string(v)
                         : "must be at least " + std::to_string(min) + ", not " + std::to_string(v));
  return v;
}

float JsonFields::FloatIn(const char* field, float min, float max) const {
  float v = Float(field);
  if (v < min || v > max) {
    // to_string writes six decimals; trailing zeros go first, then a bare dot, so 0.5 prints as
    // "0.5" and 100 as "100". The zeros before the dot survive because stripping stops at the dot.
    auto text = [](float x) {
      std::string s = std::to_string(x);
      s.erase(s.find_last_not_of('0') + 1);
      if (!s.empty() && s.back() == '.') s.pop_back();
      return s;
    };
    Fail(field, min == 0 && v < 0 ? "must not be negative, not " + text(v)
                                  : "must be between " + text(min) + " and " + text(max) + ", not " + text(v));
  }
  return v;
}

void JsonFields::OnlyFields(std::initializer_list<std::string_view> fields) const {
  for (auto it = j_.begin(); it != j_.end(); ++it) {
    bool known = false;
    for (std::string_view k : fields) known = known || it.key() == k;
    if (!known) Fail(it.key().c_str(), "is not a field of this record");
  }
}

void JsonFields::RequireUnique(const std::vector<JsonFields>& entries, const char* field) {
  std::map<int, size_t> seen;
  for (size_t i = 0; i < entries.size(); ++i) {
    int v = entries[i].Int(field);
    // emplace leaves an existing key alone, so seen keeps the first index of each value: with 1,
    // 2, 1 the third entry fails and it->second is 0, which names the first.
    auto [it, fresh] = seen.emplace(v, i);
    if (!fresh)
      entries[i].Fail(field,
                      "repeats the value " + std::to_string(v) + " of '" + entries[it->second].Where(field) + "'");
  }
}

nlohmann::json ParseJsonData(const std::string& text, const std::string& file, int maxDepth) {
  // Checked before parsing, so an oversized text costs no parsing work.
  if (text.size() > kMaxDataFileBytes)
    throw DataError(file + ": is " + std::to_string(text.size()) + " bytes; a data file may be at most " +
                    std::to_string(kMaxDataFileBytes) + " bytes");
  std::string problem;
  nlohmann::json j = brawlix::ParseStrictJson(text, problem, maxDepth);
  // The parser reports failure through problem; j is used only when that stayed empty.
  if (!problem.empty()) throw DataError(file + ": " + problem);
  return j;
}

nlohmann::json LoadJsonData(const std::string& fileName, const std::string& path, int maxDepth) {
  std::string resource = path + fileName;
  std::string file = "Resources/" + resource + ".json";
  std::string text;
  try {
    text = engine::Resources::LoadText(resource);
  } catch (const DataError&) {
    // DataError is itself a std::exception, so it must be caught first; the handler below would
    // wrap its message a second time.
    throw;
  } catch (const std::exception& e) {
    throw DataError(file + ": cannot be read (" + e.what() + ")");
  }
  return ParseJsonData(text, file, maxDepth);
}

const nlohmann::json& JsonFields::Array(const char* field) const {
  const auto& v = Get(field);
  if (!v.is_array()) Fail(field, "must be an array, not " + std::string(v.type_name()));
  return v;
}

std::string LoadDataText(const std::string& resourcePath) {
  try {
    return engine::Resources::LoadText(resourcePath, kMaxDataFileBytes);
  } catch (const std::runtime_error& e) {
    throw DataError(e.what());  // names the resource and the file it looked for
  }
}

nlohmann::json LoadJsonResource(const std::string& resourcePath) {
  return ParseJsonData(LoadDataText(resourcePath), "Resources/" + resourcePath + ".json");
}

}  // namespace content
