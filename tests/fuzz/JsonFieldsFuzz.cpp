// libFuzzer target: any text read as a data file through the JSON helpers must either give
// values or throw content::DataError. Build and run with scripts/fuzz.sh.
#include <cstddef>
#include <cstdint>
#include <string>

#include "content/JsonFields.h"

namespace {

// Reads every member the way a loader would, whatever type it turns out to be.
void ReadAll(const content::JsonFields& f, int depth) {
  for (const auto& [key, value] : f.json().items()) {
    const char* k = key.c_str();
    try { (void)f.Float(k); } catch (const content::DataError&) {}
    try { (void)f.Int(k); } catch (const content::DataError&) {}
    try { (void)f.Bool(k); } catch (const content::DataError&) {}
    try { (void)f.String(k); } catch (const content::DataError&) {}
    try { (void)f.Array(k); } catch (const content::DataError&) {}
    if (value.is_object() && depth < 8) ReadAll(f.Object(k), depth + 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const nlohmann::json j = content::ParseJsonData(text, "fuzz.json");
    ReadAll(content::JsonFields(j, "fuzz.json"), 0);
  } catch (const content::DataError&) {
  }
  return 0;
}
