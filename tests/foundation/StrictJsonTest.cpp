/*
 * Tests the JSON parser that also refuses repeated keys and deep nesting. A refusal shows in two
 * places at once: the returned value is discarded and the problem string says why, while a good
 * text must leave that string empty. The tables compare only the beginning of each message.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/StrictJson.h"

namespace {

TEST(StrictJson, AKeyGivenTwiceIsRefusedNamingItsPath) {
  struct Case {
    const char* text;
    const char* problem;
  };
  // The path counts array elements from 0, so the third level's second trap gives
  // levels[2].traps[1].x. The repeated id there is no fault, as each one sits in an object of its
  // own.
  const Case cases[] = {
      {R"({"a": 1, "a": 2})", "field 'a' is given twice; a key may appear once in an object"},
      {R"({"a": {"b": 1, "c": 2, "b": 3}})", "field 'a.b' is given twice"},
      {R"({"levels": [{"id": 0}, {"id": 1}, {"id": 2, "traps": [1, {"x": 0, "x": 1}]}]})",
       "field 'levels[2].traps[1].x' is given twice"},
      {R"([[], {"k": 1, "k": 1}])", "field '[1].k' is given twice"},
      {R"({"a": [1, 2, [3]], "b": {"c": [{}, {"d": 0, "d": 0}]}})", "field 'b.c[1].d' is given twice"},
  };
  for (const Case& c : cases) {
    std::string problem;
    nlohmann::json j = brawlix::ParseStrictJson(c.text, problem);
    EXPECT_TRUE(j.is_discarded()) << c.text;
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << c.text << " gave " << problem;
  }
}

TEST(StrictJson, TheSameKeyInDifferentObjectsAndValidFilesPass) {
  for (const char* text :
       {R"({"a": {"id": 1}, "b": {"id": 1}, "id": 2})", R"([{"x": 1}, {"x": 2}])", "7", "[]", R"({"": 1, " ": 2})"}) {
    // Starts filled, so the test notices if a successful parse does not clear it.
    std::string problem = "left over";
    nlohmann::json j = brawlix::ParseStrictJson(text, problem);
    EXPECT_FALSE(j.is_discarded()) << text;
    EXPECT_TRUE(problem.empty()) << text << ": " << problem;
  }
}

TEST(StrictJson, DepthAndSyntaxFaultsSayWhatIsWrong) {
  struct Case {
    std::string text;
    int depth;
    const char* problem;
  };
  // The brackets in the first two rows are balanced, so depth is their only fault.
  const Case cases[] = {
      {std::string(11, '[') + std::string(11, ']'), 10, "nested deeper than 10 levels"},
      {std::string(100000, '[') + std::string(100000, ']'), 10, "nested deeper than 10 levels"},
      {R"({"a": {"b": {}}})", 2, "nested deeper than 2 levels"},
      {"{\"a\": 1e400}", 10, "not valid JSON: a number is out of range"},
      {"{\"a\": ", 10, "not valid JSON ("},
      {"", 10, "not valid JSON ("},
  };
  for (const Case& c : cases) {
    std::string problem;
    nlohmann::json j = brawlix::ParseStrictJson(c.text, problem, c.depth);
    EXPECT_TRUE(j.is_discarded()) << c.text.substr(0, 40);
    EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << c.text.substr(0, 40) << " gave " << problem;
  }
  // The other side of the limit: exactly 10 levels pass, here with the default depth.
  std::string problem;
  EXPECT_FALSE(brawlix::ParseStrictJson(std::string(10, '[') + std::string(10, ']'), problem).is_discarded());
}

}  // namespace
