#include "foundation/StrictJson.h"

#include <set>
#include <stdexcept>
#include <vector>

namespace brawlix {
namespace {

struct Refused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Where the parser is: one frame per open object or array, so a repeated key is named by its path.
struct Frame {
  bool object = true;
  std::set<std::string> keys;
  std::string key;
  long long index = -1;
};

std::string PathOf(const std::vector<Frame>& frames, const std::string& last) {
  std::string path;
  for (size_t i = 0; i + 1 < frames.size(); ++i) {
    const Frame& f = frames[i];
    if (f.object)
      path += (path.empty() ? "" : ".") + f.key;
    else
      path += "[" + std::to_string(f.index) + "]";
  }
  return path.empty() ? last : path + "." + last;
}

}  // namespace

nlohmann::json ParseStrictJson(const std::string& text, std::string& problem, int maxDepth) {
  using Event = nlohmann::json::parse_event_t;
  std::vector<Frame> frames;
  auto check = [&](int depth, Event event, nlohmann::json& parsed) {
    switch (event) {
      case Event::object_start:
      case Event::array_start:
        // Checked as each level opens, so nothing is built past the limit and nothing downstream
        // recurses deeper than it.
        if (depth >= maxDepth) throw Refused("nested deeper than " + std::to_string(maxDepth) + " levels");
        if (!frames.empty() && !frames.back().object) ++frames.back().index;
        frames.push_back(Frame{event == Event::object_start, {}, {}, -1});
        break;
      case Event::object_end:
      case Event::array_end:
        if (!frames.empty()) frames.pop_back();
        break;
      case Event::key: {
        if (frames.empty()) break;
        Frame& f = frames.back();
        std::string key = parsed.get<std::string>();
        if (!f.keys.insert(key).second)
          throw Refused("field '" + PathOf(frames, key) + "' is given twice; a key may appear once in an object");
        f.key = std::move(key);
        break;
      }
      case Event::value:
        if (!frames.empty() && !frames.back().object) ++frames.back().index;
        break;
    }
    return true;
  };
  problem.clear();
  try {
    return nlohmann::json::parse(text, check);
  } catch (const Refused& e) {
    problem = e.what();
  } catch (const nlohmann::json::out_of_range& e) {
    // A number too large for a double (1e400): the parser gives up on the whole file.
    problem = std::string("not valid JSON: a number is out of range (") + e.what() + ")";
  } catch (const nlohmann::json::exception& e) {
    problem = std::string("not valid JSON (") + e.what() + ")";
  }
  return nlohmann::json(nlohmann::json::value_t::discarded);
}

}  // namespace brawlix
