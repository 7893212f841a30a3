#include "content/JsonFields.h"

#include <cmath>

#include "engine/platform/Resources.h"

namespace content {

JsonFields::JsonFields(const nlohmann::json& j, std::string file, std::string path)
    : j_(j), file_(std::move(file)), path_(std::move(path)) {
  if (!j_.is_object()) throw DataError(file_ + ": " + (path_.empty() ? "the top level" : "'" + path_ + "'") + " must be an object");
}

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
  return static_cast<float>(d);
}

int JsonFields::Int(const char* field) const {
  const auto& v = Get(field);
  if (!v.is_number_integer()) Fail(field, "must be an integer, not " + std::string(v.type_name()));
  return v.get<int>();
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

const nlohmann::json& JsonFields::Array(const char* field) const {
  const auto& v = Get(field);
  if (!v.is_array()) Fail(field, "must be an array, not " + std::string(v.type_name()));
  return v;
}

nlohmann::json LoadJsonResource(const std::string& resourcePath) {
  std::string text = engine::Resources::LoadText(resourcePath);
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    throw DataError("Resources/" + resourcePath + ".json: not valid JSON (" + e.what() + ")");
  }
}

}  // namespace content
