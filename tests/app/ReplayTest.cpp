// Recordings and replays: a fight played in a window (keys, the mouse on the stick, power-up taps,
// the pause) replays headless to the very same summary, every time; damaged or foreign recordings
// are refused with the file and the field; a clip is an animated WebP of the fight's last seconds.
#include <gtest/gtest.h>
#include <webp/demux.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Prefs.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;
  std::string out;
};

Outcome Sh(const std::string& cmd) {
  Outcome r;
  FILE* p = popen(cmd.c_str(), "r");
  std::array<char, 512> buf{};
  while (p && fgets(buf.data(), buf.size(), p)) r.out += buf.data();
  int st = p ? pclose(p) : -1;
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

std::string Brawlix() { return std::string(BRAWLIX_BUILD_DIR) + "/brawlix"; }

class Replay : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("brawlix_replay_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string At(const std::string& name) const { return (dir_ / name).string(); }

  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static std::string WithoutWallTime(const std::string& summary) {
    const size_t at = summary.find(",\"wallSeconds\":");
    return at == std::string::npos ? summary : summary.substr(0, at) + summary.substr(summary.find(',', at + 1));
  }

  fs::path dir_;
};

struct Decoded {
  bool ok = false;
  int width = 0, height = 0, frames = 0, lastMs = 0;
};

Decoded DecodeWebp(const std::string& bytes) {
  Decoded d;
  WebPData data{reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
  WebPAnimDecoderOptions options;
  WebPAnimDecoderOptionsInit(&options);
  WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
  if (!decoder) return d;
  WebPAnimInfo info;
  if (WebPAnimDecoderGetInfo(decoder, &info)) {
    d.width = static_cast<int>(info.canvas_width);
    d.height = static_cast<int>(info.canvas_height);
    uint8_t* pixels = nullptr;
    int timestamp = 0;
    while (WebPAnimDecoderGetNext(decoder, &pixels, &timestamp)) {
      ++d.frames;
      d.lastMs = timestamp;
    }
    d.ok = d.frames == static_cast<int>(info.frame_count);
  }
  WebPAnimDecoderDelete(decoder);
  return d;
}

// Taps on two power-ups (first, while the fighter surely stands), keys, a mouse drag on the stick and the pause in and
// out, by xdotool in a real window; the recording then replays headless ten times to the summary the window ended with.
TEST_F(Replay, AWindowFightReplaysHeadlessToTheSameSummaryTenTimesOver) {
  if (!std::getenv("DISPLAY") || Sh("command -v xdotool >/dev/null && echo yes").out.empty())
    GTEST_SKIP() << "needs a display and xdotool";
  const std::string recording = At("window.brec");
  // Chapter 2, level 15: three enemies a wave, thorns and a saw.
  std::string game = "ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy " +
                     Brawlix() + " --mode story --chapter 2 --level 15 --seconds 18 --record " + recording +
                     " --profile " + At("profile.db") + " >/dev/null 2>&1 &";
  std::string player = R"(
W=$(xdotool search --sync --name '^Brawlix$' | head -1)
xdotool windowfocus $W 2>/dev/null
sleep 4.5
xdotool mousemove --window $W 45 652 click 1; sleep 0.5
xdotool mousemove --window $W 135 652 click 1; sleep 0.5
xdotool keydown Right; sleep 1.2; xdotool keyup Right
xdotool keydown Up; sleep 0.6; xdotool keyup Up
xdotool mousemove --window $W 1000 520 mousedown 1; sleep 0.1
for i in 1 2 3 4 5 6 7 8; do xdotool mousemove --window $W $((1000 - i*15)) $((520 - i*10)); sleep 0.1; done
xdotool mouseup 1
xdotool key Escape; sleep 1; xdotool key Escape
wait
)";
  Sh("( " + game + player + ") 2>/dev/null");
  ASSERT_TRUE(fs::exists(recording)) << "the window run wrote its recording";
  EXPECT_LT(fs::file_size(recording), 20000u) << "18 s of a window fight stay small";

  std::string first;
  for (int round = 0; round < 10; ++round) {
    Outcome r = Sh(Brawlix() + " --headless --replay " + recording + " 2>/dev/null");
    ASSERT_EQ(r.status, 0) << r.out;
    // Same end to the last field: outcome, health, hits, damage totals and time.
    EXPECT_NE(r.out.find("\"replayMatches\":true"), std::string::npos) << "round " << round << ": " << r.out;
    if (round == 0) {
      first = WithoutWallTime(r.out);
      EXPECT_NE(first.find("\"level\":15"), std::string::npos) << first;
      // The taps on the first two power-ups were played: one of each is spent.
      EXPECT_NE(first.find("\"profilePowerUps\":[2,2,3,3]"), std::string::npos) << first;
    } else {
      EXPECT_EQ(WithoutWallTime(r.out), first) << "round " << round;
    }
  }
}

// "Save clip" on a window fight's win screen, tapped before the fight is over (its card not drawn yet) and twice
// after: the clip asked for first is made once the fight's recording is written, each later tap makes one at once,
// and each is an animated WebP of the fight's last six seconds in the pictures folder.
TEST_F(Replay, SaveClipOnAWindowFightsWinScreenSavesTheClipsInThePicturesFolder) {
  if (!std::getenv("DISPLAY") || Sh("command -v xdotool >/dev/null && echo yes").out.empty())
    GTEST_SKIP() << "needs a display and xdotool";
  const fs::path pictures = dir_ / "pictures", fights = dir_ / "replays";
  // The first level with a weaker enemy (a fight of a few seconds, ending past the clip's six): the
  // fight plays in real time, and how long the shipped one lasts is the balance's business.
  const fs::path assets = dir_ / "assets";
  fs::create_directories(assets);
  fs::copy(fs::path(BRAWLIX_SOURCE_DIR) / "assets/Resources", assets / "Resources", fs::copy_options::recursive);
  const fs::path chapter = assets / "Resources/Chapter/Chapter 1.json";
  std::string text;
  {
    std::ifstream in(chapter);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const size_t health = text.find("\"coefficientHP\": ");
  ASSERT_NE(health, std::string::npos);
  const size_t from = health + std::strlen("\"coefficientHP\": ");
  text.replace(from, text.find_first_of(",\n}", from) - from, "3");
  std::ofstream(chapter) << text;
  std::string game =
      "ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "
      "XDG_PICTURES_DIR=" +
      pictures.string() + " " + Brawlix() + " --mode story --chapter 1 --level 1 --autoplay --seconds 40 --assets " +
      assets.string() + " --profile " + At("profile.db") + " >/dev/null 2>&1 &";
  // Taps where the win screen's Save clip sits (the fight's timer is there before it, and takes no taps) until the
  // fight's recording is kept, so every one of them came before; then two more a second apart (clips are named by
  // the second).
  std::string player = R"(
W=$(xdotool search --sync --name '^Brawlix$' | head -1)
for i in $(seq 160); do
  ls )" + fights.string() +
                       R"(/fight-*.brec >/dev/null 2>&1 && break
  xdotool mousemove --window $W 1080 50 click 1 2>/dev/null
  sleep 0.25
done
sleep 1.1; xdotool mousemove --window $W 1080 50 click 1 2>/dev/null
sleep 1.1; xdotool mousemove --window $W 1080 50 click 1 2>/dev/null
wait
)";
  Sh("( " + game + player + ") 2>/dev/null");
  ASSERT_TRUE(fs::exists(fights)) << "the fight ended and its recording was kept";
  // The clips are made by processes of their own, which may still be at it.
  std::vector<std::string> clips;
  for (int wait = 0; wait < 120 && clips.size() < 3; ++wait) {
    if (wait > 0) Sh("sleep 0.25");
    clips.clear();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(pictures, ec))
      if (entry.path().extension() == ".webp") clips.push_back(entry.path().string());
  }
  ASSERT_EQ(clips.size(), 3u) << "one clip a tap: the early one once the fight was over, the two later at once";
  for (const std::string& clip : clips) {
    Decoded d = DecodeWebp(Read(clip));
    ASSERT_TRUE(d.ok) << clip;
    EXPECT_EQ(d.width, 480);
    EXPECT_EQ(d.height, 270);
    EXPECT_EQ(d.frames, 120) << clip;
  }
}

// A bot fight recorded headless: its replay ends where it did, and a recording of each fight that
// ends in a window-like run is kept beside the profile.
TEST_F(Replay, ABotFightReplaysToTheSameEndAndKeepsItsFrames) {
  const std::string recording = At("bot.brec");
  Outcome original =
      Sh(Brawlix() + " --headless --scene sandbox --enemies 3 --traps --autoplay --seed 2 --seconds 30 " + "--record " +
         recording + " 2>/dev/null");
  ASSERT_EQ(original.status, 0);
  Outcome replay = Sh(Brawlix() + " --headless --replay " + recording + " 2>/dev/null");
  ASSERT_EQ(replay.status, 0) << replay.out;
  EXPECT_NE(replay.out.find("\"replayMatches\":true"), std::string::npos) << replay.out;
  std::string replayed = WithoutWallTime(replay.out);
  replayed.erase(replayed.find(",\"replayMatches\""), std::string(",\"replayMatches\":true").size());
  EXPECT_EQ(replayed, WithoutWallTime(original.out)) << "the same outcome, health, hits and time";
  EXPECT_NE(replay.out.find("\"outcome\":\"win\""), std::string::npos) << replay.out;
  EXPECT_LT(fs::file_size(recording), 16000u);
}

// Each fight's recording is written beside the profile as it ends, the newest five kept, and
// replays to that end.
TEST_F(Replay, EachFightEndKeepsItsRecordingBesideTheProfileTheNewestFive) {
  // Diamonds a fight never touches: its summary still reports them.
  ASSERT_TRUE(engine::Prefs::Open(At("profile.db")));
  engine::Prefs::SetInt("Diamond", 7);
  engine::Prefs::Close();
  const std::string run = Brawlix() +
                          " --headless --mode story --chapter 1 --level 1 --autoplay --seconds 150 --profile " +
                          At("profile.db") + " --record " + At("run.brec") + " >/dev/null 2>&1";
  for (int fight = 0; fight < 7; ++fight) ASSERT_EQ(Sh(run).status, 0) << "fight " << fight;
  std::vector<std::string> kept;
  for (const auto& entry : fs::directory_iterator(dir_ / "replays")) kept.push_back(entry.path().string());
  std::sort(kept.begin(), kept.end());
  ASSERT_EQ(kept.size(), 5u);
  // Won or lost, each replays to its end, the profile's totals in the summary included.
  for (const std::string& file : kept) {
    Outcome r = Sh(Brawlix() + " --headless --replay " + file + " 2>/dev/null");
    EXPECT_EQ(r.status, 0) << file;
    EXPECT_NE(r.out.find("\"replayMatches\":true"), std::string::npos) << file << ": " << r.out;
  }
}

// Each refused file gets one line naming it and the field, exit code 1, and no summary.
TEST_F(Replay, ADamagedOrForeignRecordingIsRefusedNamingTheFileAndTheField) {
  const std::string good = At("good.brec");
  ASSERT_EQ(
      Sh(Brawlix() + " --headless --scene sandbox --autoplay --seconds 2 --record " + good + " >/dev/null").status, 0);
  const std::string text = Read(good);
  const size_t headerStart = text.find('\n') + 1, bodyStart = text.find('\n', headerStart) + 1;
  ASSERT_LT(bodyStart, text.size());
  auto replaceIn = [&text](const std::string& from, const std::string& to) {
    std::string t = text;
    const size_t at = t.find(from);
    return at == std::string::npos ? std::string() : t.replace(at, from.size(), to);
  };
  const size_t buildAt = text.find("\"build\":\"") + 9;
  const std::string build = text.substr(buildAt, text.find('"', buildAt) - buildAt);
  std::string flipped = text;
  flipped[bodyStart + 3] = static_cast<char>(flipped[bodyStart + 3] ^ 0x10);

  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
    const char* reason;
  } cases[] = {
      {"folder", [](const std::string& p) { fs::create_directories(p); }, "not a regular file"},
      {"missing", [](const std::string&) {}, "no such file"},
      {"huge",
       [](const std::string& p) {
         std::ofstream(p).close();
         fs::resize_file(p, 65ull << 20);  // sparse: nothing is really written
       },
       "larger than 64 MB"},
      {"text", [](const std::string& p) { std::ofstream(p) << "hello\n"; }, "not a Brawlix recording"},
      {"format",
       [&](const std::string& p) { std::ofstream(p) << replaceIn("brawlix-recording 1", "brawlix-recording 7"); },
       "field \"format\""},
      {"foreign", [&](const std::string& p) { std::ofstream(p) << replaceIn(build, "0123456789ab"); },
       "field \"build\" is 0123456789ab, made by another build"},
      {"header", [&](const std::string& p) { std::ofstream(p) << replaceIn("{\"autoplay\"", "{autoplay"); },
       "field \"header\""},
      {"enemies", [&](const std::string& p) { std::ofstream(p) << replaceIn("\"enemies\":1", "\"enemies\":9"); },
       "field \"enemies\""},
      {"clock", [&](const std::string& p) { std::ofstream(p) << replaceIn("\"clock\":\"", "\"clock\":\"soon "); },
       "field \"clock\""},
      {"flipped", [&](const std::string& p) { std::ofstream(p) << flipped; }, "field \"check\""},
      {"cut", [&](const std::string& p) { std::ofstream(p) << text.substr(0, text.size() - 5); }, "field \"bytes\""},
  };
  for (const Case& c : cases) {
    const std::string path = At(std::string(c.name) + ".brec");
    c.make(path);
    Outcome r = Sh(Brawlix() + " --headless --replay " + path + " 2>&1 >/dev/null");
    EXPECT_EQ(r.status, 1) << c.name << ": " << r.out;
    EXPECT_NE(r.out.find("recording '" + path + "'"), std::string::npos) << c.name << ": " << r.out;
    EXPECT_NE(r.out.find(c.reason), std::string::npos) << c.name << ": " << r.out;
    EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << c.name << ": one line";
  }
  // Options a replay cannot take, and a clip without a replay, are option errors.
  EXPECT_EQ(Sh(Brawlix() + " --headless --replay " + good + " --mode survival 2>/dev/null").status, 2);
  EXPECT_EQ(Sh(Brawlix() + " --headless --clip " + At("c.webp") + " 2>/dev/null").status, 2);
  EXPECT_EQ(Sh(Brawlix() + " --headless --record " + At("r.brec") + " --drive " + good + " 2>/dev/null").status, 2);
}

// Six seconds ending just after the knockout at 20 frames a second, 480 x 270; a shorter
// recording gives its whole length.
TEST_F(Replay, AClipDecodesToItsFramesAtItsSize) {
  struct Case {
    const char* name;
    const char* run;
    int frames;
    int endMs;
  } cases[] = {
      {"knockout", "--scene sandbox --enemies 3 --traps --autoplay --seed 2 --seconds 30", 120, 6000},
      {"short", "--scene sandbox --enemies 1 --seconds 2", 40, 2000},
  };
  for (const Case& c : cases) {
    const std::string recording = At(std::string(c.name) + ".brec"), clip = At(std::string(c.name) + ".webp");
    ASSERT_EQ(Sh(Brawlix() + " --headless " + c.run + " --record " + recording + " >/dev/null 2>&1").status, 0);
    Outcome made = Sh(Brawlix() + " --replay " + recording + " --clip " + clip + " 2>&1");
    ASSERT_EQ(made.status, 0) << c.name << ": " << made.out;
    EXPECT_NE(made.out.find("\"replayMatches\":true"), std::string::npos) << "drawing changes nothing: " << made.out;
    const std::string bytes = Read(clip);
    EXPECT_LT(bytes.size(), 2u << 20) << c.name;
    Decoded d = DecodeWebp(bytes);
    ASSERT_TRUE(d.ok) << c.name << ": libwebp decodes it";
    EXPECT_EQ(d.width, 480) << c.name;
    EXPECT_EQ(d.height, 270) << c.name;
    EXPECT_EQ(d.frames, c.frames) << c.name;
    EXPECT_EQ(d.lastMs, c.endMs) << c.name;
  }
}

}  // namespace
