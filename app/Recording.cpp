/*
 * Turns a Recording into one file and back. WriteRecording encodes the frames and stick changes
 * into a binary body first, because the JSON header states that body's size and check sum, and
 * then writes the first line, header and body through a temporary file. ReadRecording walks the
 * same layout from the front, stops at the first thing that does not fit and returns a Recording
 * after the last check has passed. EncodeBody and the two loops near the end of ReadRecording are
 * halves of one binary layout, so a change to one needs the matching change in the other and a new
 * format number.
 */
#include "app/Recording.h"

#include <brawlix_build_id.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/platform/DateTime.h"

namespace app {
namespace {

using nlohmann::json;
constexpr const char* kFirstLine = "brawlix-recording";

std::uint64_t CheckSum(const std::string& bytes) {
  // FNV-1a: enough to tell a damaged file from a whole one.
  std::uint64_t h = 1469598103934665603ull;
  // The bytes are taken as unsigned: a signed char of 0x80 or more would spread its sign over the
  // upper bits and change the sum. The product wraps at 64 bits, which is defined for unsigned
  // numbers.
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  return h;
}

// Always sixteen digits with leading zeros, so two sums can be compared as text; 255 gives
// "00000000000000ff". The buffer's 17th byte holds the terminator.
std::string Hex(std::uint64_t v) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

// Decides for both EncodeBody and ReadRecording whether eight bytes of x and y follow an event's
// code. The two stay in step because they ask the same function.
bool HasPosition(RecordedEvent::Kind k) {
  using K = RecordedEvent::Kind;
  return k == K::MouseMove || k == K::MouseDown || k == K::MouseUp || k == K::FingerDown || k == K::FingerMove ||
         k == K::FingerUp || k == K::PadStick;
}

class Writer {
 public:
  std::string bytes;
  void Byte(std::uint8_t b) { bytes.push_back(static_cast<char>(b)); }
  // Seven bits a byte, lowest first, with the high bit set while more follow: 300 becomes AC 02.
  // Zero still takes one byte.
  void Varint(std::uint64_t v) {
    while (v >= 0x80) {
      Byte(static_cast<std::uint8_t>(v | 0x80));
      v >>= 7;
    }
    Byte(static_cast<std::uint8_t>(v));
  }
  // Copies the value's bytes as they lie in memory, without a length or type mark; the reader has
  // to ask for the same type at the same place.
  template <typename T>
  void Raw(T v) {
    char buf[sizeof(T)];
    std::memcpy(buf, &v, sizeof(T));
    bytes.append(buf, sizeof(T));
  }
};

// Reads what Writer wrote. A read past the end clears ok_ for good and does not throw, so a caller
// can decode several values and ask ok() afterwards. It keeps a reference to the bytes, so the
// string must outlive the reader.
class Reader {
 public:
  explicit Reader(const std::string& bytes) : bytes_(bytes) {}
  bool ok() const { return ok_; }
  bool atEnd() const { return at_ == bytes_.size(); }
  std::uint8_t Byte() {
    if (at_ >= bytes_.size()) return Fail(), 0;
    return static_cast<std::uint8_t>(bytes_[at_++]);
  }
  // Takes ten bytes at most (shifts 0 to 63), and a number still going on after that is a failure.
  // When the bytes run out, Byte gives 0, which ends the loop like a last byte would; only ok()
  // tells the two apart.
  std::uint64_t Varint() {
    std::uint64_t v = 0;
    for (int shift = 0; shift < 64 && ok_; shift += 7) {
      std::uint8_t b = Byte();
      v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
      if (!(b & 0x80)) return v;
    }
    Fail();
    return 0;
  }
  template <typename T>
  T Raw() {
    T v{};
    if (at_ + sizeof(T) > bytes_.size()) return Fail(), v;
    // Copied, not cast, because a value can start at any offset in the body and need not be
    // aligned for its type.
    std::memcpy(&v, bytes_.data() + at_, sizeof(T));
    at_ += sizeof(T);
    return v;
  }

 private:
  void Fail() { ok_ = false; }
  const std::string& bytes_;
  size_t at_ = 0;
  bool ok_ = true;
};

// The body carries no counts or separators of its own: the frame and stick counts are in the
// header, and the reader needs them to know where the frames stop and the stick changes begin.
std::string EncodeBody(const Recording& r) {
  Writer w;
  // No real frame time is negative, so the first frame always writes its time and the reader never
  // depends on a value from before it.
  double previous = -1;
  for (const RecordedFrame& f : r.frames) {
    std::uint8_t flags = 0;
    const double micros = std::round(f.delta * 1e6);
    // Microseconds are used only when the reader's own division gives back the very same double.
    // 0.016667 s passes as 16667, three varint bytes; an exact 1/60 s would come back as 0.016667,
    // so it goes out as eight raw bytes. The upper bound keeps the cast to an integer in range.
    const bool inMicros = micros >= 0 && micros < 1e12 && micros / 1e6 == f.delta;
    if (f.delta != previous) flags |= inMicros ? 1 : 2;
    if (!f.events.empty()) flags |= 4;
    w.Byte(flags);
    if (flags & 1) w.Varint(static_cast<std::uint64_t>(micros));
    if (flags & 2) w.Raw<double>(f.delta);
    previous = f.delta;
    if (!(flags & 4)) continue;
    w.Varint(f.events.size());
    for (const RecordedEvent& e : f.events) {
      w.Byte(static_cast<std::uint8_t>(e.kind));
      w.Byte(e.code);
      if (HasPosition(e.kind)) {
        w.Raw<float>(e.x);
        w.Raw<float>(e.y);
      }
    }
  }
  std::uint64_t lastCall = 0;
  for (const StickChange& s : r.stick) {
    // Call numbers rise along the list, so the gaps stay small: changes at calls 0, 40 and 45 are
    // stored as 0, 40 and 5.
    w.Varint(s.call - lastCall);
    w.Raw<float>(s.x);
    w.Raw<float>(s.y);
    lastCall = s.call;
  }
  return w.bytes;
}

// The object's key names the type, so an int 1 and a float 1 stay apart when read back. Of a
// float's two entries ReadRecording uses "bits"; "float" is there for people reading the header.
json PrefToJson(const engine::PrefValue& v) {
  if (auto* i = std::get_if<int>(&v)) return json{{"int", *i}};
  if (auto* f = std::get_if<float>(&v)) {
    // The float's bits, so the value comes back exactly.
    std::uint32_t bits;
    std::memcpy(&bits, f, sizeof bits);
    return json{{"float", *f}, {"bits", bits}};
  }
  return json{{"string", std::get<std::string>(v)}};
}

}  // namespace

const char* BuildId() { return BRAWLIX_BUILD_ID; }

double RecordedSeconds(const Recording& recording) {
  double total = 0;
  for (const RecordedFrame& f : recording.frames) total += f.delta;
  return total;
}

bool WriteRecording(const Recording& r, const std::string& path, std::string* why) {
  // Encoded before the header is built, since the header holds the body's size and check sum.
  const std::string body = EncodeBody(r);
  json profile = json::object();
  for (const auto& [key, value] : r.profile) profile[key] = PrefToJson(value);
  json header = {{"build", r.build},
                 {"seed", r.seed},
                 {"scene", r.scene},
                 {"mode", r.mode},
                 {"chapter", r.chapter},
                 {"level", r.level},
                 {"enemies", r.enemies},
                 {"traps", r.traps},
                 {"autoplay", r.autoplay},
                 {"tutorialDone", r.tutorialDone},
                 {"weapons", r.weapons},
                 {"windowed", r.windowed},
                 {"width", r.width},
                 {"height", r.height},
                 {"services", r.services},
                 {"clock", r.clock},
                 {"profile", profile},
                 {"frames", r.frames.size()},
                 {"stickChanges", r.stick.size()},
                 {"bytes", body.size()},
                 {"check", Hex(CheckSum(body))},
                 {"runnerOutcome", r.runnerOutcome},
                 {"decidedAt", r.decidedFrame},
                 {"summary", json::parse(r.summary.empty() ? "{}" : r.summary, nullptr, false)}};
  namespace fs = std::filesystem;
  // A folder that cannot be made is not reported here: opening the temporary file then fails and
  // gives the message.
  std::error_code ec;
  fs::path target(path);
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  // It lies in the target's own folder, so the rename stays within one file system and a
  // half-written file never carries the final name.
  const std::string temporary = path + ".part";
  {
    // Binary mode keeps the body's bytes as they are; a text stream may translate line ends on
    // some platforms, and the check sum would no longer match.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    // dump() without an indent writes one line and escapes line breaks inside strings.
    // ReadRecording relies on this: it takes the header with a single getline and everything after
    // it as the body.
    out << kFirstLine << ' ' << kRecordingFormat << '\n' << header.dump() << '\n' << body;
    // Without the flush, an error on still buffered bytes would show up only in the destructor,
    // after the test below. Leaving the block closes the file before it is renamed.
    out.flush();
    if (!out) {
      if (why) *why = "cannot write '" + temporary + "'";
      fs::remove(temporary, ec);
      return false;
    }
  }
  fs::rename(temporary, target, ec);
  if (ec) {
    // The message is taken before the clean-up, which reuses ec.
    if (why) *why = "cannot write '" + path + "': " + ec.message();
    fs::remove(temporary, ec);
    return false;
  }
  return true;
}

std::optional<Recording> ReadRecording(const std::string& path, std::string* why) {
  namespace fs = std::filesystem;
  auto fail = [&](const std::string& problem) -> std::optional<Recording> {
    if (why) *why = "recording '" + path + "': " + problem;
    return std::nullopt;
  };
  std::error_code ec;
  if (!fs::exists(path, ec)) return fail("no such file");
  if (!fs::is_regular_file(path, ec)) return fail("not a regular file");
  // On an error file_size gives the largest possible number, so a file whose size cannot be read
  // is refused here too.
  if (fs::file_size(path, ec) > kMaxRecordingBytes)
    return fail("larger than " + std::to_string(kMaxRecordingBytes >> 20) + " MB, not a recording");
  std::ifstream in(path, std::ios::binary);
  std::string first, headerLine;
  if (!std::getline(in, first)) return fail("cannot be read");
  std::istringstream firstWords(first);
  std::string magic;
  int format = 0;
  if (!(firstWords >> magic) || magic != kFirstLine) return fail("not a Brawlix recording (its first line)");
  if (!(firstWords >> format) || format != kRecordingFormat)
    return fail("field \"format\" is " + first.substr(magic.size()) + ", this build reads format " +
                std::to_string(kRecordingFormat));
  if (!std::getline(in, headerLine)) return fail("field \"header\": missing");
  // With exceptions turned off, broken JSON gives a discarded value, which is not an object and
  // fails the next test.
  json h = json::parse(headerLine, nullptr, false);
  if (!h.is_object()) return fail("field \"header\": not a JSON object");
  // Gives a pointer into h, or null both for an absent field and for one of another type; required
  // fields turn null into an error, optional ones keep their default.
  auto field = [&](const char* name, json::value_t type) -> const json* {
    auto it = h.find(name);
    if (it == h.end()) return nullptr;
    // The parser stores 3 as unsigned and -3 as signed, so a request for a signed number has to
    // take both. A request for an unsigned one still refuses -3.
    if (it->type() != type && !(type == json::value_t::number_unsigned && it->is_number_unsigned()) &&
        !(type == json::value_t::number_integer && it->is_number_integer()))
      return nullptr;
    return &*it;
  };
  Recording r;
  const json* build = field("build", json::value_t::string);
  if (!build) return fail("field \"build\": missing");
  r.build = build->get<std::string>();
  // Tested before the remaining fields, so a file from another build gets this message and not a
  // complaint about some field.
  if (r.build != BuildId())
    return fail("field \"build\" is " + r.build + ", made by another build than this one (" + BuildId() +
                "); replay it with the build that made it");
  using T = json::value_t;
  struct IntField {
    const char* name;
    int* into;
    int low, high;
  } ints[] = {{"chapter", &r.chapter, 1, 99},
              {"level", &r.level, 1, 999},
              {"enemies", &r.enemies, 1, 3},
              {"width", &r.width, 16, 8192},
              {"height", &r.height, 16, 8192}};
  for (const IntField& f : ints) {
    const json* v = field(f.name, T::number_integer);
    // The range is tested in 64 bits before the value is narrowed: 4294967297 would otherwise turn
    // into 1 as an int and pass as a chapter.
    if (!v || v->get<long long>() < f.low || v->get<long long>() > f.high)
      return fail(std::string("field \"") + f.name + "\": missing or not a whole number from " + std::to_string(f.low) +
                  " to " + std::to_string(f.high));
    *f.into = v->get<int>();
  }
  const json* seed = field("seed", T::number_unsigned);
  if (!seed) return fail("field \"seed\": missing or not a whole number");
  r.seed = seed->get<std::uint64_t>();
  struct TextField {
    const char* name;
    std::string* into;
  } texts[] = {{"scene", &r.scene}, {"mode", &r.mode}, {"services", &r.services}, {"runnerOutcome", &r.runnerOutcome}};
  for (const TextField& f : texts) {
    const json* v = field(f.name, T::string);
    if (!v) return fail(std::string("field \"") + f.name + "\": missing or not text");
    *f.into = v->get<std::string>();
  }
  struct FlagField {
    const char* name;
    bool* into;
  } flags[] = {{"traps", &r.traps}, {"autoplay", &r.autoplay}, {"windowed", &r.windowed}};
  for (const FlagField& f : flags) {
    const json* v = field(f.name, T::boolean);
    if (!v) return fail(std::string("field \"") + f.name + "\": missing or not true/false");
    *f.into = v->get<bool>();
  }
  // Recordings from before the tutorial have no such field.
  if (const json* past = field("tutorialDone", T::boolean)) r.tutorialDone = past->get<bool>();
  if (const json* clock = field("clock", T::string)) {
    r.clock = clock->get<std::string>();
    if (!r.clock.empty() && !engine::DateTime::Parse(r.clock))
      return fail("field \"clock\" is '" + r.clock + "', not a local time like 2027-01-04 23:59:00");
  }
  const json* weapons = field("weapons", T::array);
  if (!weapons || weapons->size() > 2) return fail("field \"weapons\": missing or more than two");
  for (const json& w : *weapons) {
    if (!w.is_number_integer() || w.get<long long>() < 0 || w.get<long long>() > 255)
      return fail("field \"weapons\": not a list of weapon numbers");
    r.weapons.push_back(w.get<int>());
  }
  const json* profile = field("profile", T::object);
  if (!profile) return fail("field \"profile\": missing or not an object");
  for (const auto& [key, value] : profile->items()) {
    // contains() is false for anything but an object, so a bare value such as 5 falls through to
    // the error at the end.
    if (value.contains("int") && value["int"].is_number_integer()) {
      r.profile.emplace_back(key, engine::PrefValue(value["int"].get<int>()));
    } else if (value.contains("bits") && value["bits"].is_number_unsigned()) {
      std::uint32_t bits = value["bits"].get<std::uint32_t>();
      float f;
      std::memcpy(&f, &bits, sizeof f);
      r.profile.emplace_back(key, engine::PrefValue(f));
    } else if (value.contains("string") && value["string"].is_string()) {
      r.profile.emplace_back(key, engine::PrefValue(value["string"].get<std::string>()));
    } else {
      return fail("field \"profile\": the value of \"" + key + "\" is not {\"int\"}, {\"bits\"} or {\"string\"}");
    }
  }
  const json* frames = field("frames", T::number_unsigned);
  const json* sticks = field("stickChanges", T::number_unsigned);
  const json* bytes = field("bytes", T::number_unsigned);
  const json* check = field("check", T::string);
  if (!frames) return fail("field \"frames\": missing or not a count");
  if (!sticks) return fail("field \"stickChanges\": missing or not a count");
  if (!bytes || !check) return fail("field \"bytes\" or \"check\": missing");
  if (const json* summary = field("summary", T::object)) r.summary = summary->dump();
  if (const json* decided = field("decidedAt", T::number_integer)) r.decidedFrame = decided->get<long long>();
  // With 100 frames the allowed values are -1 to 99; -1 is also what stays when the field is
  // absent.
  if (r.decidedFrame < -1 || r.decidedFrame >= static_cast<long long>(frames->get<std::uint64_t>()))
    return fail("field \"decidedAt\": not one of the recorded frames");
  // Stream buffer iterators take the raw bytes; formatted reading would skip those that look like
  // white space.
  std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Compared before the check sum, so a file cut short is named as such and not merely as damaged.
  if (body.size() != bytes->get<std::uint64_t>())
    return fail("field \"bytes\" says " + std::to_string(bytes->get<std::uint64_t>()) +
                " bytes of frames, the file has " + std::to_string(body.size()) + ": cut short or damaged");
  if (Hex(CheckSum(body)) != check->get<std::string>())
    return fail("field \"check\" does not match the frames: the file is damaged");

  Reader rd(body);
  const std::uint64_t frameCount = frames->get<std::uint64_t>();
  // A frame takes at least its flags byte, so a greater count cannot be true. The test has to come
  // before reserve, which would otherwise ask for as much memory as a damaged header says.
  if (frameCount > body.size()) return fail("field \"frames\": more frames than bytes");
  r.frames.reserve(frameCount);
  // Kept outside the loop, because a frame without a time flag takes over the previous frame's
  // time.
  double delta = 0;
  for (std::uint64_t i = 0; i < frameCount && rd.ok(); ++i) {
    RecordedFrame f;
    std::uint8_t bits = rd.Byte();
    if (bits & ~7u) return fail("frame " + std::to_string(i) + ": unknown flags");
    if (bits & 1) delta = static_cast<double>(rd.Varint()) / 1e6;
    if (bits & 2) delta = rd.Raw<double>();
    if (!std::isfinite(delta) || delta < 0 || delta > 60)
      return fail("frame " + std::to_string(i) + ": bad frame time");
    f.delta = delta;
    if (bits & 4) {
      std::uint64_t n = rd.Varint();
      if (n > 4096) return fail("frame " + std::to_string(i) + ": too many input events");
      for (std::uint64_t k = 0; k < n && rd.ok(); ++k) {
        RecordedEvent e;
        std::uint8_t kind = rd.Byte();
        // Tested before the cast, so no value outside the enum gets in. PadStick is the upper
        // bound, so a kind added after it needs this bound moved.
        if (kind < 1 || kind > static_cast<std::uint8_t>(RecordedEvent::Kind::PadStick))
          return fail("frame " + std::to_string(i) + ": unknown input event kind " + std::to_string(kind));
        e.kind = static_cast<RecordedEvent::Kind>(kind);
        e.code = rd.Byte();
        if (HasPosition(e.kind)) {
          e.x = rd.Raw<float>();
          e.y = rd.Raw<float>();
          if (!std::isfinite(e.x) || !std::isfinite(e.y)) return fail("frame " + std::to_string(i) + ": bad position");
        }
        f.events.push_back(e);
      }
    }
    r.frames.push_back(std::move(f));
  }
  std::uint64_t call = 0;
  // The header's count is not bounded beforehand; the loop ends anyway once the bytes run out,
  // since each change reads at least nine.
  for (std::uint64_t i = 0; i < sticks->get<std::uint64_t>() && rd.ok(); ++i) {
    call += rd.Varint();
    // Braces evaluate from left to right, so x is read before y. The arguments of a function call
    // would carry no such promise.
    StickChange s{call, rd.Raw<float>(), rd.Raw<float>()};
    if (!std::isfinite(s.x) || !std::isfinite(s.y)) return fail("stick change " + std::to_string(i) + ": bad value");
    r.stick.push_back(s);
  }
  // Values decoded after a failed read may already be in r; this test keeps them from being
  // returned.
  if (!rd.ok()) return fail("field \"frames\": the frames end early");
  if (!rd.atEnd()) return fail("field \"bytes\": bytes left over after the frames");
  return r;
}

}  // namespace app
