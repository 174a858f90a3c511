// A text label: a string drawn with a font at a size in canvas units, coloured, aligned and wrapped
// inside its rectangle. Glyphs come from the font's atlas nearest the drawn pixel size. An optional
// caret marks where typing goes (the text input turns it on). It takes touches only as a Graphic.
#pragma once

#include <memory>
#include <string>

#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace engine::ui {

class Text : public Graphic {
 public:
  // content
  const std::string& GetText() const { return _text; }
  void SetText(std::string text) { _text = std::move(text); }
  // The font; the game's default face unless set.
  const std::shared_ptr<Font>& GetFont() const { return _font; }
  void SetFont(std::shared_ptr<Font> font) { _font = std::move(font); }

  // look and layout
  float FontSize() const { return _settings.fontSize; }
  void SetFontSize(float size) { _settings.fontSize = size; }
  TextAnchor Alignment() const { return _settings.alignment; }
  void SetAlignment(TextAnchor alignment) { _settings.alignment = alignment; }
  bool Wrap() const { return _settings.wrap; }
  void SetWrap(bool wrap) { _settings.wrap = wrap; }
  float LineSpacing() const { return _settings.lineSpacing; }
  void SetLineSpacing(float spacing) { _settings.lineSpacing = spacing; }
  // Shrinks the size (down to minSize) until the text fits its rectangle.
  void SetBestFit(bool bestFit, float minSize = 10) {
    _settings.bestFit = bestFit;
    _settings.minFontSize = minSize;
  }
  const TextSettings& Settings() const { return _settings; }
  void SetCaretVisible(bool visible) { _caretVisible = visible; }
  bool CaretVisible() const { return _caretVisible; }

  // measuring
  // The layout in the label's own rectangle; empty when there is no font.
  TextLayout Layout() const;
  // The width of the whole text on one line.
  float PreferredWidth() const;

  void Awake() override;
  void Populate(DrawContext& context) const override;

 private:
  std::string _text;
  std::shared_ptr<Font> _font;
  TextSettings _settings;
  bool _caretVisible = false;
};

}  // namespace engine::ui
