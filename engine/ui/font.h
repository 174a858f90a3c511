// A TrueType font read with stb_truetype: metrics for laying text out at any size, and glyph
// atlases baked on demand at a few pixel sizes (the nearest one at or above the drawn size is used,
// so text stays crisp without a texture per size). Latin-1 plus a few symbols; others show as '?'.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/image.h"

namespace engine::ui {

// Where one glyph sits in an atlas, in atlas pixels relative to the pen on the baseline (y up).
struct AtlasGlyph {
  Vector2 offset{0, 0};  // bottom-left corner of the glyph's box from the pen
  Vector2 size{0, 0};
  Vector2 uvMin{0, 0}, uvMax{0, 0};
};

// The glyphs of one pixel size in one picture: white texels whose alpha is the coverage.
struct GlyphAtlas {
  float pixelSize = 0;
  std::shared_ptr<engine::Image> image;
  std::map<char32_t, AtlasGlyph> glyphs;
  const AtlasGlyph* Find(char32_t codepoint) const;
};

class Font {
 public:
  // loading
  // Reads a TrueType file; nullptr (with one log line) when it is missing or not a font.
  static std::shared_ptr<Font> Load(const std::string& path);
  // The game's face, DejaVuSans-Bold from the font folder, read once; nullptr when it is missing.
  static std::shared_ptr<Font> Default();
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // metrics, in units of a text drawn at the given size (the em height)
  float Ascent(float size) const;
  float Descent(float size) const;  // negative: below the baseline
  float LineHeight(float size) const;
  float Advance(char32_t codepoint, float size) const;
  float Kerning(char32_t left, char32_t right, float size) const;
  // Whether the face draws this character (others are drawn as '?').
  bool HasGlyph(char32_t codepoint) const;

  // atlases
  static constexpr float kAtlasSizes[] = {16, 24, 32, 48, 64, 96};
  // The atlas for text drawn at pixelSize screen pixels, baked the first time it is asked for.
  const GlyphAtlas& AtlasFor(float pixelSize) const;

 private:
  struct Face;
  explicit Font(std::unique_ptr<Face> face);
  GlyphAtlas Bake(float pixelSize) const;

  std::unique_ptr<Face> _face;
  mutable std::map<float, GlyphAtlas> _atlases;
};

// Decodes UTF-8; malformed bytes come out as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
// Removes the last character (not just the last byte) of a UTF-8 string.
void PopLastUtf8(std::string& text);

}  // namespace engine::ui
