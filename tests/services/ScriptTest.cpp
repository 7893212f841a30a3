/*
 * Checks how JSON text turns into the behaviour of the local services: the replies they give and
 * the remote-config values they serve. The tests pass literal text to a parser together with a
 * file name that has to turn up in the messages. A reply script is all or nothing, so a single bad
 * field fails the parse and leaves the target as it was. Remote values are judged key by key: good
 * ones are kept as text and each bad one adds an error.
 */
#include <gtest/gtest.h>

#include <string>

#include "services/LocalRemoteConfig.h"
#include "services/ServiceScript.h"

using brawlix::ServiceReply;
using brawlix::ServiceScript;

namespace {

// A call name keeps its own place in its list of steps. For ads.load_rewarded the replies are
// Fail, then Answer after 0.2 seconds, then Answer again because the list has run out. The bare
// word "early" acts as a list of one step.
TEST(ServiceScript, StepsRunInOrderAndTheLastRepeats) {
  ServiceScript s;
  std::string error;
  ASSERT_TRUE(ServiceScript::Parse(
      R"({"ads": {"load_rewarded": ["fail", {"reply": "answer", "after": 0.2}], "show_rewarded": "early"},
          "store": {"pending": ["vorelo_brawlix_starterpack_499"]}, "remote": {"values": {"Rate_Type": 1}}})",
      "s.json", s, error));
  EXPECT_EQ(s.Next("ads.load_rewarded").reply, ServiceReply::Fail);
  // Kept in a variable because Next moves on: calling it again to read `after` would take the
  // third step.
  auto second = s.Next("ads.load_rewarded");
  EXPECT_EQ(second.reply, ServiceReply::Answer);
  EXPECT_DOUBLE_EQ(second.after, 0.2);
  EXPECT_EQ(s.Next("ads.load_rewarded").reply, ServiceReply::Answer);
  EXPECT_EQ(s.Next("ads.show_rewarded").reply, ServiceReply::Early);
  EXPECT_EQ(s.Next("ads.show_rewarded").reply, ServiceReply::Early);
  // An unscripted call still gets Answer, so Scripted is the way to tell it from a call scripted
  // to answer.
  EXPECT_FALSE(s.Scripted("ads.load_interstitial"));
  EXPECT_EQ(s.Next("ads.load_interstitial").reply, ServiceReply::Answer);
  EXPECT_EQ(s.pendingPurchases, std::vector<std::string>{"vorelo_brawlix_starterpack_499"});
  ASSERT_TRUE(s.remoteValues.has_value());
}

TEST(ServiceScript, BadScriptsNameTheFileAndTheField) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"{", "s.json: not valid JSON"},
      {"[]", "s.json: must hold a JSON object of services"},
      {R"({"casino": {}})", "s.json: casino: unknown service"},
      {R"({"ads": {"load_everything": "fail"}})", "s.json: ads.load_everything: unknown call"},
      {R"({"ads": {"load_rewarded": "maybe"}})", "s.json: ads.load_rewarded: unknown reply \"maybe\""},
      {R"({"store": {"buy": "early"}})", "s.json: store.buy: \"early\" is not a reply of store.buy"},
      {R"({"ads": {"show_rewarded": [{"reply": "answer", "after": -1}]}})",
       "s.json: ads.show_rewarded[0].after: must be a number of seconds from 0 to 3600"},
      {R"({"ads": {"show_rewarded": [{"after": 1}]}})", "s.json: ads.show_rewarded[0].reply: missing"},
      {R"({"ads": {"show_rewarded": []}})", "s.json: ads.show_rewarded: needs at least one step"},
      {R"({"store": {"pending": ["ok", 3]}})", "s.json: store.pending[1]: must be a product id"},
      {R"({"remote": {"values": [1]}})", "s.json: remote.values: must be an object of keys"},
      {"[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]", "s.json: nested too deeply"},
      // The values are checked as the fetch checks them, so a wrong one is a wrong script.
      {R"({"remote": {"values": {"Rate_Type": "often"}}})", "s.json: remote.values: Rate_Type: must be a whole number"},
      {R"({"remote": {"values": {"Rate_Type": 18446744073709551615}}})",
       "s.json: remote.values: Rate_Type: must be a whole number from -1000000 to 1000000"},
      {R"({"ads": {"init": "answer", "init": "never"}})", "s.json: field 'ads.init' is given twice"},
  };
  for (const auto& c : cases) {
    ServiceScript s;
    // Set beforehand so that the check at the end of the loop can tell an untouched script from
    // one the failed parse had cleared.
    s.Set("ads.init", ServiceReply::Never);
    std::string error;
    EXPECT_FALSE(ServiceScript::Parse(c.text, "s.json", s, error)) << c.text;
    // Compares just the length of the expected message, so a case may stop before the details that
    // follow it. A shorter error still fails, as substr then returns all of it.
    EXPECT_EQ(error.substr(0, std::string(c.message).size()), c.message) << c.text << " gave " << error;
    EXPECT_TRUE(s.Scripted("ads.init")) << "a bad script changes nothing";
  }
}

TEST(RemoteValues, BadValuesAreLeftOutNamingTheFileAndKey) {
  std::map<std::string, std::string> values;
  std::vector<std::string> errors;
  ASSERT_TRUE(brawlix::LocalRemoteConfig::ReadValues(
      R"({"TimeOffsetShowAds": 30.5, "Rate_Type": 1, "image_url_game": 7, "crosspromotion_url_game": "https://x",
          "extra": true, "nested": {"a": 1}})",
      "rc.json", values, errors));
  EXPECT_EQ(values.count("TimeOffsetShowAds"), 0u);
  EXPECT_EQ(values.at("Rate_Type"), "1");
  EXPECT_EQ(values.at("crosspromotion_url_game"), "https://x");
  EXPECT_EQ(values.at("extra"), "true");
  // The errors are read by position below. Their order here is both that of the text and that of
  // the sorted keys.
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_EQ(errors[0].rfind("rc.json: TimeOffsetShowAds: must be a whole number", 0), 0u);
  EXPECT_EQ(errors[1], "rc.json: image_url_game: must be text");
  EXPECT_EQ(errors[2], "rc.json: nested: must be a number, text or true/false");
  EXPECT_FALSE(brawlix::LocalRemoteConfig::ReadValues("[1]", "rc.json", values, errors));
}

// 9223372036854775808 is one past the largest long long, while -9223372036854775808 still fits one
// and is refused by the range.
TEST(RemoteValues, NumbersPastALongLongAndRepeatedKeysAreRefused) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      // 2^64-1 would wrap to -1, a value the game takes.
      {R"({"Rate_Type": 18446744073709551615})", "rc.json: Rate_Type: must be a whole number from -1000000 to 1000000"},
      {R"({"Rate_Type": 9223372036854775808})", "rc.json: Rate_Type: must be a whole number"},
      {R"({"Rate_Type": -9223372036854775808})", "rc.json: Rate_Type: must be a whole number"},
      {R"({"Rate_Type": 1, "Rate_Type": 2})", "rc.json: field 'Rate_Type' is given twice"},
  };
  for (const Case& c : cases) {
    std::map<std::string, std::string> values;
    std::vector<std::string> errors;
    brawlix::LocalRemoteConfig::ReadValues(c.text, "rc.json", values, errors);
    // Stops the test here on a wrong count, since the next line indexes errors[0].
    ASSERT_EQ(errors.size(), 1u) << c.text;
    EXPECT_EQ(errors[0].rfind(c.error, 0), 0u) << errors[0];
    // For the repeated key this means that neither 1 nor 2 is kept.
    EXPECT_EQ(values.count("Rate_Type"), 0u) << c.text;
  }
}

}  // namespace
