#pragma once
// What the local services answer, call by call: a script names a call ("ads.show_rewarded") and
// the steps its next calls take, in order, the last one repeating. Tests build scripts in code;
// players and window tests give one with --services FILE.
//
//   { "ads":    { "load_rewarded": ["fail", {"reply": "answer", "after": 0.2}],
//                 "show_rewarded": "early" },
//     "store":  { "buy": "cancel", "pending": ["vorelo_brawlix_starterpack_499"] },
//     "analytics": { "init": "answer" },
//     "remote": { "fetch": "answer", "values": { "TimeOffsetShowAds": 30 } },
//     "web":    { "probe": "answer" } }
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace brawlix {

enum class ServiceReply {
  Answer,            // answer after `after` seconds
  Fail,              // answer with a failure
  Never,             // never answer
  Twice,             // answer, then answer again
  Late,              // answer once the requester's scene is gone
  Inside,            // answer inside the call
  Early,             // shows: the viewer closes the ad before the reward
  RewardAfterClose,  // rewarded shows: the reward arrives half a second after the close
  Cancel,            // store purchases: the buyer cancels
  Throttled,         // remote fetches: the service refuses for a while
};
const char* ServiceReplyName(ServiceReply r);

struct ServiceStep {
  ServiceReply reply = ServiceReply::Answer;
  // Real seconds before the answer; below 0 the call's own default.
  double after = -1;
};

class ServiceScript {
 public:
  void Set(const std::string& call, std::vector<ServiceStep> steps);
  void Set(const std::string& call, ServiceReply reply, double after = -1) { Set(call, {{reply, after}}); }
  bool Scripted(const std::string& call) const { return steps_.count(call) != 0; }
  // The next step of a call; an unscripted call answers after its default delay.
  ServiceStep Next(const std::string& call);

  // Purchases the store holds unconfirmed when it starts (the game was killed mid-purchase).
  std::vector<std::string> pendingPurchases;
  // Remote values as a JSON object's text, instead of the shipped file.
  std::optional<std::string> remoteValues;

  // Reads a script; false with a message naming the file and the field.
  static bool Parse(const std::string& text, const std::string& fileName, ServiceScript& out, std::string& error);
  // The calls a script may name, as "service.call".
  static const std::vector<std::string>& Calls();

 private:
  struct Track {
    std::vector<ServiceStep> steps;
    std::size_t next = 0;
  };
  std::map<std::string, Track> steps_;
};

}  // namespace brawlix
