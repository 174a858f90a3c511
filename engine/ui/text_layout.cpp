#include "engine/ui/text_layout.h"

#include <algorithm>

namespace engine::ui {

namespace {
struct LineBreak {
  std::size_t begin, end;  // characters [begin, end) drawn on the line
};

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

// Greedy line breaking: a line ends at a newline, or before the word that would overflow it; a
// word wider than a whole line is cut between letters.
std::vector<LineBreak> BreakLines(const Font& font, const std::u32string& text, float size, float width, bool wrap) {
  std::vector<LineBreak> lines;
  std::size_t begin = 0;
  while (begin <= text.size()) {
    std::size_t end = begin, lastSpace = std::u32string::npos;
    float pen = 0;
    bool broke = false;
    while (end < text.size() && text[end] != U'\n') {
      const float advance =
          font.Advance(text[end], size) + (end > begin ? font.Kerning(text[end - 1], text[end], size) : 0);
      if (wrap && !IsSpace(text[end]) && pen + advance > width && end > begin) {
        const bool cutWord = lastSpace == std::u32string::npos;
        const std::size_t cut = cutWord ? end : lastSpace;
        lines.push_back({begin, cut});
        begin = cutWord ? cut : cut + 1;
        while (begin < text.size() && IsSpace(text[begin])) ++begin;
        broke = true;
        break;
      }
      if (IsSpace(text[end])) lastSpace = end;
      pen += advance;
      ++end;
    }
    if (broke) continue;
    lines.push_back({begin, end});
    if (end >= text.size()) break;
    begin = end + 1;  // past the newline
  }
  return lines;
}

float HorizontalFraction(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter:
      return 0.5f;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
      return 1.0f;
    default:
      return 0.0f;
  }
}

float VerticalFraction(TextAnchor a) {  // 0 = top, 1 = bottom
  switch (a) {
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleCenter:
    case TextAnchor::MiddleRight:
      return 0.5f;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight:
      return 1.0f;
    default:
      return 0.0f;
  }
}

TextLayout LayoutAtSize(const Font& font, const std::u32string& text, const Rect& rect, const TextSettings& settings,
                        float size) {
  TextLayout layout;
  layout.fontSize = size;
  const std::vector<LineBreak> breaks = BreakLines(font, text, size, rect.size.x, settings.wrap);
  const float lineHeight = font.LineHeight(size) * settings.lineSpacing;
  const float blockHeight = lineHeight * static_cast<float>(breaks.size());
  const float top = rect.Max().y - (rect.size.y - blockHeight) * VerticalFraction(settings.alignment);
  // The ascent sits in the first line's share of the spacing, as the lines below see it.
  const float firstBaseline = top - font.Ascent(size) - (lineHeight - font.LineHeight(size)) * 0.5f;
  const float alignX = HorizontalFraction(settings.alignment);

  for (std::size_t i = 0; i < breaks.size(); ++i) {
    std::size_t end = breaks[i].end;
    while (end > breaks[i].begin && IsSpace(text[end - 1])) --end;
    const std::u32string_view drawn(text.data() + breaks[i].begin, end - breaks[i].begin);
    TextLine line;
    line.firstGlyph = layout.glyphs.size();
    line.glyphCount = drawn.size();
    line.width = MeasureLine(font, drawn, size);
    line.baseline = firstBaseline - lineHeight * static_cast<float>(i);
    float pen = rect.position.x + (rect.size.x - line.width) * alignX;
    for (std::size_t k = 0; k < drawn.size(); ++k) {
      if (k > 0) pen += font.Kerning(drawn[k - 1], drawn[k], size);
      layout.glyphs.push_back({drawn[k], {pen, line.baseline}});
      pen += font.Advance(drawn[k], size);
    }
    // The caret follows spaces the player typed at the end, so it stands where the next letter goes.
    layout.caret = {pen + MeasureLine(font, std::u32string_view(text.data() + end, breaks[i].end - end), size),
                    line.baseline};
    layout.size.x = std::max(layout.size.x, line.width);
    layout.lines.push_back(line);
  }
  layout.size.y = blockHeight;
  return layout;
}

bool Fits(const TextLayout& layout, const Rect& rect) {
  return layout.size.y <= rect.size.y && layout.size.x <= rect.size.x;
}
}  // namespace

float MeasureLine(const Font& font, std::u32string_view text, float size) {
  float width = 0;
  for (std::size_t k = 0; k < text.size(); ++k) {
    if (text[k] == U'\n') continue;
    if (k > 0) width += font.Kerning(text[k - 1], text[k], size);
    width += font.Advance(text[k], size);
  }
  return width;
}

TextLayout LayoutText(const Font& font, std::string_view utf8, const Rect& rect, const TextSettings& settings) {
  const std::u32string text = DecodeUtf8(utf8);
  TextLayout layout = LayoutAtSize(font, text, rect, settings, settings.fontSize);
  if (!settings.bestFit) return layout;
  // Whole sizes downwards: a handful of layouts for a label, done only while it does not fit.
  for (float size = settings.fontSize - 1; size >= settings.minFontSize && !Fits(layout, rect); size -= 1)
    layout = LayoutAtSize(font, text, rect, settings, size);
  return layout;
}

}  // namespace engine::ui
