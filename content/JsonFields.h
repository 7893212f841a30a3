#pragma once
// Reads the fields of a JSON data file into records. Every failure names the file and the field,
// so a broken tuning file says exactly what to fix. Include only from content/ .cpp files.
#include <nlohmann/json.hpp>

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace content {

class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Deepest nesting of objects and arrays a game data file may have (a chapter file needs 7).
inline constexpr int kMaxJsonDepth = 10;
// The game's data files (levels, catalogue): the resource `path` + `fileName`, joined as they
// stand ("Chapter/" + "Chapter 1"), parsed with nesting deeper than maxDepth refused. Every
// failure, a missing file included, is a DataError naming "Resources/<path><fileName>.json".
nlohmann::json LoadJsonData(const std::string& fileName, const std::string& path = "", int maxDepth = kMaxJsonDepth);
// The same for text in hand; `file` names it in errors.
nlohmann::json ParseJsonData(const std::string& text, const std::string& file, int maxDepth = kMaxJsonDepth);

class JsonFields {
 public:
  JsonFields(const nlohmann::json& j, std::string file, std::string path = "");

  float Float(const char* field) const;
  int Int(const char* field) const;
  bool Bool(const char* field) const;
  std::string String(const char* field) const;
  JsonFields Object(const char* field) const;
  const nlohmann::json& Array(const char* field) const;
  bool Has(const char* field) const { return j_.contains(field); }
  float FloatOr(const char* field, float def) const { return Has(field) ? Float(field) : def; }
  int IntOr(const char* field, int def) const { return Has(field) ? Int(field) : def; }
  bool BoolOr(const char* field, bool def) const { return Has(field) ? Bool(field) : def; }

  // An array of objects; entry i reads with the path "field[i]", so every error names its entry.
  std::vector<JsonFields> Entries(const char* field) const;
  // An integer between first and last (an enumeration's values); errors give the allowed range.
  int Enum(const char* field, int first, int last) const;
  int IntAtLeast(const char* field, int min) const;
  float FloatIn(const char* field, float min, float max) const;
  // Fails on a member not in `fields`: shipped data is exact, and a key nobody reads is a typo
  // that would silently leave a default.
  void OnlyFields(std::initializer_list<std::string_view> fields) const;
  // Fails when two entries hold the same integer in `field`, naming both entries.
  static void RequireUnique(const std::vector<JsonFields>& entries, const char* field);

  const nlohmann::json& json() const { return j_; }
  const std::string& path() const { return path_; }
  const std::string& file() const { return file_; }
  std::string Where(const char* field) const;
  [[noreturn]] void Fail(const char* field, const std::string& what) const;

 private:
  const nlohmann::json& Get(const char* field) const;
  const nlohmann::json& j_;
  std::string file_;
  std::string path_;
};

// Parses a resource (path under assets/Resources, no extension) with ParseJsonData's checks;
// errors name the file.
nlohmann::json LoadJsonResource(const std::string& resourcePath);
// The text of a data resource, refused (DataError naming it) when missing or too large.
std::string LoadDataText(const std::string& resourcePath);

}  // namespace content
