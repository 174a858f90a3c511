/*
 * Reads a TrueType font through stb_truetype, measures text with it and bakes glyph sheets on
 * demand. Load fills a Face that the metric calls and Bake read from then on. Measuring works at
 * the exact size asked for, while AtlasFor picks one of a fixed set of sizes and bakes each on
 * first use. Two UTF-8 helpers turn text into code points and remove its last character.
 */
#include "engine/ui/font.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "engine/core/file.h"
#include "engine/core/log.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine::ui {

namespace {
// Characters every atlas carries beyond Latin-1: typographic marks, currency, arrows, a few symbols.
constexpr int kExtraCodepoints[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2190,
                                    0x2191, 0x2192, 0x2193, 0x2605, 0x2606, 0x2665, 0x2713, 0x2714, 0x2716, 0x221E};
// Lies in the 32 to 126 range that Bake puts in each atlas, so Find can fall back on it.
constexpr char32_t kFallback = U'?';
}  // namespace

struct Font::Face {
  // The info below keeps a pointer into these bytes, so they must stay in place and unchanged
  // while the Face lives.
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;
  // Size is the em height: at 2048 units per em, size 32 gives a scale of 1/64.
  float ScaleFor(float size) const { return stbtt_ScaleForMappingEmToPixels(&info, size); }
};

Font::Font(std::unique_ptr<Face> face) : _face(std::move(face)) {}
// Defined where Face is complete, because unique_ptr needs the full type to delete it.
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path) {
  auto face = std::make_unique<Face>();
  if (const std::optional<std::string> bytes = ReadWholeFile(path)) face->data.assign(bytes->begin(), bytes->end());
  // A missing or empty file becomes -1, so it ends in the same error as bytes that are no font.
  // Index 0 takes the first font of a collection.
  const int offset = face->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(face->data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset)) {
    Log::Error("Font:: cannot read a TrueType font from " + path);
    return nullptr;
  }
  stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
  return std::shared_ptr<Font>(new Font(std::move(face)));
}

std::shared_ptr<Font> Font::Default() {
  // Loaded on the first call only; a failed load is remembered as well, and later calls return the
  // same null.
  static const std::shared_ptr<Font> font = Load(std::string(SMILE_FONT_DIR) + "/DejaVuSans-Bold.ttf");
  return font;
}

float Font::Ascent(float size) const { return _face->ascent * _face->ScaleFor(size); }
float Font::Descent(float size) const { return _face->descent * _face->ScaleFor(size); }
float Font::LineHeight(float size) const {
  // Descent is negative below the baseline, so subtracting it adds: 1900, -500 and a gap of 100
  // make 2500 font units.
  return (_face->ascent - _face->descent + _face->lineGap) * _face->ScaleFor(size);
}

bool Font::HasGlyph(char32_t codepoint) const {
  // Index 0 is the font's missing-glyph entry.
  return stbtt_FindGlyphIndex(&_face->info, static_cast<int>(codepoint)) != 0;
}

float Font::Advance(char32_t codepoint, float size) const {
  if (!HasGlyph(codepoint)) codepoint = kFallback;
  int advance = 0, leftBearing = 0;
  stbtt_GetCodepointHMetrics(&_face->info, static_cast<int>(codepoint), &advance, &leftBearing);
  return advance * _face->ScaleFor(size);
}

float Font::Kerning(char32_t left, char32_t right, float size) const {
  return stbtt_GetCodepointKernAdvance(&_face->info, static_cast<int>(left), static_cast<int>(right)) *
         _face->ScaleFor(size);
}

const AtlasGlyph* GlyphAtlas::Find(char32_t codepoint) const {
  auto it = glyphs.find(codepoint);
  if (it == glyphs.end()) it = glyphs.find(kFallback);
  return it == glyphs.end() ? nullptr : &it->second;
}

const GlyphAtlas& Font::AtlasFor(float pixelSize) const {
  // Takes the first size not below the one asked for, so glyphs are shrunk rather than enlarged;
  // past the largest, the largest serves. The table must be in ascending order.
  const float* bucket = std::lower_bound(std::begin(kAtlasSizes), std::end(kAtlasSizes), pixelSize);
  const float size = bucket == std::end(kAtlasSizes) ? kAtlasSizes[std::size(kAtlasSizes) - 1] : *bucket;
  // Keys are copied from the table, so the exact float comparison finds them again.
  auto it = _atlases.find(size);
  if (it == _atlases.end()) it = _atlases.emplace(size, Bake(size)).first;
  return it->second;
}

GlyphAtlas Font::Bake(float pixelSize) const {
  std::vector<int> codepoints;
  for (int c = 32; c < 127; ++c) codepoints.push_back(c);
  for (int c = 160; c < 256; ++c) codepoints.push_back(c);
  codepoints.insert(codepoints.end(), std::begin(kExtraCodepoints), std::end(kExtraCodepoints));
  std::vector<stbtt_packedchar> packed(codepoints.size());

  stbtt_pack_range range{};
  // A plain positive size would mean the height from ascent to descent, and the glyphs would not
  // match ScaleFor.
  range.font_size = STBTT_POINT_SIZE(pixelSize);  // em height, as the layout measures
  range.array_of_unicode_codepoints = codepoints.data();
  range.num_chars = static_cast<int>(codepoints.size());
  range.chardata_for_range = packed.data();

  // Grows the sheet until everything fits.
  std::vector<unsigned char> coverage;
  int width = 256, height = 256;
  for (;;) {
    coverage.assign(static_cast<std::size_t>(width) * height, 0);
    stbtt_pack_context pack{};
    // Stride 0 means rows without gaps, and one pixel of padding keeps neighbouring glyphs from
    // bleeding into each other when filtered.
    stbtt_PackBegin(&pack, coverage.data(), width, height, 0, 1, nullptr);
    const int fitted = stbtt_PackFontRanges(&pack, _face->data.data(), 0, &range, 1);
    stbtt_PackEnd(&pack);
    // Width doubles first, then height: 256x256, 512x256, 512x512 and so on. The last try is
    // 4096x2048, whether or not everything fitted.
    if (fitted || width >= 4096) break;
    (width <= height ? width : height) *= 2;
  }

  GlyphAtlas atlas;
  atlas.pixelSize = pixelSize;
  atlas.image = std::make_shared<engine::Image>(width, height, "font atlas " + std::to_string(int(pixelSize)));
  // The coverage is top-down; images run bottom to top.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = &atlas.image->pixels[(static_cast<std::size_t>(height - 1 - y) * width + x) * 4];
      // White with the coverage in alpha lets a multiplied tint set the text's colour.
      p[0] = p[1] = p[2] = 255;
      p[3] = coverage[static_cast<std::size_t>(y) * width + x];
    }
  const Vector2 sheet{width, height};
  for (std::size_t i = 0; i < codepoints.size(); ++i) {
    const stbtt_packedchar& c = packed[i];
    AtlasGlyph glyph;
    // Offsets from the packer grow downwards from the baseline. A glyph from yoff -20 to yoff2 6
    // gets its lower edge at -6 and a height of 26.
    glyph.offset = {c.xoff, -c.yoff2};
    glyph.size = {c.xoff2 - c.xoff, c.yoff2 - c.yoff};
    // Rows were flipped above, so the lower edge comes from y1: on a 256 high sheet, y0 10 and y1
    // 30 become 226/256 and 246/256.
    glyph.uvMin = {c.x0 / sheet.x, (sheet.y - c.y1) / sheet.y};
    glyph.uvMax = {c.x1 / sheet.x, (sheet.y - c.y0) / sheet.y};
    atlas.glyphs.emplace(static_cast<char32_t>(codepoints[i]), glyph);
  }
  return atlas;
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string result;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the length; 0 marks a stray continuation byte or an
    // impossible lead.
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    if (length == 0 || i + length > text.size()) {
      result.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The shifted mask strips the length bits. For C3 A9 it leaves 3, and the loop makes (3 << 6)
    // | 0x29, which is 0xE9.
    char32_t codepoint = length == 1 ? lead : lead & (0x7F >> length);
    bool valid = true;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      valid = valid && (next >> 6) == 2;
      codepoint = (codepoint << 6) | (next & 0x3F);
    }
    result.push_back(valid ? codepoint : 0xFFFD);
    // A broken sequence uses up one byte only, so a character starting right after it is still
    // read.
    i += valid ? length : 1;
  }
  return result;
}

void PopLastUtf8(std::string& text) {
  while (!text.empty()) {
    const auto last = static_cast<unsigned char>(text.back());
    text.pop_back();
    // For C3 A9 the first pass removes A9 and goes on, and the second removes C3 and stops.
    if ((last >> 6) != 2) return;  // not a continuation byte: a whole character is gone
  }
}

}  // namespace engine::ui
