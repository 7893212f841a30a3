#pragma once
// The one JSON parser of every file the game reads: the shipped data, the service script, the
// remote values, the store's ledger. Besides the syntax it refuses a key given twice in one object
// (the parser would keep the last silently) and nesting deeper than a file needs, before the deep
// part is built. Include only from .cpp files that read JSON.
#include <nlohmann/json.hpp>

#include <string>

namespace brawlix {

// Nesting deeper than a file of ours needs (a chapter file needs 7).
inline constexpr int kMaxJsonNesting = 10;

// The parsed text; on a fault a discarded value and `problem` set to what is wrong, without the
// file's name: "not valid JSON (...)", "not valid JSON: a number is out of range (...)",
// "nested deeper than 10 levels", "field 'levels[2].id' is given twice".
nlohmann::json ParseStrictJson(const std::string& text, std::string& problem, int maxDepth = kMaxJsonNesting);

}  // namespace brawlix
