#pragma once
// Reads the fields of a JSON data file into records. Every failure names the file and the field,
// so a broken tuning file says exactly what to fix. Include only from content/ .cpp files.
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace content {

class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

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

  const nlohmann::json& json() const { return j_; }
  const std::string& file() const { return file_; }
  std::string Where(const char* field) const;
  [[noreturn]] void Fail(const char* field, const std::string& what) const;

 private:
  const nlohmann::json& Get(const char* field) const;
  const nlohmann::json& j_;
  std::string file_;
  std::string path_;
};

// Parses a resource (path under assets/Resources, no extension); errors name the file. Files
// above a few megabytes or nested absurdly deep are refused before they cost anything.
nlohmann::json LoadJsonResource(const std::string& resourcePath);
// The text of a data resource, refused (DataError naming it) when missing or too large.
std::string LoadDataText(const std::string& resourcePath);
// The checks of LoadJsonResource on text already read; `file` names it in errors.
nlohmann::json ParseJsonText(const std::string& text, const std::string& file);

}  // namespace content
