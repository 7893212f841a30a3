/*
 * Turns UTF-8 text into textured quads, using FreeType for glyph images and a set of texture pages
 * as their atlas. Draw picks a raster size, GetLayout finds or builds the arrangement of the
 * string at that size, and GetGlyph rasterises missing characters into a page through Place.
 * Layouts hold atlas coordinates, so emptying the atlas drops them all and raises a generation
 * number that a layout under construction checks. BeginFrame advances the clock by which unused
 * layouts are discarded. Without fonts the measuring calls return estimates and nothing is drawn.
 */
#include "engine/render/TextCache.h"

#include <SDL.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H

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
// The index is also the slot in Impl's data and faces: 0 for normal, 1 for bold.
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
  // The lower clamp also keeps the result above zero, which callers rely on when they divide by
  // it.
  float p = std::clamp(pixels, static_cast<float>(kMinPixels), static_cast<float>(kMaxPixels));
  if (p <= kExact) return static_cast<int>(std::lround(p));
  // For 100 pixels, 6 * log2(100 / 24) is about 12.35 and rounds to 12, which is two octaves: 24 *
  // 4 = 96. The caller then stretches the quads by 100 / 96.
  float step = std::round(6.0f * std::log2(p / kExact));
  return std::min(kMaxPixels, static_cast<int>(std::lround(kExact * std::exp2(step / 6.0f))));
}

// Needs i inside the string and moves it by at least one byte, so a decoding loop always ends. The
// bytes C3 A9 keep 3 from the lead byte and 0x29 from the second, giving 0xE9.
char32_t NextCodepoint(std::string_view s, size_t& i) {
  auto c = static_cast<unsigned char>(s[i++]);
  if (c < 0x80) return c;
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  char32_t cp = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The byte that broke the sequence is not consumed, so it is decoded as the start of the next
    // character.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return extra ? cp : 0xFFFD;
}

bool ReadFile(const std::string& path, std::vector<unsigned char>& out) {
  // One read of the whole file: a byte-by-byte copy of a font costs milliseconds at start-up.
  std::ifstream f(path, std::ios::binary | std::ios::ate);
  if (!f) return false;
  // The file was opened at its end, so the position is its size.
  const std::streamoff size = f.tellg();
  if (size <= 0) return false;
  out.resize(static_cast<size_t>(size));
  f.seekg(0);
  return static_cast<bool>(f.read(reinterpret_cast<char*>(out.data()), size));
}

// Whole pixels from 26.6 fixed point, rounding down and up.
constexpr int Floor26(long v) { return static_cast<int>((v & -64) / 64); }
// Adding 63 carries a fraction into the next pixel: 65 becomes 128 and gives 2, while 64 stays 1.
// Floor26 masks before dividing because plain division rounds toward zero; for -1 it gives -1.
constexpr int Ceil26(long v) { return Floor26(v + 63); }

// One font file at one pixel size: the face is shared by the file's sizes, each size activated
// before it is used.
struct SizedFont {
  FT_Face face = nullptr;
  // Stays null when the size could not be set. The entry is kept all the same, so the failure is
  // logged once and not tried again.
  FT_Size size = nullptr;
  int lineSkip = 0;
  int ascent = 0;
};

// A width of 0 means there is nothing to draw, as for a space; the advance still moves the pen.
struct Glyph {
  TextureId page = 0;
  int x = 0, y = 0, w = 0, h = 0;  // in the atlas
  int offX = 0, offY = 0;          // ink box from the pen position and the line top
  int advance = 0;
  FT_UInt index = 0;  // the codepoint's own glyph (0 when the font lacks it), for kerning
};

// A string arranged at one raster size, without position, colour or alignment, so the same layout
// serves Draw calls that differ in those.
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

// Boxes are packed in rows: shelfX and shelfY are the next free corner, and shelfH is the tallest
// box in the current row.
struct Page {
  TextureId texture = 0;
  int shelfX = 0, shelfY = 0, shelfH = 0;
};

}  // namespace

struct TextCache::Impl {
  // May be null: text can still be measured, but no glyph is rasterised and Draw returns at once.
  Renderer* renderer = nullptr;
  FT_Library library = nullptr;
  bool triedFonts = false, haveFonts = false;
  // FreeType reads from these bytes without copying them, so they must stay unchanged for as long
  // as the faces are open.
  std::vector<unsigned char> data[2];
  FT_Face faces[2] = {nullptr, nullptr};
  std::unordered_map<int, SizedFont> fonts;
  std::unordered_map<unsigned long long, Glyph> glyphs;
  std::vector<Page> pages;
  std::unordered_map<std::string, Layout> layouts;
  std::string key;
  long long frame = 0;
  int generation = 0;
  Stats stats;

  // The pages are given back through the renderer, so it must outlive the cache. Faces are closed
  // before the library, and the font bytes go after this body has run.
  ~Impl() {
    if (renderer)
      for (Page& p : pages) renderer->DestroyTexture(p.texture);
    for (FT_Face face : faces)
      if (face) FT_Done_Face(face);  // with its sizes
    if (library) FT_Done_FreeType(library);
  }

  bool LoadFonts() {
    if (triedFonts) return haveFonts;
    // Set before the work starts, so a failure is remembered and its error is logged once rather
    // than at each draw.
    triedFonts = true;
    if (!library) return false;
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
    // Without a bold file, bold text is drawn with the normal font.
    if (data[1].empty()) data[1] = data[0];
    for (int s = 0; s < 2; ++s) {
      FT_Error error = FT_New_Memory_Face(library, data[s].data(), static_cast<FT_Long>(data[s].size()), 0, &faces[s]);
      if (error) {
        Log::Error("Text: cannot read font {} (FreeType error {}); text will not be drawn", kFontFiles[s], error);
        return false;
      }
      SelectUnicodeMap(faces[s]);
    }
    haveFonts = true;
    return true;
  }

  // The full Unicode map when the font has one, else its basic one.
  static void SelectUnicodeMap(FT_Face face) {
    // If neither loop finds a map, the face keeps whatever FreeType selected when it was opened.
    FT_CharMap found = nullptr;
    for (int i = 0; i < face->num_charmaps && !found; ++i)
      if (face->charmaps[i]->platform_id == 3 && face->charmaps[i]->encoding_id == 10) found = face->charmaps[i];
    for (int i = 0; i < face->num_charmaps && !found; ++i) {
      const FT_CharMap map = face->charmaps[i];
      if ((map->platform_id == 3 && map->encoding_id <= 1) || (map->platform_id == 2 && map->encoding_id == 1) ||
          map->platform_id == 0)
        found = map;
    }
    if (found) FT_Set_Charmap(face, found);
  }

  // The font at a pixel size, made current on its face; null without fonts.
  SizedFont* Font(FontStyle style, int px) {
    if (!LoadFonts()) return nullptr;
    int s = style == FontStyle::Bold ? 1 : 0;
    // Raster sizes stay at or below 256, so the styles cannot collide: normal at 32 is key 32,
    // bold is 1032.
    int k = s * 1000 + px;
    auto it = fonts.find(k);
    if (it == fonts.end()) {
      SizedFont f;
      f.face = faces[s];
      // The order matters: a new size is not current until activated, and FT_Set_Char_Size changes
      // the current one. Sizes are in 64ths of a point, and at FreeType's default resolution of 72
      // dpi a point is a pixel.
      if (FT_New_Size(f.face, &f.size) || FT_Activate_Size(f.size) || FT_Set_Char_Size(f.face, 0, px * 64, 0, 0)) {
        Log::Error("Text: cannot size {} at {} px", kFontFiles[s], px);
        if (f.size) FT_Done_Size(f.size);
        f.size = nullptr;
      } else {
        // This scale takes font units to 64ths of a pixel, which Ceil26 then rounds up to whole
        // pixels.
        const FT_Fixed scale = f.face->size->metrics.y_scale;
        f.lineSkip = Ceil26(FT_MulFix(f.face->height, scale));
        f.ascent = Ceil26(FT_MulFix(f.face->ascender, scale));
      }
      it = fonts.emplace(k, f).first;
    }
    if (!it->second.size) return nullptr;
    // Needed on a cache hit too, since another size of the same face may have been used in
    // between.
    FT_Activate_Size(it->second.size);
    return &it->second;
  }

  // Keeps the textures but forgets what is in them. References to glyphs and layouts are invalid
  // afterwards, and the new generation is how GetLayout notices a reset that happened inside
  // GetGlyph.
  void ResetAtlas() {
    glyphs.clear();
    layouts.clear();
    for (Page& p : pages) p.shelfX = p.shelfY = p.shelfH = 0;
    ++generation;
  }

  // Finds room for a w x h box; false when every page is full (the atlas was then reset).
  bool Place(int w, int h, Page*& page, int& x, int& y) {
    // The first pass may end by adding a page or emptying the atlas, and the second then uses that
    // room. A true result can therefore follow a reset.
    for (int attempt = 0; attempt < 2; ++attempt) {
      for (Page& p : pages) {
        // Starts a new row below the tallest box of the current one. At shelfX 500 a box 20 wide
        // would reach 520, past the page's 512.
        if (p.shelfX + w > kPageSize) {
          p.shelfY += p.shelfH;
          p.shelfX = p.shelfH = 0;
        }
        if (p.shelfY + h > kPageSize) continue;
        x = p.shelfX;
        y = p.shelfY;
        p.shelfX += w;
        p.shelfH = std::max(p.shelfH, h);
        // Points into the pages vector, so it holds until another page is added.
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

  // Expects the font's size to be current on its face, as Font leaves it. The returned reference
  // lasts until the next ResetAtlas.
  const Glyph& GetGlyph(FontStyle style, int px, const SizedFont& font, char32_t cp) {
    // Packs style, size and codepoint into separate bit ranges: the codepoint fills the low 32
    // bits, the size starts at bit 32 and the style at bit 48.
    unsigned long long k = (static_cast<unsigned long long>(style == FontStyle::Bold) << 48) |
                           (static_cast<unsigned long long>(px) << 32) | cp;
    if (auto it = glyphs.find(k); it != glyphs.end()) return it->second;
    Glyph g;
    g.index = FT_Get_Char_Index(font.face, cp);
    // A missing character is shown as a question mark, while g.index stays 0 for the kerning
    // lookup.
    const FT_UInt shown = g.index ? g.index : FT_Get_Char_Index(font.face, U'?');
    if (FT_Load_Glyph(font.face, shown, FT_LOAD_DEFAULT) == 0) {
      const FT_GlyphSlot slot = font.face->glyph;
      // Hinted: the advance in whole pixels, rounded up.
      g.advance = Ceil26(slot->metrics.horiAdvance);
      int width = static_cast<int>(slot->bitmap.width), rows = static_cast<int>(slot->bitmap.rows);
      // FreeType can leave the bitmap fields at zero until an outline is rendered, so the metrics
      // tell whether there is ink. These two sizes only decide whether to rasterise.
      if (!width && !rows && !slot->bitmap_left && !slot->bitmap_top) {
        width = Ceil26(slot->metrics.horiBearingX + slot->metrics.width) - Floor26(slot->metrics.horiBearingX);
        rows = Ceil26(slot->metrics.height);
      }
      // A soft hyphen only shows where a line breaks, which this layout never does at one.
      if (renderer && width > 0 && rows > 0 && cp != U'\u00AD') Rasterize(font, g);
    }
    // Inserted after Rasterize, because that may empty the glyph table; an entry made earlier
    // would be lost while its image stayed in the atlas.
    return glyphs.emplace(k, g).first->second;
  }

  // Renders the loaded glyph and puts its ink box in the atlas.
  void Rasterize(const SizedFont& font, Glyph& g) {
    // Works on the glyph GetGlyph has just loaded into the face's slot. On an early return g.w
    // stays 0, so the character takes up its advance but draws nothing.
    const FT_GlyphSlot slot = font.face->glyph;
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL)) return;
    const FT_Bitmap& bitmap = slot->bitmap;
    const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
    if (!mono && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return;
    auto coverage = [&](int x, int y) -> std::uint32_t {
      const unsigned char* row = bitmap.buffer + static_cast<long>(y) * bitmap.pitch;
      // One bit per pixel, leftmost in the highest bit: x = 10 is byte 1, mask 0x20.
      if (mono) return (row[x >> 3] & (0x80 >> (x & 7))) ? 255u : 0u;
      return row[x];
    };
    const int bw = static_cast<int>(bitmap.width), bh = static_cast<int>(bitmap.rows);
    // The box starts inside out, so x1 stays below x0 when no pixel has ink. Trimming to the ink
    // saves atlas room.
    int x0 = bw, y0 = bh, x1 = -1, y1 = -1;
    for (int y = 0; y < bh; ++y)
      for (int x = 0; x < bw; ++x)
        if (coverage(x, y)) {
          x0 = std::min(x0, x);
          x1 = std::max(x1, x);
          y0 = std::min(y0, y);
          y1 = std::max(y1, y);
        }
    if (x1 < x0) return;
    int w = x1 - x0 + 1, h = y1 - y0 + 1;
    Page* page = nullptr;
    int ax = 0, ay = 0;
    // One transparent texel around each glyph keeps filtering from bleeding neighbours in.
    if (!Place(w + 2, h + 2, page, ax, ay)) return;
    std::vector<std::uint32_t> buf(static_cast<size_t>((w + 2) * (h + 2)), 0u);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        buf[static_cast<size_t>((y + 1) * (w + 2) + x + 1)] = (coverage(x0 + x, y0 + y) << 24) | 0x00ffffffu;
    // The pitch is in bytes, four per texel.
    renderer->UpdateTexture(page->texture, ax, ay, w + 2, h + 2, buf.data(), (w + 2) * 4);
    g.page = page->texture;
    // The stored box leaves out the border: ink of 10 x 12 occupies 12 x 14 in the page and starts
    // one texel in.
    g.x = ax + 1;
    g.y = ay + 1;
    g.w = w;
    g.h = h;
    // Adds back the empty columns trimmed from the left of the bitmap.
    g.offX = slot->bitmap_left + x0;
    // Ink never rises above the line top: a glyph taller than the ascent hangs from it.
    g.offY = std::max(0, font.ascent - slot->bitmap_top) + y0;
    ++stats.glyphsRasterized;
  }

  // The result stays valid until the atlas is reset or BeginFrame discards it, so callers use it
  // at once. It is null when there is no usable font.
  const Layout* GetLayout(FontStyle style, int px, std::string_view text, float spacing) {
    key.assign(text);
    key += '\x1f';
    key += style == FontStyle::Bold ? 'b' : 'n';
    key += std::to_string(px);
    key += ':';
    // Spacing enters the key in hundredths: "Hi" in bold at 24 pixels with spacing 1 ends in
    // b24:100.
    key += std::to_string(static_cast<int>(std::lround(spacing * 100)));
    if (auto it = layouts.find(key); it != layouts.end() && it->second.generation == generation) {
      it->second.lastUsed = frame;
      return &it->second;
    }
    SizedFont* font = Font(style, px);
    if (!font) return nullptr;
    // Remembered so that a reset during the loop shows. The quads gathered by then point at places
    // that may be given to other glyphs, so the build starts over.
    int gen = generation;
    Layout L;
    const float step = static_cast<float>(font->lineSkip) * spacing;
    float pen = 0;
    int line = 0;
    bool first = true;
    FT_UInt prev = 0;
    const bool kerning = FT_HAS_KERNING(font->face);
    for (size_t i = 0; i < text.size();) {
      char32_t cp = NextCodepoint(text, i);
      if (cp == U'\n') {
        // The pen position is the finished line's width, trailing spaces included. Clearing first
        // keeps kerning from reaching across the break.
        L.lineWidths.push_back(pen);
        pen = 0;
        ++line;
        first = true;
        continue;
      }
      // Skipped without an advance, so a CR LF pair makes a single line break.
      if (cp == U'\r') continue;
      const Glyph& g = GetGlyph(style, px, *font, cp);
      if (generation != gen) return GetLayout(style, px, text, spacing);  // the atlas was reset
      if (kerning && !first) {
        // The font's kerning table, hinted to whole pixels.
        FT_Vector delta{0, 0};
        if (FT_Get_Kerning(font->face, prev, g.index, FT_KERNING_DEFAULT, &delta) == 0)
          pen += static_cast<float>(delta.x >> 6);
      }
      if (g.w > 0) {
        constexpr float inv = 1.0f / kPageSize;
        L.quads.push_back({pen + static_cast<float>(g.offX),
                           static_cast<float>(line) * step + static_cast<float>(g.offY), static_cast<float>(g.w),
                           static_cast<float>(g.h), static_cast<float>(g.x) * inv, static_cast<float>(g.y) * inv,
                           static_cast<float>(g.x + g.w) * inv, static_cast<float>(g.y + g.h) * inv, g.page, line});
      }
      pen += static_cast<float>(g.advance);
      prev = g.index;
      first = false;
    }
    // The last line has no newline to close it. Adding it here also means lineWidths is never
    // empty, which the maximum below needs; empty text is one line of width 0.
    L.lineWidths.push_back(pen);
    L.width = *std::max_element(L.lineWidths.begin(), L.lineWidths.end());
    // Spacing applies between lines, not after the last: three lines with a skip of 20 and spacing
    // 1.5 are 2 * 30 + 20 = 80 high.
    L.height = static_cast<float>(line) * step + static_cast<float>(font->lineSkip);
    L.lastUsed = frame;
    L.generation = generation;
    ++stats.layoutsBuilt;
    auto& slot = layouts[key];
    slot = std::move(L);
    return &slot;
  }
};

// Read when a cache first loads its fonts. A cache that has already tried keeps its result, so
// this has to be set before its first use of text.
void TextCache::SetFontDirectory(std::string dir) { FontDirectoryOverride() = std::move(dir); }

// The order is the priority, and LoadFonts searches it separately for each font file: the
// override, the assets beside the program, then the system directory.
std::vector<std::string> TextCache::FontSearchPath() {
  std::vector<std::string> path;
  if (!FontDirectoryOverride().empty()) path.push_back(FontDirectoryOverride());
  if (char* base = SDL_GetBasePath()) {
    // SDL ends the base path with a separator, so none is added. The string is SDL's allocation
    // and goes back through SDL_free.
    path.push_back(std::string(base) + "assets/fonts");
    SDL_free(base);
  }
  path.push_back("/usr/share/fonts/truetype/dejavu");
  return path;
}

// Starts FreeType but leaves the font files until text first needs them. After a failed start the
// null library makes LoadFonts return false.
TextCache::TextCache(Renderer* renderer) : impl_(std::make_unique<Impl>()) {
  impl_->renderer = renderer;
  if (FT_Error error = FT_Init_FreeType(&impl_->library)) {
    impl_->library = nullptr;
    Log::Error("Text: FreeType did not start (error {}); text will not be drawn", error);
  }
}

// Defined here because deleting Impl needs its full definition.
TextCache::~TextCache() = default;

bool TextCache::fontsAvailable() { return impl_->LoadFonts(); }

float TextCache::LineHeight(FontStyle font, float pixelSize) {
  int rp = RasterSize(pixelSize);
  const SizedFont* f = impl_->Font(font, rp);
  if (!f) return pixelSize * 1.17f;
  // Scales the whole-pixel skip of the raster size back to the requested one, by 100 / 96 for a
  // size of 100.
  return static_cast<float>(f->lineSkip) * pixelSize / static_cast<float>(rp);
}

// Goes through the same layouts as Draw, so measuring may also rasterise glyphs and fill the
// atlas.
Vec2 TextCache::Measure(std::string_view text, FontStyle font, float pixelSize, float lineSpacing) {
  if (pixelSize <= 0) return {};
  int rp = RasterSize(pixelSize);
  const Layout* L = impl_->GetLayout(font, rp, text, lineSpacing);
  if (!L) {
    // No font: a rough estimate keeps layouts sensible.
    int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    // The width is that of an average line and counts bytes: "ab\ncd" at 20 pixels is 5 bytes over
    // 2 lines, so 0.55 * 20 * 2.5 = 27.5.
    return {0.55f * pixelSize * static_cast<float>(text.size()) / static_cast<float>(lines),
            1.17f * pixelSize * lineSpacing * static_cast<float>(lines)};
  }
  float f = pixelSize / static_cast<float>(rp);
  return {L->width * f, L->height * f};
}

// Fills each line with as many words as fit and breaks at spaces, dropping the space at the break.
// Newlines in the text are kept as breaks, so empty text gives one empty line and "a\n" gives "a"
// and an empty one.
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
      // A word is not tested when the line is empty, so one wider than maxWidth gets a line of its
      // own and sticks out.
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
  // The raster size follows the size on screen, so zoomed text is rasterised anew instead of being
  // stretched.
  float screenPx = style.pixelSize * t.UniformScale();
  if (screenPx < 1.0f) return;
  int rp = RasterSize(screenPx);
  const Layout* L = impl_->GetLayout(style.font, rp, text, style.lineSpacing);
  if (!L || L->quads.empty()) return;
  // Takes raster pixels to the list's local units, and the transform does the rest. Size 20 under
  // a scale of 2 is 40 on screen and rasters at 38, so f is 20 / 38.
  const float f = style.pixelSize / static_cast<float>(rp);
  const float w = L->width * f, h = L->height * f;
  // Relies on the anchor values running row by row, three to a row: 5 gives column 2 and row 1,
  // which is the right edge at middle height.
  int a = static_cast<int>(style.anchor);
  float ax = static_cast<float>(a % 3) * 0.5f;  // 0 left, 0.5 centre, 1 right
  float ay = static_cast<float>(a / 3) * 0.5f;  // 0 upper, 0.5 middle, 1 lower
  float left = position.x - w * ax;
  // Local y points up while layout y points down, so a lower anchor puts the top a full height
  // above the position.
  float top = position.y + h * ay;
  if (t.b == 0 && t.c == 0 && t.a != 0 && t.d != 0) {
    // Axis-aligned: put the block on whole screen pixels so glyphs stay sharp.
    Vec2 s = t.Apply({left, top});
    // The rounding error is in screen pixels, hence the division by the scale: at 10.3 with a
    // scale of 2, left moves by -0.15.
    left += (std::round(s.x) - s.x) / t.a;
    top += (std::round(s.y) - s.y) / t.d;
  }
  float align = style.alignment == TextAlignment::Left ? 0.0f : style.alignment == TextAlignment::Center ? 0.5f : 1.0f;
  for (const Layout::Quad& q : L->quads) {
    // A line moves by its share of the unused width: 60 in a block of 100, centred, starts at 20.
    float lx = left + (q.x + (L->width - L->lineWidths[static_cast<size_t>(q.line)]) * align) * f;
    float ly = top - q.y * f;
    float qw = q.w * f, qh = q.h * f;
    const Vec2 corners[4] = {t.Apply({lx, ly - qh}), t.Apply({lx + qw, ly - qh}), t.Apply({lx + qw, ly}),
                             t.Apply({lx, ly})};
    // Listed in the order of the corners, from the lower left. v1 is the image's bottom edge, so
    // it belongs to the lower two.
    const Vec2 uvs[4] = {{q.u0, q.v1}, {q.u1, q.v1}, {q.u1, q.v0}, {q.u0, q.v0}};
    list.TexturedQuad(q.page, corners, uvs, color);
  }
}

// Gives the texture area of a white disc, drawn on first request and then kept. An atlas reset
// drops it along with the glyphs, so callers should ask again rather than store the result. out is
// untouched on failure.
bool TextCache::DiscStamp(float radiusPixels, Stamp& out) {
  Impl& m = *impl_;
  if (!m.renderer) return false;
  static constexpr int kDiameters[] = {4, 6, 8, 12, 16, 24, 32, 48, 64};
  // Takes the first diameter that covers the disc: radius 5 needs 10 and gets 12. Anything wider
  // than 64 uses the 64 stamp.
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
    if (!m.Place(d + 2, d + 2, page, ax, ay)) return false;
    // Coverage by 4 x 4 supersampling, in a box one texel wider than the disc on each side.
    std::vector<std::uint32_t> buf(static_cast<size_t>((d + 2) * (d + 2)), 0u);
    const float c = static_cast<float>(d + 2) * 0.5f, r = static_cast<float>(d) * 0.5f;
    for (int y = 0; y < d + 2; ++y)
      for (int x = 0; x < d + 2; ++x) {
        int hits = 0;
        for (int sy = 0; sy < 4; ++sy)
          for (int sx = 0; sx < 4; ++sx) {
            // Samples sit at the centres of a 4 x 4 grid inside the texel, measured from the
            // middle of the box.
            float px = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4 - c;
            float py = static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4 - c;
            hits += px * px + py * py <= r * r;
          }
        // 16 hits give 255 and 8 give 127.
        auto a = static_cast<std::uint32_t>(hits * 255 / 16);
        buf[static_cast<size_t>(y * (d + 2) + x)] = (a << 24) | 0x00ffffffu;
      }
    m.renderer->UpdateTexture(page->texture, ax, ay, d + 2, d + 2, buf.data(), (d + 2) * 4);
    Glyph g;
    g.page = page->texture;
    g.x = ax;
    g.y = ay;
    // Unlike a text glyph, the stored box includes the transparent border.
    g.w = g.h = d + 2;
    it = m.glyphs.emplace(key, g).first;
  }
  const Glyph& g = it->second;
  constexpr float inv = 1.0f / kPageSize;
  out.texture = g.page;
  out.uv = {static_cast<float>(g.x) * inv, static_cast<float>(g.y) * inv, static_cast<float>(g.w) * inv,
            static_cast<float>(g.h) * inv};
  // How much larger than the disc the quad must be to make up for that border: 14 / 12 for a
  // diameter of 12.
  out.boxScale = static_cast<float>(g.w) / static_cast<float>(g.w - 2);
  return true;
}

// Sweeps every 120 frames and drops layouts unused for more than 600. From 4096 layouts up it
// sweeps each frame and keeps just those used within the last two. Glyphs stay in the atlas either
// way.
void TextCache::BeginFrame() {
  ++impl_->frame;
  if (impl_->frame % 120 != 0 && impl_->layouts.size() < 4096) return;
  long long keepAfter = impl_->frame - (impl_->layouts.size() >= 4096 ? 2 : 600);
  for (auto it = impl_->layouts.begin(); it != impl_->layouts.end();)
    it = it->second.lastUsed < keepAfter ? impl_->layouts.erase(it) : std::next(it);
}

TextCache::Stats TextCache::stats() const {
  Stats s = impl_->stats;
  // Counted on request, because layouts also disappear through sweeps and resets.
  s.cachedLayouts = static_cast<int>(impl_->layouts.size());
  return s;
}

}  // namespace engine
