// Scripts through the real UI: the executable plays taps and expectations, reports a failing
// step with its line, lists the tappable objects, and a real window takes xdotool clicks at them.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Outcome {
  int status = -1;
  std::string out;
};

// Runs a shell command to its end and collects its stdout; stderr is included only if the command
// redirects it. The status is -1 when the pipe cannot be opened or the shell is ended by a signal.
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

// Writes the script to a temporary file and returns its path; the caller removes it. The process
// id in the name keeps parallel test runs apart, but within one process the same name overwrites
// the earlier script.
std::string Script(const std::string& name, const std::string& text) {
  auto path = std::filesystem::temp_directory_path() / ("brawlix_" + std::to_string(::getpid()) + "_" + name);
  std::ofstream(path) << text;
  return path.string();
}

TEST(Drive, MenuToAFightAndBackWithOneCarrierAfterEachSwitch) {
  std::string s = Script("flow.drive", R"(# the main menu, a survival fight, the pause, home, and a story fight
expect travelers 1
expect banner hidden
# a finger that slides off a button does not press it
drag Menu Canvas/Main/Survival 0 -300
wait 0.3
until screen Main 1
tap Menu Canvas/Main/Survival
until screen Hud 5
expect travelers 1
wait 1
tap Ingame Screens/Hud/Top/Pause
until screen Setting 3
tap Ingame Screens/Setting/Panel/Home
until screen Main 5
expect travelers 1
expect pref PowerUphas 0000
tap Menu Canvas/Main/Story
until screen SelectChapter
expect banner shown
expect text Menu Canvas/Select Chapter/Panel/View/Pages/Chapter Card/Hider/Main/Name Backstreet Brawl
tap Menu Canvas/Select Chapter/Panel/View/Pages/Chapter Card
until screen SelectLevel
tap Menu Canvas/Select Level/Panel/View/Pages/Level Page/Level
wait 0.6
expect active Menu Canvas/Missions
expect text Menu Canvas/Missions/Panel/Title Backstreet Brawl - Level 1
tap Menu Canvas/Missions/Panel/Play
until screen Hud
expect travelers 1
)");
  Outcome r = Sh(Brawlix() + " --headless --tutorial done --drive " + s + " 2>&1");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("\"outcome\":\"driven\""), std::string::npos) << r.out;
  std::filesystem::remove(s);
}

TEST(Drive, AFailingStepNamesItsLineAndTheNearestPaths) {
  struct Case {
    const char* script;
    const char* says;
  };
  const Case cases[] = {
      {"wait 0.5\ntap Menu Canvas/Main/Nope\n", ":2: tap Menu Canvas/Main/Nope: no object at"},
      {"wait 0.5\ntap Menu Canvas/Main/Nope\n", "Menu Canvas/Main/Story"},
      {"until screen Shop 1\n", "after 1 s the screen on top is 'Main'"},
      {"expect text Menu Canvas/Main/Top/Title BRAWL\n", "reads 'BRAWLIX'"},
      {"expect pref Gold 5\n", ":1: expect pref Gold 5: 'Gold' holds"},
      {"jump Menu Canvas\n", ":1: jump Menu Canvas: unknown step 'jump'"},
      {"wait soon\n", "wait needs seconds"},
  };
  for (const Case& c : cases) {
    std::string s = Script("bad.drive", c.script);
    Outcome r = Sh(Brawlix() + " --headless --tutorial done --drive " + s + " 2>&1 >/dev/null");
    EXPECT_NE(r.status, 0) << c.script;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.script << "\n" << r.out;
    std::filesystem::remove(s);
  }
}

TEST(Drive, DumpListsTheVisibleTappablesInWindowPixels) {
  Outcome r = Sh(Brawlix() + " --headless --tutorial done --dump-ui --size 1280x720 2>/dev/null");
  ASSERT_EQ(r.status, 0);
  std::istringstream lines(r.out);
  int rows = 0;
  bool story = false;
  for (std::string line; std::getline(lines, line);) {
    size_t tab = line.find('\t');
    ASSERT_NE(tab, std::string::npos) << line;
    int x = -1, y = -1, w = -1, h = -1;
    ASSERT_EQ(std::sscanf(line.c_str() + tab + 1, "%d %d %d %d", &x, &y, &w, &h), 4) << line;
    EXPECT_TRUE(x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= 1280 && y + h <= 720) << line;
    if (line.substr(0, tab) == "Menu Canvas/Main/Story") {
      story = true;
      EXPECT_GT(y, 360) << "the story button sits in the lower half (origin top-left)";
    }
    ++rows;
  }
  EXPECT_TRUE(story) << r.out;
  EXPECT_GE(rows, 6) << "settings, daily reward, wheel, shop, story, survival";
  EXPECT_EQ(r.out.find("Select Chapter"), std::string::npos) << "closed screens are not listed";
}

// Every button of the main menu, the settings, the level select and the pause, touched by SDL
// finger events at window coordinates, in windows of two phone shapes and of 16:9 (the web check
// plays the same script with the browser's touches). Each touch is followed by what it does.
TEST(Drive, EveryButtonTakesATouchInPhoneShapedWindows) {
  const std::string script = std::string(BRAWLIX_SOURCE_DIR) + "/tests/data/drive/every-button-by-touch.drive";
  const std::string base =
      (std::filesystem::temp_directory_path() / ("brawlix_touch_" + std::to_string(::getpid()))).string();
  // The three windows play at once: each is a real-time run of about fifteen seconds.
  const char* sizes[] = {"844x390", "915x412", "1280x720"};
  std::string cmd;
  for (const char* size : sizes) {
    std::string out = base + "_" + size;
    cmd += "(SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + Brawlix() + " --tutorial done --drive " + script +
           " --size " + size + " --seconds 90 --profile " + out + ".db >" + out + ".log 2>&1; echo $? >" + out +
           ".status) & ";
  }
  Sh(cmd + "wait");
  for (const char* size : sizes) {
    std::string out = base + "_" + size;
    std::ifstream status(out + ".status"), log(out + ".log");
    std::stringstream text;
    text << log.rdbuf();
    int code = -1;
    status >> code;
    EXPECT_EQ(code, 0) << "in a " << size << " window:\n" << text.str();
    for (const char* suffix : {".db", ".db-wal", ".db-shm", ".log", ".status"}) std::filesystem::remove(out + suffix);
  }
}

// A game controller alone (SDL's virtual one) from the main menu to a fight, its pause and home:
// the focus ring moves by d-pad and stick, A presses, B goes back, Start pauses and resumes.
TEST(Drive, AControllerAlonePlaysFromTheMenuToAFightAndBack) {
  const std::string script = std::string(BRAWLIX_SOURCE_DIR) + "/tests/data/drive/menu-to-fight-by-pad.drive";
  auto profile = std::filesystem::temp_directory_path() / ("brawlix_pad_" + std::to_string(::getpid()) + ".db");
  Outcome r = Sh("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + Brawlix() + " --tutorial done --drive " + script +
                 " --seconds 60 --profile " + profile.string() + " 2>&1");
  EXPECT_EQ(r.status, 0) << r.out;
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(profile.string() + suffix);
}

// Lines of a dump that start with `prefix`.
std::vector<std::string> Lines(const std::string& out, const std::string& prefix) {
  std::vector<std::string> found;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind(prefix, 0) == 0) found.push_back(line.substr(0, line.find('\t')));
  return found;
}

bool Has(const std::vector<std::string>& lines, const std::string& path) {
  return std::find(lines.begin(), lines.end(), path) != lines.end();
}

// What a player can tap on each screen, and nothing slid off it; the paths go back into tap.
TEST(Drive, TheDumpListsWhatCanBeTappedNowWithPathsTapTakes) {
  const std::string cards = "Menu Canvas/Select Chapter/Panel/View/Pages/";
  const std::string levels = "Menu Canvas/Select Level/Panel/View/Pages/";
  std::string s = Script("dump.drive", R"(tap Menu Canvas/Main/Top/Settings
until screen Setting 3
wait 0.6
dump
tap Traveler/Traveling Canvas/Setting/Panel/Close
wait 0.8
tap Menu Canvas/Main/Story
until screen SelectChapter
wait 1
dump
drag Menu Canvas/Select Chapter/Panel/View/Pages/Chapter Card -400 0
wait 1
tap Menu Canvas/Select Chapter/Panel/View/Pages/Chapter Card[2]
until screen ConfirmPopUp 3
tap Menu Canvas/Confirm/Panel/No
wait 0.8
tap Menu Canvas/Select Chapter/Panel/Previous Page
wait 1
tap Menu Canvas/Select Chapter/Panel/View/Pages/Chapter Card
until screen SelectLevel
wait 1
dump
tap Menu Canvas/Select Level/Panel/View/Pages/Level Page/Level
until screen Missions 3
)");
  Outcome r = Sh(Brawlix() + " --headless --tutorial done --size 1280x720 --drive " + s + " 2>&1");
  EXPECT_EQ(r.status, 0) << r.out;
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) {
    size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    int x = -1, y = -1, w = -1, h = -1;
    ASSERT_EQ(std::sscanf(line.c_str() + tab + 1, "%d %d %d %d", &x, &y, &w, &h), 4) << line;
    EXPECT_TRUE(x + w / 2 >= 0 && x + w / 2 <= 1280 && y + h / 2 >= 0 && y + h / 2 <= 720) << "on the screen: " << line;
  }
  auto knobs = Lines(r.out, "Traveler/Traveling Canvas/Setting/Panel/Rows/");
  EXPECT_TRUE(Has(knobs, "Traveler/Traveling Canvas/Setting/Panel/Rows/Row Sound/Switch/Knob")) << r.out;
  EXPECT_TRUE(Has(knobs, "Traveler/Traveling Canvas/Setting/Panel/Rows/Row Blood/Swatch/Blood")) << r.out;
  EXPECT_EQ(knobs.size(), 5u) << "four switches and the blood button";
  EXPECT_TRUE(Has(Lines(r.out, cards), cards + "Chapter Card")) << r.out;
  EXPECT_TRUE(Has(Lines(r.out, cards), cards + "Chapter Card[2]")) << "the second card has its own path";
  EXPECT_TRUE(Lines(r.out, "Menu Canvas/Main/").empty()) << "the main menu's buttons slid off under the screens";
  auto shown = Lines(r.out, levels);
  EXPECT_EQ(shown.size(), 18u) << "the first page of levels only";
  EXPECT_TRUE(Has(shown, levels + "Level Page/Level[18]"));
  EXPECT_FALSE(Has(shown, levels + "Level Page[2]/Level"));
  std::filesystem::remove(s);
}

TEST(Drive, TheFightsDumpListsThePowerUpsAndTheWonCards) {
  std::string s = Script("win.drive", "until screen Endgame Win 150\nwait 1.5\ndump\n");
  Outcome r = Sh(Brawlix() + " --headless --mode story --chapter 1 --level 1 --autoplay --seed 3 --dump-ui --drive " +
                 s + " 2>&1");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(Lines(r.out, "Ingame Canvas/PowerUp Bar/PowerUp ").size(), 4u) << r.out;
  EXPECT_TRUE(Has(Lines(r.out, "Ingame Screens/Endgame Win/Panel/Cards/"),
                  "Ingame Screens/Endgame Win/Panel/Cards/Card 1/States/Open/Open Button"))
      << r.out;
  std::filesystem::remove(s);
}

// A real window under the virtual display: xdotool clicks where --dump-ui said, and the script
// running in the same game waits for the screens the clicks open.
TEST(Drive, AWindowTakesClicksAtTheDumpedRectangles) {
  if (!std::getenv("DISPLAY") || Sh("command -v xdotool >/dev/null && echo yes").out.empty())
    GTEST_SKIP() << "needs a display and xdotool";
  std::string s = Script("window.drive", "until screen Shop 30\nwait 0.5\nuntil screen Main 30\n");
  auto profile = std::filesystem::temp_directory_path() / ("brawlix_window_" + std::to_string(::getpid()) + ".db");
  // The X11 window loads the system's GL driver, which is unloaded before a sanitizer's leak report
  // and so cannot be told apart from our code: leaks are checked by the headless runs instead.
  std::string cmd = "ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy " +
                    Brawlix() + " --tutorial done --dump-ui --drive " + s + " --seconds 60 --profile " +
                    profile.string() + " 2>/dev/null";
  FILE* game = popen(cmd.c_str(), "r");
  ASSERT_NE(game, nullptr);
  std::array<char, 512> buf{};
  std::string shop, back;
  while ((shop.empty()) && fgets(buf.data(), buf.size(), game)) {
    std::string line = buf.data();
    if (line.rfind("Menu Canvas/Main/Right/Shop\t", 0) == 0) shop = line.substr(line.find('\t') + 1);
  }
  ASSERT_FALSE(shop.empty()) << "the dump lists the shop button";
  int x = 0, y = 0, w = 0, h = 0;
  ASSERT_EQ(std::sscanf(shop.c_str(), "%d %d %d %d", &x, &y, &w, &h), 4);
  std::string win = Sh("xdotool search --sync --name '^Brawlix$' | head -1").out;
  ASSERT_FALSE(win.empty());
  win.pop_back();
  auto click = [&win](int cx, int cy) {
    Sh("xdotool mousemove --window " + win + " " + std::to_string(cx) + " " + std::to_string(cy) +
       " && sleep 0.1 && xdotool click 1");
  };
  click(x + w / 2, y + h / 2);
  // The shop's back button sits in its header's left corner (100, 75 of 1920 x 1080 units).
  Sh("sleep 1.5");
  click(100 * 720 / 1080, 75 * 720 / 1080);
  while (fgets(buf.data(), buf.size(), game)) {
  }
  int st = pclose(game);
  EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << "the script saw the shop open and close";
  std::filesystem::remove(s);
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(profile.string() + suffix);
}

}  // namespace
