#include "engine/render/OffscreenRenderer.h"

#include "engine/render/SdlWindowRenderer.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <SDL_image.h>
#else
#include <zlib.h>
#endif
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/SdlBackend.h"

namespace engine {
namespace {

// The PNG is encoded into memory first: SDL's file writer does not report a write that failed
// (a full disk left a 0-byte picture and a success), so every write to the file is ours.
#ifndef __EMSCRIPTEN__
// Natively the PNG is written here with zlib, which the font library maps anyway: SDL2_image and
// the six image libraries it pulls in cost every start about 8 ms of CPU for one screenshot.
void PutBigEndian(std::vector<unsigned char>& out, uLong v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}
void PutChunk(std::vector<unsigned char>& out, const char* type, const unsigned char* data, size_t size) {
  PutBigEndian(out, static_cast<uLong>(size));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  if (size) out.insert(out.end(), data, data + size);
  PutBigEndian(out, crc32(0, out.data() + start, static_cast<uInt>(4 + size)));
}
// RGBA, 8 bits a channel, rows top first, each with the "none" filter.
std::string EncodePng(SDL_Surface* surface, std::vector<unsigned char>& out) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return SDL_GetError();
  const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
  std::vector<unsigned char> raw;
  raw.reserve((rowBytes + 1) * static_cast<size_t>(rgba->h));
  for (int y = 0; y < rgba->h; ++y) {
    raw.push_back(0);
    const auto* row = static_cast<const unsigned char*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
    raw.insert(raw.end(), row, row + rowBytes);
  }
  const int width = rgba->w, height = rgba->h;
  SDL_FreeSurface(rgba);
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<unsigned char> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK)
    return "zlib could not compress the picture";
  static const unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  out.assign(std::begin(kSignature), std::end(kSignature));
  std::vector<unsigned char> header;
  PutBigEndian(header, static_cast<uLong>(width));
  PutBigEndian(header, static_cast<uLong>(height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // depth, RGBA, deflate, no filter set, no interlace
  PutChunk(out, "IHDR", header.data(), header.size());
  PutChunk(out, "IDAT", packed.data(), packedSize);
  PutChunk(out, "IEND", nullptr, 0);
  return {};
}
#else
Sint64 SDLCALL MemorySize(SDL_RWops* rw) {
  return static_cast<Sint64>(static_cast<std::vector<unsigned char>*>(rw->hidden.unknown.data1)->size());
}
Sint64 SDLCALL MemorySeek(SDL_RWops* rw, Sint64 offset, int whence) {
  return whence == RW_SEEK_CUR && offset == 0 ? MemorySize(rw) : -1;
}
size_t SDLCALL MemoryRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
size_t SDLCALL MemoryWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  auto* bytes = static_cast<std::vector<unsigned char>*>(rw->hidden.unknown.data1);
  const auto* p = static_cast<const unsigned char*>(data);
  bytes->insert(bytes->end(), p, p + size * count);
  return count;
}
int SDLCALL MemoryClose(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}
#endif

bool WriteAll(int fd, const std::vector<unsigned char>& bytes) {
  size_t done = 0;
  // One write may take only part of the data, as pipes often do: if 60 of 100 bytes go out, the
  // next round starts at byte 60. An interrupted call is repeated, and a write of zero bytes ends
  // the loop as a failure instead of spinning.
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Writes `bytes` to `path`; an error text, empty on success. A regular file (or a new one) is
// written beside the target and renamed over it, so a failed write leaves the old picture, or
// nothing, never a truncated file. Anything else (a pipe, a device) is written in place.
std::string WriteFile(const std::string& path, const std::vector<unsigned char>& bytes) {
  struct stat st {};
  // When stat fails, usually because the path does not exist yet, the code falls through to the
  // temporary file below.
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) return std::strerror(errno);
    bool ok = WriteAll(fd, bytes);
    // Saved before close(), which may overwrite errno; the first failure is the one reported.
    int err = errno;
    if (::close(fd) != 0 && ok) {
      ok = false;
      err = errno;
    }
    return ok ? std::string() : std::strerror(err);
  }
  // The temporary file sits in the target's directory because rename() cannot cross file systems.
  // mkstemp replaces the X characters in place, so temp holds the real name afterwards.
  std::string temp = path + ".tmp-XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return std::strerror(errno);
  // mkstemp creates the file readable by its owner only, hence the fchmod. The fsync comes before
  // the rename so that the new name does not point at data that has not reached the disk.
  bool ok = ::fchmod(fd, 0644) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
  int err = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) ::unlink(temp.c_str());
  return ok ? std::string() : std::strerror(err);
}

}  // namespace

OffscreenRenderer::OffscreenRenderer(int width, int height) : width_(width), height_(height) {
  // As in a window: a picture of another shape holds the 16:9 view between black bars.
  const SdlWindowRenderer::PixelRect view = SdlWindowRenderer::Letterbox(width, height);
  viewX_ = view.x;
  viewY_ = view.y;
  width_ = view.w;
  height_ = view.h;
  // No alpha channel in the target: blending needs none and the PNG comes out opaque.
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
  if (!surface_) {
    Log::Error("OffscreenRenderer: cannot make a {}x{} surface: {}", width, height, SDL_GetError());
    return;
  }
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    Log::Error("OffscreenRenderer: cannot make a software renderer: {}", SDL_GetError());
    return;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  backend_ = std::make_unique<SdlBackend>(renderer_, true);
}

// Teardown runs against the order of construction: the backend destroys its textures while their
// renderer still exists, and the renderer goes before the surface it draws into.
OffscreenRenderer::~OffscreenRenderer() {
  backend_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

SDL_Renderer* OffscreenRenderer::sdlRenderer() const { return renderer_; }

void OffscreenRenderer::BeginFrame(Color clear) {
  current_ = {};
  if (!backend_) return;
  backend_->InvalidateState();
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  const bool bars = viewX_ != 0 || viewY_ != 0;
  if (bars) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect vp{viewX_, viewY_, width_, height_};
    SDL_RenderSetViewport(renderer_, &vp);
  }
  SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(math::Clamp01(clear.r) * 255 + 0.5f),
                         static_cast<Uint8>(math::Clamp01(clear.g) * 255 + 0.5f),
                         static_cast<Uint8>(math::Clamp01(clear.b) * 255 + 0.5f), 255);
  if (bars) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  } else {
    SDL_RenderClear(renderer_);
  }
}

void OffscreenRenderer::Submit(const DrawList& list) {
  if (backend_) backend_->Submit(list, current_);
}

void OffscreenRenderer::EndFrame() {
  if (backend_) SDL_RenderFlush(renderer_);
  last_ = current_;
}

TextureId OffscreenRenderer::CreateTexture(int width, int height) {
  return backend_ ? backend_->CreateTexture(width, height) : 0;
}
void OffscreenRenderer::UpdateTexture(TextureId texture, int x, int y, int w, int h, const std::uint32_t* argb,
                                      int pitch) {
  if (backend_) backend_->UpdateTexture(texture, x, y, w, h, argb, pitch);
}
void OffscreenRenderer::DestroyTexture(TextureId texture) {
  if (backend_) backend_->DestroyTexture(texture);
}

bool OffscreenRenderer::SavePng(const std::string& path, std::string* error) const {
  auto fail = [&](const std::string& why) {
    if (error)
      *error = why;
    else
      Log::Error("Screenshot {}: cannot write the PNG: {}", path, why);
    return false;
  };
  if (!surface_) return fail("no offscreen surface");
  std::vector<unsigned char> png;
#ifndef __EMSCRIPTEN__
  if (const std::string why = EncodePng(surface_, png); !why.empty()) return fail(why);
#else
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return fail(SDL_GetError());
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->size = MemorySize;
  rw->seek = MemorySeek;
  rw->read = MemoryRead;
  rw->write = MemoryWrite;
  rw->close = MemoryClose;
  rw->hidden.unknown.data1 = &png;
  if (IMG_SavePNG_RW(surface_, rw, 1) != 0) return fail(IMG_GetError());
#endif
  if (png.empty()) return fail("the encoder produced nothing");
  const std::string why = WriteFile(path, png);
  if (!why.empty()) return fail(why);
  return true;
}

Color OffscreenRenderer::ReadPixel(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
  int row = viewY_ + height_ - 1 - y;
  const auto* p =
      reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) + row * surface_->pitch) + viewX_ + x;
  Uint8 r, g, b;
  SDL_GetRGB(*p, surface_->format, &r, &g, &b);
  return {r / 255.0f, g / 255.0f, b / 255.0f, 1};
}

}  // namespace engine
