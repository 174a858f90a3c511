/*
 * Turns a label's string into one textured rectangle per visible glyph, plus an optional caret
 * bar. LayoutText places the pens and baselines, and Populate scales atlas glyphs to fit them.
 * Without a font, layout is empty, the preferred width is 0 and nothing is drawn.
 */
#include "engine/ui/text.h"

#include <algorithm>

#include "engine/scene/game_object.h"

namespace engine::ui {

void Text::Awake() {
  Graphic::Awake();
  if (!_font) _font = Font::Default();
}

TextLayout Text::Layout() const {
  if (!_font) return {};
  return LayoutText(*_font, _text, rectTransform().LocalRect(), _settings);
}

float Text::PreferredWidth() const { return _font ? MeasureLine(*_font, DecodeUtf8(_text), _settings.fontSize) : 0; }

void Text::Populate(DrawContext& context) const {
  if (!_font) return;
  const TextLayout layout = LayoutText(*_font, _text, context.LocalRect(), _settings);
  // Uses the laid-out size, which best fit may have reduced below the set one.
  const float drawnPixels = layout.fontSize * context.PixelScale();
  const GlyphAtlas& atlas = _font->AtlasFor(drawnPixels);
  // Atlas pixels to the label's units.
  const float unitsPerAtlasPixel = layout.fontSize / atlas.pixelSize;
  const Color color = DrawnColor();
  for (const PlacedGlyph& placed : layout.glyphs) {
    const AtlasGlyph* glyph = atlas.Find(_font->HasGlyph(placed.codepoint) ? placed.codepoint : U'?');
    if (!glyph || glyph->size.x <= 0 || glyph->size.y <= 0) continue;
    const Rect box{placed.pen + glyph->offset * unitsPerAtlasPixel, glyph->size * unitsPerAtlasPixel};
    context.AddRect(atlas.image.get(), box, glyph->uvMin, glyph->uvMax, color);
  }
  if (_caretVisible) {
    const float width = std::max(2.0f, layout.fontSize * 0.08f);
    // Descent is added to the baseline as a signed offset, negative below it, so the bar runs from
    // descent to ascent.
    const Rect caret{{layout.caret.x, layout.caret.y + _font->Descent(layout.fontSize)},
                     {width, _font->Ascent(layout.fontSize) - _font->Descent(layout.fontSize)}};
    context.AddRect(nullptr, caret, {0, 0}, {1, 1}, color);
  }
}

}  // namespace engine::ui
