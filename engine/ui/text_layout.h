// Lays a string out in a rectangle with a font: line breaks at spaces (long words break between
// letters), explicit newlines, nine-way alignment, line spacing and an optional best fit that
// shrinks the size until the text fits. Pure computation in canvas units; drawing is Text's.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/font.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

struct TextSettings {
  float fontSize = 40;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;       // false lets lines run past the rectangle's width
  float lineSpacing = 1;  // multiple of the font's line height
  bool bestFit = false;   // shrink from fontSize down to minFontSize until the text fits
  float minFontSize = 10;
};

struct PlacedGlyph {
  char32_t codepoint;
  Vector2 pen;  // on the baseline, in the rectangle's space
};

struct TextLine {
  std::size_t firstGlyph = 0;
  std::size_t glyphCount = 0;
  float width = 0;  // without trailing spaces
  float baseline = 0;
};

struct TextLayout {
  float fontSize = 0;  // the size used (smaller than asked for when best fit shrank it)
  std::vector<PlacedGlyph> glyphs;
  std::vector<TextLine> lines;
  Vector2 size{0, 0};   // widest line by the lines' total height
  Vector2 caret{0, 0};  // the pen after the last character, on its baseline
};

// Lays text out in rect. Spaces that end a wrapped line take no room.
TextLayout LayoutText(const Font& font, std::string_view text, const Rect& rect, const TextSettings& settings);
// The width of the text on one line at the given size (newlines ignored).
float MeasureLine(const Font& font, std::u32string_view text, float size);

}  // namespace engine::ui
