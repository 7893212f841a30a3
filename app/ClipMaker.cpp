/*
 * Turns the tail of a recorded run into an animated WebP. RenderClip replays the run, switches
 * rendering on for the frames the clip needs and passes each to ClipMaker::Add with its time;
 * Write then closes the last frame, assembles the animation and puts it on disk. StartClip gets
 * the same work done by launching this executable again with --replay and --clip. The encoder's
 * functions are reached through one table, filled on first use and shared by every ClipMaker.
 */
#include "app/ClipMaker.h"

#include <SDL.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <type_traits>
#include <vector>

#include "app/Replay.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/TimeState.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"

#if BRAWLIX_HAVE_WEBP
#ifdef BRAWLIX_WEBPMUX_LIBRARY
#include <dlfcn.h>
#endif
#include <webp/encode.h>
#include <webp/mux.h>
#endif

namespace app {

#if BRAWLIX_HAVE_WEBP
namespace {

// Natively the encoder's library is opened when a clip is made: linked, libwebpmux and libwebp
// would be mapped and relocated at every start of the game. The browser's clip worker links them.
// The header's inline initialisers call these versioned entry points.
struct WebpLibrary {
  int (*animOptionsInit)(WebPAnimEncoderOptions*, int) = nullptr;
  WebPAnimEncoder* (*animNew)(int, int, const WebPAnimEncoderOptions*, int) = nullptr;
  int (*animAdd)(WebPAnimEncoder*, WebPPicture*, int, const WebPConfig*) = nullptr;
  int (*animAssemble)(WebPAnimEncoder*, WebPData*) = nullptr;
  const char* (*animError)(WebPAnimEncoder*) = nullptr;
  void (*animDelete)(WebPAnimEncoder*) = nullptr;
  int (*configInit)(WebPConfig*, WebPPreset, float, int) = nullptr;
  int (*pictureInit)(WebPPicture*, int) = nullptr;
  int (*pictureImportRgba)(WebPPicture*, const std::uint8_t*, int) = nullptr;
  void (*pictureFree)(WebPPicture*) = nullptr;
  void (*free)(void*) = nullptr;
  bool loaded = false;
};

// The static is filled once per process, and a failed load is remembered too: later calls see
// loaded == false and neither retry nor print again.
const WebpLibrary& Webp() {
  static const WebpLibrary library = [] {
    WebpLibrary w;
#ifdef BRAWLIX_WEBPMUX_LIBRARY
    // The handle is never closed, because the table keeps pointers into the library until the
    // process ends.
    void* handle = dlopen(BRAWLIX_WEBPMUX_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      std::fprintf(stderr, "brawlix: cannot load the clip encoder: %s\n", dlerror());
      return w;
    }
    // The mux library's handle finds libwebp's functions too (it depends on it).
    bool all = true;
    // A missing function does not stop the binding, so each absent name gets its own line on
    // stderr, but one is enough to leave loaded false.
    auto bind = [&](auto& fn, const char* name) {
      // The cast takes its type from the table's field, and nothing checks that against the
      // library. A field's signature must match the function bound to it below.
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(handle, name));
      if (!fn) {
        std::fprintf(stderr, "brawlix: the clip encoder lacks %s\n", name);
        all = false;
      }
    };
    bind(w.animOptionsInit, "WebPAnimEncoderOptionsInitInternal");
    bind(w.animNew, "WebPAnimEncoderNewInternal");
    bind(w.animAdd, "WebPAnimEncoderAdd");
    bind(w.animAssemble, "WebPAnimEncoderAssemble");
    bind(w.animError, "WebPAnimEncoderGetError");
    bind(w.animDelete, "WebPAnimEncoderDelete");
    bind(w.configInit, "WebPConfigInitInternal");
    bind(w.pictureInit, "WebPPictureInitInternal");
    bind(w.pictureImportRgba, "WebPPictureImportRGBA");
    bind(w.pictureFree, "WebPPictureFree");
    bind(w.free, "WebPFree");
    w.loaded = all;
#else
    w.animOptionsInit = WebPAnimEncoderOptionsInitInternal;
    w.animNew = WebPAnimEncoderNewInternal;
    w.animAdd = WebPAnimEncoderAdd;
    w.animAssemble = WebPAnimEncoderAssemble;
    w.animError = WebPAnimEncoderGetError;
    w.animDelete = WebPAnimEncoderDelete;
    w.configInit = WebPConfigInitInternal;
    w.pictureInit = WebPPictureInitInternal;
    w.pictureImportRgba = WebPPictureImportRGBA;
    w.pictureFree = WebPPictureFree;
    w.free = WebPFree;
    w.loaded = true;
#endif
    return w;
  }();
  return library;
}

}  // namespace

struct ClipMaker::Encoder {
  WebPAnimEncoder* encoder = nullptr;
  WebPConfig config{};
  std::vector<std::uint8_t> rgba;
  // A non-null encoder implies that the library loaded, since the constructor creates one only
  // after that check.
  ~Encoder() {
    if (encoder) Webp().animDelete(encoder);
  }
};

// Construction never reports a failure itself: it leaves the encoder null, and Add and Write turn
// that into a reason.
ClipMaker::ClipMaker() : encoder_(std::make_unique<Encoder>()) {
  const WebpLibrary& webp = Webp();
  if (!webp.loaded) return;
  WebPAnimEncoderOptions options;
  if (!webp.animOptionsInit(&options, WEBP_MUX_ABI_VERSION)) return;
  options.anim_params.loop_count = 0;  // loops for ever
  encoder_->encoder = webp.animNew(kWidth, kHeight, &options, WEBP_MUX_ABI_VERSION);
  // An encoder without a valid config is dropped again, so null stays the one sign of failure. The
  // quality must be set after this call, which fills in the whole config.
  if (!webp.configInit(&encoder_->config, WEBP_PRESET_DEFAULT, 75.f, WEBP_ENCODER_ABI_VERSION)) {
    webp.animDelete(encoder_->encoder);
    encoder_->encoder = nullptr;
  }
  // Lossy at a modest quality: six seconds stay well under 2 MB and the fighters stay crisp.
  encoder_->config.quality = 55;
  // Methods run from 0, the fastest, to 6, the slowest with the best compression.
  encoder_->config.method = 4;
  // One buffer of 480 * 270 * 4 = 518400 bytes serves every frame.
  encoder_->rgba.resize(static_cast<size_t>(kWidth) * kHeight * 4);
}

// Defaulted here rather than in the header, because unique_ptr needs the complete Encoder to
// delete it.
ClipMaker::~ClipMaker() = default;

bool ClipMaker::Available() { return Webp().loaded; }

bool ClipMaker::Add(SDL_Surface* frame, int atMs, std::string* why) {
  // The comma form stores the reason and then returns false, so `why` must not be null. The
  // failures below use it too.
  if (!encoder_->encoder) return *why = "the encoder could not start", false;
  // On a little-endian machine this format lies in memory as R, G, B, A, the order that the
  // averaging and the RGBA import rely on.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(frame, SDL_PIXELFORMAT_ABGR8888, 0);
  if (!rgba) return *why = SDL_GetError(), false;
  // Each clip pixel is the average of the source pixels it covers.
  const int sw = rgba->w, sh = rgba->h;
  for (int y = 0; y < kHeight; ++y) {
    // With 720 source rows, clip row 0 covers rows 0 and 1, and clip row 1 starts at 720 / 270 = 2
    // and ends before 1440 / 270 = 5. Each range begins where the last one ended, so no row is
    // lost. The max keeps at least one row when the source is smaller than the clip, so the count
    // below is never zero.
    const int y0 = y * sh / kHeight, y1 = std::max(y0 + 1, (y + 1) * sh / kHeight);
    for (int x = 0; x < kWidth; ++x) {
      const int x0 = x * sw / kWidth, x1 = std::max(x0 + 1, (x + 1) * sw / kWidth);
      unsigned sum[3] = {0, 0, 0}, count = 0;
      for (int sy = y0; sy < y1; ++sy) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + sy * rgba->pitch;
        for (int sx = x0; sx < x1; ++sx, ++count)
          for (int c = 0; c < 3; ++c) sum[c] += row[sx * 4 + c];
      }
      std::uint8_t* out = &encoder_->rgba[(static_cast<size_t>(y) * kWidth + x) * 4];
      for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>(sum[c] / count);
      out[3] = 255;
    }
  }
  SDL_FreeSurface(rgba);
  const WebpLibrary& webp = Webp();
  WebPPicture picture;
  if (!webp.pictureInit(&picture, WEBP_ENCODER_ABI_VERSION)) return *why = "cannot set up a picture", false;
  // The size and the ARGB flag must be set before the import, which allocates the picture from
  // them.
  picture.width = kWidth;
  picture.height = kHeight;
  picture.use_argb = 1;
  bool ok = webp.pictureImportRgba(&picture, encoder_->rgba.data(), kWidth * 4) &&
            webp.animAdd(encoder_->encoder, &picture, atMs, &encoder_->config);
  // Freed whether or not the frame was added, since the picture's pixels belong to this function.
  webp.pictureFree(&picture);
  if (!ok) return *why = webp.animError(encoder_->encoder), false;
  ++frames_;
  return true;
}

bool ClipMaker::Write(const std::string& path, int endMs, std::string* why) {
  if (!encoder_->encoder || frames_ == 0) return *why = "no frames to write", false;
  const WebpLibrary& webp = Webp();
  // A null picture adds no frame. It gives the time at which the last one ends, which the encoder
  // cannot know otherwise, as each frame carries only its start.
  if (!webp.animAdd(encoder_->encoder, nullptr, endMs, nullptr)) return *why = webp.animError(encoder_->encoder), false;
  WebPData data{};
  if (!webp.animAssemble(encoder_->encoder, &data)) return *why = webp.animError(encoder_->encoder), false;
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::path(path).has_parent_path()) fs::create_directories(fs::path(path).parent_path(), ec);
  // The bytes go to a neighbouring file first and are renamed when complete, so a failed write
  // never leaves half a clip under the final name.
  const std::string temporary = path + ".part";
  bool written = false;
  {
    // The inner scope closes the stream before the rename. A file that could not be opened also
    // shows up here, as the failed state survives to the flush.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.bytes), static_cast<std::streamsize>(data.size));
    written = static_cast<bool>(out.flush());
  }
  // The assembled bytes were allocated by the library and have to go back through its own free, on
  // success and failure alike.
  webp.free(const_cast<std::uint8_t*>(data.bytes));
  if (written) fs::rename(temporary, path, ec);
  if (!written || ec) {
    fs::remove(temporary, ec);
    return *why = "cannot write '" + path + "'", false;
  }
  return true;
}
#else
// Without the encoder the class keeps its interface, and Add and Write fail with a reason, so
// callers need no conditional code.
struct ClipMaker::Encoder {};
ClipMaker::ClipMaker() = default;
ClipMaker::~ClipMaker() = default;
bool ClipMaker::Available() { return false; }
bool ClipMaker::Add(SDL_Surface*, int, std::string* why) { return *why = "this build has no clip encoder", false; }
bool ClipMaker::Write(const std::string&, int, std::string* why) {
  return *why = "this build has no clip encoder", false;
}
#endif

int RenderClip(engine::Runtime& runtime, engine::RenderSystem& render, engine::OffscreenRenderer& offscreen,
               RunReplayer& replayer, const std::string& path) {
  if (!ClipMaker::Available()) {
    std::fprintf(stderr, "brawlix: this build makes no clips\n");
    return 1;
  }
  const Recording& recording = replayer.recording();
  const auto& frames = recording.frames;
  // Times on the run's clock, which counts a frame for at most the longest step a frame may take.
  const double longest = engine::TimeState::Get().maximumDeltaTime;
  // Gives the clock after the first `count` frames. If the longest step were 0.1, deltas of 0.02
  // and 0.5 would count as 0.12.
  auto clockAfter = [&](size_t count) {
    double at = 0;
    for (size_t i = 0; i < count && i < frames.size(); ++i) at += std::min(frames[i].delta, longest);
    return at;
  };
  const double total = clockAfter(frames.size());
  // The knockout: the win, else the player's last fall, else the frame the fight was decided in.
  double knockout = recording.decidedFrame >= 0 ? clockAfter(static_cast<size_t>(recording.decidedFrame) + 1) : total;
  // With exceptions turned off, a malformed summary parses to a discarded value. That is not an
  // object, so the time from decidedFrame stands.
  const nlohmann::json summary =
      nlohmann::json::parse(recording.summary.empty() ? "{}" : recording.summary, nullptr, false);
  if (summary.is_object()) {
    if (auto won = summary.find("wonAt"); won != summary.end() && won->is_number() && won->get<double>() >= 0)
      knockout = won->get<double>();
    else if (auto falls = summary.find("playerFalls");
             falls != summary.end() && falls->is_array() && !falls->empty() && falls->back().is_number())
      knockout = falls->back().get<double>();
  }
  // For a run of 40 s with the knockout at 37, the clip goes from 32.5 to 38.5. With the knockout
  // at 2 it goes from 0 to 3.5, shorter than usual.
  const double end = std::min(total, knockout + ClipMaker::kAfterKnockout);
  const double start = std::max(0.0, end - ClipMaker::kSeconds);
  const double step = 1.0 / ClipMaker::kFramesPerSecond;
  ClipMaker clip;
  std::string why;
  double nextShot = start;
  while (!replayer.done() && !runtime.quitRequested() && engine::Time::unscaledTime() + 1e-9 < end) {
    // A frame is shown from its start: the one that starts at or after the next shot is drawn.
    const double clock = engine::Time::unscaledTime();
    // The small tolerance keeps rounding in the summed clock from pushing a shot to the next
    // frame. After a long frame the loop below skips all the shots already passed, so one picture
    // stands for them.
    const bool shot = clock + 1e-9 >= nextShot;
    render.SetRenderingEnabled(shot);
    runtime.Frame(0.0);
    if (shot) {
      if (!clip.Add(offscreen.surface(), static_cast<int>(std::lround((clock - start) * 1000)), &why)) break;
      while (nextShot <= clock + 1e-9) nextShot += step;
    }
  }
  // The last frame may step past the end, so its closing time is held to the clip's length.
  const double clock = std::min(end, engine::Time::unscaledTime());
  render.SetRenderingEnabled(false);
  // The rest of the recording plays on, so the summary still tells whether the replay held.
  while (!replayer.done() && !runtime.quitRequested()) runtime.Frame(0.0);
  // A reason left by a failed Add also keeps Write from running.
  if (why.empty() && clip.Write(path, static_cast<int>(std::lround((clock - start) * 1000)), &why)) return 0;
  std::fprintf(stderr, "brawlix: cannot make the clip '%s': %s\n", path.c_str(), why.c_str());
  return 1;
}

bool StartClip(const std::string& recording, const std::string& assets, std::string* clipFile) {
  // waitpid with WNOHANG returns 0 only while a child still runs. Finished children leave the list
  // here, at the next request for a clip, and until then they stay as zombies.
  static std::vector<pid_t> running;
  // Clips made earlier are collected here, without waiting.
  running.erase(
      std::remove_if(running.begin(), running.end(), [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; }),
      running.end());
  if (recording.empty()) return false;
  std::time_t now = std::time(nullptr);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
  *clipFile = PicturesFolder() + "/brawlix-" + stamp + ".webp";
  std::vector<std::string> args = {"brawlix", "--replay", recording, "--clip", *clipFile, "--assets", assets};
  std::vector<char*> argv;
  // These pointers lead into the strings of `args`, which must stay unchanged until the spawn has
  // returned.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's standard output is discarded, but it inherits stderr, so its error lines still
  // reach the game's terminal.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // Success means only that the process started. Whether the clip gets made is not known here.
  if (failed) return false;
  running.push_back(pid);
  return true;
}

std::string PicturesFolder() {
  if (const char* dir = std::getenv("XDG_PICTURES_DIR"); dir && *dir) return dir;
  const char* home = std::getenv("HOME");
  const std::string homeDir = home && *home ? home : ".";
  // The desktop's own setting, as xdg-user-dirs writes it: XDG_PICTURES_DIR="$HOME/Pictures".
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::ifstream dirs((config && *config ? std::string(config) : homeDir + "/.config") + "/user-dirs.dirs");
  for (std::string line; std::getline(dirs, line);) {
    const std::string prefix = "XDG_PICTURES_DIR=\"";
    // Besides the prefix the line needs at least one more character, the closing quote, which the
    // next step cuts off.
    if (line.rfind(prefix, 0) != 0 || line.size() < prefix.size() + 1) continue;
    std::string value = line.substr(prefix.size(), line.size() - prefix.size() - 1);
    // With the home folder /home/u, "$HOME/Bilder" becomes /home/u/Bilder; 5 is the length of
    // "$HOME".
    if (value.rfind("$HOME", 0) == 0) value = homeDir + value.substr(5);
    if (!value.empty()) return value;
  }
  return homeDir + "/Pictures";
}

}  // namespace app
