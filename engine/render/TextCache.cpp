/*
 * Turns strings into textured quads through two caches: glyphs packed into atlas pages, and
 * laid-out strings whose quads point into those pages. Measuring and drawing both ask for a layout
 * at a rounded raster size and scale it back to the size wanted; a miss opens the font, decodes
 * the text and rasterises new glyphs. Disc stamps share the same pages and glyph table. When the
 * pages run out, both caches are emptied together and a generation counter tells a layout in
 * progress to start again. Without a renderer the advances still work, but no quads are made.
 */
#include "engine/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// Pages are small so a game with little text holds little texture memory (one page is 1 MB, and
// a software GL driver keeps every page in system memory); busy screens add pages up to 8.
constexpr int kPageSize = 512;
constexpr int kMaxPages = 8;
constexpr int kMinPixels = 4, kMaxPixels = 256;
const char* const kFontFiles[2] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};

std::string& FontDirectoryOverride() {
  static std::string dir;
  return dir;
}

// Small sizes raster at whole pixels to stay crisp. Above that, sizes snap to steps of a sixth of an
// octave (quads are scaled by at most 6 %, which filtering hides): a number popping from nothing to
// full size would otherwise raster its glyphs again at every pixel size on the way and fill the atlas.
int RasterSize(float pixels) {
  constexpr float kExact = 24.0f;
  float p = std::clamp(pixels, static_cast<float>(kMinPixels), static_cast<float>(kMaxPixels));
  if (p <= kExact) return static_cast<int>(std::lround(p));
  // 100 px: 6 * log2(100 / 24) is 12.35, rounded to 12 steps or two octaves, so glyphs raster at
  // 96 px and callers scale them by 100 / 96.
  float step = std::round(6.0f * std::log2(p / kExact));
  return std::min(kMaxPixels, static_cast<int>(std::lround(kExact * std::exp2(step / 6.0f))));
}

// Decodes one UTF-8 code point and moves i past it; i must be below s.size(). Bytes C3 A9 give 3
// from the lead byte, then (3 << 6) | 0x29 = 0xE9. A stray or cut-off sequence yields U+FFFD.
char32_t NextCodepoint(std::string_view s, size_t& i) {
  auto c = static_cast<unsigned char>(s[i++]);
  if (c < 0x80) return c;
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  char32_t cp = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The offending byte is not consumed, so the next call starts on it and a valid character
    // after a broken one survives.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return extra ? cp : 0xFFFD;
}

bool ReadFile(const std::string& path, std::vector<unsigned char>& out) {
  // One read of the whole file: a byte-by-byte copy of a font costs milliseconds at start-up.
  std::ifstream f(path, std::ios::binary | std::ios::ate);
  if (!f) return false;
  const std::streamoff size = f.tellg();
  if (size <= 0) return false;
  out.resize(static_cast<size_t>(size));
  f.seekg(0);
  return static_cast<bool>(f.read(reinterpret_cast<char*>(out.data()), size));
}

struct Glyph {
  TextureId page = 0;
  int x = 0, y = 0, w = 0, h = 0;  // in the atlas
  int offX = 0, offY = 0;          // ink box from the pen position and the line top
  int advance = 0;
};

struct Layout {
  struct Quad {
    float x, y, w, h;  // raster pixels from the block's top-left, y down
    float u0, v0, u1, v1;
    TextureId page;
    int line;
  };
  std::vector<Quad> quads;
  std::vector<float> lineWidths;
  float width = 0, height = 0;
  long long lastUsed = 0;
  int generation = 0;
};

struct Page {
  TextureId texture = 0;
  int shelfX = 0, shelfY = 0, shelfH = 0;
};

}  // namespace

struct TextCache::Impl {
  Renderer* renderer = nullptr;
  bool ttf = false;
  bool triedFonts = false, haveFonts = false;
  // SDL_ttf reads from these bytes while a font is open, so they must not change or go before the
  // fonts are closed.
  std::vector<unsigned char> data[2];
  std::unordered_map<int, TTF_Font*> fonts;
  std::unordered_map<unsigned long long, Glyph> glyphs;
  std::vector<Page> pages;
  std::unordered_map<std::string, Layout> layouts;
  std::string key;
  long long frame = 0;
  int generation = 0;
  Stats stats;

  ~Impl() {
    // Fonts close before the library quits and before the member destructors free their bytes. The
    // renderer must outlive the cache, because the textures are released through it.
    for (auto& [k, f] : fonts) TTF_CloseFont(f);
    if (renderer)
      for (Page& p : pages) renderer->DestroyTexture(p.texture);
    if (ttf) TTF_Quit();
  }

  bool LoadFonts() {
    if (triedFonts) return haveFonts;
    // Set before any work, so a failure is logged once and a font folder set later has no effect
    // on this cache.
    triedFonts = true;
    if (!ttf) return false;
    std::vector<std::string> path = FontSearchPath();
    for (int s = 0; s < 2; ++s)
      for (const std::string& dir : path)
        if (ReadFile(dir + "/" + kFontFiles[s], data[s])) break;
    if (data[0].empty()) {
      std::string where;
      for (const std::string& d : path) where += (where.empty() ? "" : ", ") + d;
      Log::Error("Text: font file {} not found in {}; text will not be drawn", kFontFiles[0], where);
      return false;
    }
    // A missing bold file falls back to the regular bytes, so bold text still draws and measures.
    if (data[1].empty()) data[1] = data[0];
    haveFonts = true;
    return true;
  }

  TTF_Font* Font(FontStyle style, int px) {
    if (!LoadFonts()) return nullptr;
    int s = style == FontStyle::Bold ? 1 : 0;
    // Sizes stay at or below 256, so the styles cannot collide: regular 24 px is 24, bold 24 px is
    // 1024.
    int k = s * 1000 + px;
    if (auto it = fonts.find(k); it != fonts.end()) return it->second;
    SDL_RWops* rw = SDL_RWFromConstMem(data[s].data(), static_cast<int>(data[s].size()));
    TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, px) : nullptr;
    if (!f) Log::Error("Text: cannot open {} at {} px: {}", kFontFiles[s], px, TTF_GetError());
    // A failed open is stored as null too, so it is neither retried nor logged again.
    fonts[k] = f;
    return f;
  }

  // Layouts go with the glyphs because their quads hold atlas coordinates. The textures stay; only
  // the shelves rewind, so later uploads overwrite old cells.
  void ResetAtlas() {
    glyphs.clear();
    layouts.clear();
    for (Page& p : pages) p.shelfX = p.shelfY = p.shelfH = 0;
    ++generation;
  }

  // Finds room for a w x h box; false when every page is full (the atlas was then reset).
  bool Place(int w, int h, Page*& page, int& x, int& y) {
    // The second pass retries on the page just added or on the emptied atlas. Boxes fill a page in
    // rows: at x = 500 a box 20 wide would end at 520, past 512, so it opens a new row below the
    // tallest box of the current one. Needs a renderer.
    for (int attempt = 0; attempt < 2; ++attempt) {
      for (Page& p : pages) {
        if (p.shelfX + w > kPageSize) {
          p.shelfY += p.shelfH;
          p.shelfX = p.shelfH = 0;
        }
        if (p.shelfY + h > kPageSize) continue;
        x = p.shelfX;
        y = p.shelfY;
        p.shelfX += w;
        p.shelfH = std::max(p.shelfH, h);
        page = &p;
        return true;
      }
      if (static_cast<int>(pages.size()) < kMaxPages) {
        Page p;
        p.texture = renderer->CreateTexture(kPageSize, kPageSize);
        if (!p.texture) return false;
        pages.push_back(p);
        stats.atlasPages = static_cast<int>(pages.size());
        continue;
      }
      // Everything is full: start over (strings on screen rasterise again).
      ResetAtlas();
      if (attempt == 0) continue;
    }
    return false;
  }

  const Glyph& GetGlyph(FontStyle style, int px, TTF_Font* font, char32_t cp) {
    unsigned long long k = (static_cast<unsigned long long>(style == FontStyle::Bold) << 48) |
                           (static_cast<unsigned long long>(px) << 32) | cp;
    if (auto it = glyphs.find(k); it != glyphs.end()) return it->second;
    Glyph g;
    Uint32 c = TTF_GlyphIsProvided32(font, cp) ? static_cast<Uint32>(cp) : U'?';
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    TTF_GlyphMetrics32(font, c, &minx, &maxx, &miny, &maxy, &adv);
    g.advance = adv;
    if (renderer && maxx > minx && maxy > miny) Rasterize(font, c, minx, g);
    // Inserted only after rasterising, which may have reset the table; the entry then belongs to
    // the new atlas. A glyph that could not be drawn is kept with zero width, so it still advances
    // the pen.
    return glyphs.emplace(k, g).first->second;
  }

  void Rasterize(TTF_Font* font, Uint32 c, int minx, Glyph& g) {
    SDL_Surface* s = TTF_RenderGlyph32_Blended(font, c, SDL_Color{255, 255, 255, 255});
    if (!s) return;
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
      SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(s);
      s = conv;
      if (!s) return;
    }
    auto px = [&](int x, int y) {
      return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
    };
    // Starts as an inverted box; if no pixel has alpha, x1 stays below x0 and nothing is placed.
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x)
        if (px(x, y) >> 24) {
          x0 = std::min(x0, x);
          x1 = std::max(x1, x);
          y0 = std::min(y0, y);
          y1 = std::max(y1, y);
        }
    if (x1 >= x0) {
      int w = x1 - x0 + 1, h = y1 - y0 + 1;
      Page* page = nullptr;
      int ax = 0, ay = 0;
      // One transparent texel around each glyph keeps filtering from bleeding neighbours in.
      if (Place(w + 2, h + 2, page, ax, ay)) {
        std::vector<Uint32> buf(static_cast<size_t>((w + 2) * (h + 2)), 0u);
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x) buf[static_cast<size_t>((y + 1) * (w + 2) + x + 1)] = px(x0 + x, y0 + y);
        renderer->UpdateTexture(page->texture, ax, ay, w + 2, h + 2, buf.data(), (w + 2) * 4);
        g.page = page->texture;
        g.x = ax + 1;
        g.y = ay + 1;
        g.w = w;
        g.h = h;
        // The glyph surface starts left of the pen by any negative bearing and at the line top.
        g.offX = std::min(0, minx) + x0;
        g.offY = y0;
        ++stats.glyphsRasterized;
      }
    }
    SDL_FreeSurface(s);
  }

  // Returns null when no font opens. The pointer stays valid only until the entry is erased by an
  // atlas reset or by the ageing at a frame's start, so use it at once.
  const Layout* GetLayout(FontStyle style, int px, std::string_view text, float spacing) {
    // The member string is reused to spare an allocation per lookup. Regular text at 24 px and
    // spacing 1 gets a key ending in n24:100, so spacing is told apart to a hundredth.
    key.assign(text);
    key += '\x1f';
    key += style == FontStyle::Bold ? 'b' : 'n';
    key += std::to_string(px);
    key += ':';
    key += std::to_string(static_cast<int>(std::lround(spacing * 100)));
    if (auto it = layouts.find(key); it != layouts.end() && it->second.generation == generation) {
      it->second.lastUsed = frame;
      return &it->second;
    }
    TTF_Font* font = Font(style, px);
    if (!font) return nullptr;
    int gen = generation;
    Layout L;
    const float step = static_cast<float>(TTF_FontLineSkip(font)) * spacing;
    float pen = 0;
    int line = 0;
    char32_t prev = 0;
    for (size_t i = 0; i < text.size();) {
      char32_t cp = NextCodepoint(text, i);
      if (cp == U'\n') {
        L.lineWidths.push_back(pen);
        pen = 0;
        ++line;
        prev = 0;
        continue;
      }
      if (cp == U'\r') continue;
      const Glyph& g = GetGlyph(style, px, font, cp);
      // Quads gathered so far point at cells that may now hold other glyphs, so the whole string
      // is laid out again.
      if (generation != gen) return GetLayout(style, px, text, spacing);  // the atlas was reset
      if (prev) pen += static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font, prev, cp));
      // Spaces, and without a renderer all glyphs, have no ink: they move the pen but make no
      // quad.
      if (g.w > 0) {
        constexpr float inv = 1.0f / kPageSize;
        L.quads.push_back({pen + static_cast<float>(g.offX),
                           static_cast<float>(line) * step + static_cast<float>(g.offY), static_cast<float>(g.w),
                           static_cast<float>(g.h), static_cast<float>(g.x) * inv, static_cast<float>(g.y) * inv,
                           static_cast<float>(g.x + g.w) * inv, static_cast<float>(g.y + g.h) * inv, g.page, line});
      }
      pen += static_cast<float>(g.advance);
      prev = cp;
    }
    // The last line has no newline to close it; this also leaves at least one width for
    // max_element, even for empty text.
    L.lineWidths.push_back(pen);
    L.width = *std::max_element(L.lineWidths.begin(), L.lineWidths.end());
    // Spacing applies between lines only: three lines with a line skip of 28 at spacing 1.5 are 2
    // * 42 + 28 = 112 high.
    L.height = static_cast<float>(line) * step + static_cast<float>(TTF_FontLineSkip(font));
    L.lastUsed = frame;
    L.generation = generation;
    ++stats.layoutsBuilt;
    auto& slot = layouts[key];
    slot = std::move(L);
    return &slot;
  }
};

void TextCache::SetFontDirectory(std::string dir) { FontDirectoryOverride() = std::move(dir); }

std::vector<std::string> TextCache::FontSearchPath() {
  std::vector<std::string> path;
  if (!FontDirectoryOverride().empty()) path.push_back(FontDirectoryOverride());
  if (char* base = SDL_GetBasePath()) {
    path.push_back(std::string(base) + "assets/fonts");
    SDL_free(base);
  }
  path.push_back("/usr/share/fonts/truetype/dejavu");
  return path;
}

TextCache::TextCache(Renderer* renderer) : impl_(std::make_unique<Impl>()) {
  impl_->renderer = renderer;
  impl_->ttf = TTF_Init() == 0;
  if (!impl_->ttf) Log::Error("Text: SDL_ttf did not start: {}", TTF_GetError());
}

TextCache::~TextCache() = default;

bool TextCache::fontsAvailable() { return impl_->LoadFonts(); }

float TextCache::LineHeight(FontStyle font, float pixelSize) {
  int rp = RasterSize(pixelSize);
  TTF_Font* f = impl_->Font(font, rp);
  if (!f) return pixelSize * 1.17f;
  return static_cast<float>(TTF_FontLineSkip(f)) * pixelSize / static_cast<float>(rp);
}

Vec2 TextCache::Measure(std::string_view text, FontStyle font, float pixelSize, float lineSpacing) {
  if (pixelSize <= 0) return {};
  int rp = RasterSize(pixelSize);
  const Layout* L = impl_->GetLayout(font, rp, text, lineSpacing);
  if (!L) {
    // No font: a rough estimate keeps layouts sensible.
    int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    return {0.55f * pixelSize * static_cast<float>(text.size()) / static_cast<float>(lines),
            1.17f * pixelSize * lineSpacing * static_cast<float>(lines)};
  }
  float f = pixelSize / static_cast<float>(rp);
  return {L->width * f, L->height * f};
}

// Each newline starts a new paragraph, and an empty paragraph gives an empty line. Words are added
// greedily while the measured line fits. Each candidate measured goes through the layout cache, so
// wrapping long text adds many entries.
std::vector<std::string> TextCache::WrapLines(std::string_view text, const TextStyle& style, float maxWidth) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t nl = text.find('\n', start);
    std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    std::string line;
    size_t i = 0;
    while (i <= para.size()) {
      size_t sp = para.find(' ', i);
      std::string_view word = para.substr(i, sp == std::string_view::npos ? std::string_view::npos : sp - i);
      std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
      if (!line.empty() && Measure(candidate, style.font, style.pixelSize).x > maxWidth) {
        out.push_back(line);
        line = std::string(word);
      } else {
        line = std::move(candidate);
      }
      if (sp == std::string_view::npos) break;
      i = sp + 1;
    }
    out.push_back(line);
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return out;
}

void TextCache::Draw(DrawList& list, std::string_view text, Vec2 position, const TextStyle& style, Color color) {
  if (text.empty() || !impl_->renderer) return;
  const Affine2& t = list.transform();
  // Glyphs raster at their size on screen, while quads are built in list units. A size of 20 at
  // scale 2 is 40 px on screen, rasters at 38 and is laid out with f = 20 / 38.
  float screenPx = style.pixelSize * t.UniformScale();
  if (screenPx < 1.0f) return;
  int rp = RasterSize(screenPx);
  const Layout* L = impl_->GetLayout(style.font, rp, text, style.lineSpacing);
  if (!L || L->quads.empty()) return;
  const float f = style.pixelSize / static_cast<float>(rp);
  const float w = L->width * f, h = L->height * f;
  // Relies on the enum's order, rows of three from the upper left: LowerRight is 8, so 8 % 3 = 2
  // and 8 / 3 = 2 both give a factor of 1.
  int a = static_cast<int>(style.anchor);
  float ax = static_cast<float>(a % 3) * 0.5f;  // 0 left, 0.5 centre, 1 right
  float ay = static_cast<float>(a / 3) * 0.5f;  // 0 upper, 0.5 middle, 1 lower
  float left = position.x - w * ax;
  // List y points up while layout y points down, so top is the highest edge and rows are
  // subtracted from it.
  float top = position.y + h * ay;
  if (t.b == 0 && t.c == 0 && t.a != 0 && t.d != 0) {
    // Axis-aligned: put the block on whole screen pixels so glyphs stay sharp.
    Vec2 s = t.Apply({left, top});
    // The rounding error is in screen pixels; dividing by the scale turns it back into list units:
    // at scale 2, 10.6 moves by 0.4 / 2 = 0.2.
    left += (std::round(s.x) - s.x) / t.a;
    top += (std::round(s.y) - s.y) / t.d;
  }
  float align = style.alignment == TextAlignment::Left ? 0.0f : style.alignment == TextAlignment::Center ? 0.5f : 1.0f;
  for (const Layout::Quad& q : L->quads) {
    // Shorter lines shift within the block: a 60-wide line in a 100-wide block moves 20 when
    // centred.
    float lx = left + (q.x + (L->width - L->lineWidths[static_cast<size_t>(q.line)]) * align) * f;
    float ly = top - q.y * f;
    float qw = q.w * f, qh = q.h * f;
    const Vec2 corners[4] = {t.Apply({lx, ly - qh}), t.Apply({lx + qw, ly - qh}), t.Apply({lx + qw, ly}),
                             t.Apply({lx, ly})};
    const Vec2 uvs[4] = {{q.u0, q.v1}, {q.u1, q.v1}, {q.u1, q.v0}, {q.u0, q.v0}};
    list.TexturedQuad(q.page, corners, uvs, color);
  }
}

bool TextCache::DiscStamp(float radiusPixels, Stamp& out) {
  Impl& m = *impl_;
  if (!m.renderer) return false;
  static constexpr int kDiameters[] = {4, 6, 8, 12, 16, 24, 32, 48, 64};
  // Starts from the largest size, which stands if none is big enough: radius 5 needs 10 and takes
  // 12, radius 40 takes 64.
  int d = kDiameters[std::size(kDiameters) - 1];
  for (int k : kDiameters)
    if (k >= 2 * radiusPixels) {
      d = k;
      break;
    }
  // Stamps live in the glyph table under a style no font uses.
  unsigned long long key = (3ull << 48) | (static_cast<unsigned long long>(d) << 32);
  auto it = m.glyphs.find(key);
  if (it == m.glyphs.end()) {
    Page* page = nullptr;
    int ax = 0, ay = 0;
    // May reset the atlas, so the iterator is taken afresh from emplace below.
    if (!m.Place(d + 2, d + 2, page, ax, ay)) return false;
    // Coverage by 4 x 4 supersampling, in a box one texel wider than the disc on each side.
    std::vector<std::uint32_t> buf(static_cast<size_t>((d + 2) * (d + 2)), 0u);
    const float c = static_cast<float>(d + 2) * 0.5f, r = static_cast<float>(d) * 0.5f;
    for (int y = 0; y < d + 2; ++y)
      for (int x = 0; x < d + 2; ++x) {
        int hits = 0;
        for (int sy = 0; sy < 4; ++sy)
          for (int sx = 0; sx < 4; ++sx) {
            float px = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4 - c;
            float py = static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4 - c;
            hits += px * px + py * py <= r * r;
          }
        auto a = static_cast<std::uint32_t>(hits * 255 / 16);
        // Colour stays white at zero coverage, so filtering across the rim changes only alpha.
        buf[static_cast<size_t>(y * (d + 2) + x)] = (a << 24) | 0x00ffffffu;
      }
    m.renderer->UpdateTexture(page->texture, ax, ay, d + 2, d + 2, buf.data(), (d + 2) * 4);
    Glyph g;
    g.page = page->texture;
    g.x = ax;
    g.y = ay;
    // Unlike a letter's, the stamp's box includes its border; boxScale makes up for it: 18 / 16 =
    // 1.125 for a 16-texel disc.
    g.w = g.h = d + 2;
    it = m.glyphs.emplace(key, g).first;
  }
  const Glyph& g = it->second;
  constexpr float inv = 1.0f / kPageSize;
  out.texture = g.page;
  out.uv = {static_cast<float>(g.x) * inv, static_cast<float>(g.y) * inv, static_cast<float>(g.w) * inv,
            static_cast<float>(g.h) * inv};
  out.boxScale = static_cast<float>(g.w) / static_cast<float>(g.w - 2);
  return true;
}

void TextCache::BeginFrame() {
  ++impl_->frame;
  // Sweeps every 120 frames and drops layouts unused for more than 600; from 4096 entries on it
  // sweeps each frame and keeps only those used in the last two. Measuring counts as use.
  if (impl_->frame % 120 != 0 && impl_->layouts.size() < 4096) return;
  long long keepAfter = impl_->frame - (impl_->layouts.size() >= 4096 ? 2 : 600);
  for (auto it = impl_->layouts.begin(); it != impl_->layouts.end();)
    it = it->second.lastUsed < keepAfter ? impl_->layouts.erase(it) : std::next(it);
}

TextCache::Stats TextCache::stats() const {
  Stats s = impl_->stats;
  s.cachedLayouts = static_cast<int>(impl_->layouts.size());
  return s;
}

}  // namespace engine
