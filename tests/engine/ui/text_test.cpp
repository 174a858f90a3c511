/*
 * Follows text from bytes to pixels: decoding UTF-8, breaking and aligning lines in a rectangle,
 * the quads a label adds to a draw list, and the glyph pictures in the font's atlas. Expected
 * widths and heights are measured with the same default font the layout uses, so the layout tests
 * hold for whatever font is installed. Heights grow upward, which makes the first line the one
 * with the largest baseline.
 */
#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/font.h"
#include "engine/ui/text_layout.h"
#include "ui_fixture.h"

namespace engine::ui {
namespace {

using testing_support::UiTest;

// The text of one laid-out line, back in UTF-8 for readable failures (ASCII cases only).
std::string LineText(const TextLayout& layout, std::size_t line) {
  std::string text;
  const TextLine& l = layout.lines[line];
  // A line owns one unbroken run of the layout's shared glyph list. The space at which a line was
  // broken is not part of the run.
  for (std::size_t i = 0; i < l.glyphCount; ++i)
    text.push_back(static_cast<char>(layout.glyphs[l.firstGlyph + i].codepoint));
  return text;
}

// Width measures at size 40 because the tests pass default settings to LayoutText and compare the
// results. If the default font size changes, the 40s here and in the tests must change with it.
class TextLayoutTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes the test framework skip the test body, so no test goes on to
  // dereference a null font.
  void SetUp() override { ASSERT_NE(font, nullptr) << "the game's font is installed with the build dependencies"; }
  float Width(const std::string& text) const { return MeasureLine(*font, DecodeUtf8(text), 40); }

  std::shared_ptr<Font> font = Font::Default();
};

TEST_F(TextLayoutTest, LinesBreakAtSpacesBeforeTheWordThatWouldOverflow) {
  // The spare unit keeps float rounding from pushing "two" to the next line, and is far too little
  // for another word.
  const Rect rect{{0, 0}, {Width("one two") + 1, 500}};
  const TextLayout layout = LayoutText(*font, "one two three", rect, {});
  ASSERT_EQ(layout.lines.size(), 2u);
  EXPECT_EQ(LineText(layout, 0), "one two");
  EXPECT_EQ(LineText(layout, 1), "three");
  EXPECT_NEAR(layout.lines[0].width, Width("one two"), 1e-3f) << "the breaking space takes no room";
  // The upper line has the larger baseline, so the difference is positive.
  EXPECT_NEAR(layout.lines[0].baseline - layout.lines[1].baseline, font->LineHeight(40), 1e-3f);

  TextSettings noWrap;
  // Without wrapping the text stays on one line though it is wider than the rectangle.
  noWrap.wrap = false;
  EXPECT_EQ(LayoutText(*font, "one two three", rect, noWrap).lines.size(), 1u);
}

TEST_F(TextLayoutTest, WordsWiderThanTheLineBreakBetweenLettersAndNewlinesAlwaysBreak) {
  // Three letters fit to a line, so seven make "abc", "def" and "g". This counts on no letter
  // being narrow enough to fit in the spare unit.
  const Rect narrow{{0, 0}, {Width("abc") + 1, 500}};
  const TextLayout cut = LayoutText(*font, "abcdefg", narrow, {});
  ASSERT_EQ(cut.lines.size(), 3u);
  EXPECT_EQ(LineText(cut, 0), "abc");
  EXPECT_EQ(LineText(cut, 2), "g");

  const TextLayout lines = LayoutText(*font, "a\n\nb\n", {{0, 0}, {1000, 500}}, {});
  ASSERT_EQ(lines.lines.size(), 4u) << "an empty line between, and one after the last newline";
  EXPECT_EQ(LineText(lines, 1), "");
  EXPECT_EQ(LineText(lines, 2), "b");
}

// One anchor and where it should put a single line: 0 is the left or top edge, 0.5 the middle and
// 1 the right or bottom edge.
struct AlignCase {
  TextAnchor anchor;
  float x;       // where the line starts, as a share of the free width
  float topGap;  // the space above the block, as a share of the free height
};

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInItsRectangle) {
  const AlignCase cases[] = {
      {TextAnchor::UpperLeft, 0, 0},      {TextAnchor::UpperCenter, 0.5f, 0},     {TextAnchor::UpperRight, 1, 0},
      {TextAnchor::MiddleLeft, 0, 0.5f},  {TextAnchor::MiddleCenter, 0.5f, 0.5f}, {TextAnchor::LowerRight, 1, 1},
      {TextAnchor::LowerCenter, 0.5f, 1},
  };
  // The rectangle is off the origin so that a layout which forgets to add its position fails, even
  // for the corner anchors.
  const Rect rect{{100, 50}, {600, 300}};
  for (const AlignCase& c : cases) {
    TextSettings settings;
    settings.alignment = c.anchor;
    const TextLayout layout = LayoutText(*font, "Level 12", rect, settings);
    ASSERT_EQ(layout.lines.size(), 1u);
    const float freeWidth = rect.size.x - layout.lines[0].width;
    const float freeHeight = rect.size.y - font->LineHeight(40);
    // Measured down from the rectangle's top at 350. With a line height of 50, for example, 250 is
    // free and a middle anchor starts the block at 350 - 125 = 225.
    const float top = rect.Max().y - freeHeight * c.topGap;
    EXPECT_NEAR(layout.glyphs[0].pen.x, rect.position.x + freeWidth * c.x, 1e-3f) << static_cast<int>(c.anchor);
    // The baseline lies one ascent below the top of the block.
    EXPECT_NEAR(layout.lines[0].baseline, top - font->Ascent(40), 1e-3f) << static_cast<int>(c.anchor);
  }
}

TEST_F(TextLayoutTest, BestFitShrinksUntilTheTextFits) {
  TextSettings settings;
  settings.fontSize = 120;
  settings.bestFit = true;
  settings.minFontSize = 10;
  const Rect rect{{0, 0}, {300, 100}};
  const TextLayout layout = LayoutText(*font, "More coming Soon", rect, settings);
  EXPECT_LT(layout.fontSize, 120);
  // Both sides are checked because wrapping is on: a smaller size may meet the width by taking
  // more lines, which costs height.
  EXPECT_LE(layout.size.y, rect.size.y);
  EXPECT_LE(layout.size.x, rect.size.x);
  // The set size is a ceiling: a short text with room to spare is not enlarged to fill the
  // rectangle.
  settings.fontSize = 30;
  EXPECT_EQ(LayoutText(*font, "$5", rect, settings).fontSize, 30) << "text that fits keeps its size";
}

// The input bytes, the characters they decode to, and the bytes left once the last character is
// removed.
struct Utf8Case {
  const char* text;
  std::u32string decoded;
  const char* withoutLast;
};

TEST(Utf8, DecodesAndRemovesWholeCharacters) {
  // Some literals are split because a hex escape swallows any hex digits after it: "5" or "a"
  // straight after the escape would join its number. The byte FF cannot occur in UTF-8, so it
  // decodes to one replacement character, yet it stays in the string as it was when the "a" after
  // it is removed.
  const Utf8Case cases[] = {
      {"abc", U"abc", "ab"},
      {"h\xC3\xA9", U"h\u00E9", "h"},
      {"\xE2\x82\xAC"
       "5",
       U"\u20AC5", "\xE2\x82\xAC"},
      {"a\xE2\x82\xAC", U"a\u20AC", "a"},
      {"\xFF"
       "a",
       U"\uFFFDa", "\xFF"},
      {"", U"", ""},
  };
  for (const Utf8Case& c : cases) {
    EXPECT_EQ(DecodeUtf8(c.text), c.decoded) << c.text;
    std::string text = c.text;
    // Edits the string in place, taking one to three bytes in these cases. An empty string stays
    // empty.
    PopLastUtf8(text);
    EXPECT_EQ(text, c.withoutLast) << c.text;
  }
}

// The fixture's screen gives one pixel per canvas unit, so a font size of 60 is also 60 pixels
// until a test resizes the screen.
class TextDrawing : public UiTest {};

TEST_F(TextDrawing, ALabelDrawsOneQuadPerVisibleGlyphFromTheFontAtlas) {
  Text& label = Box("GoldAmountLabel", {0, 0}, {800, 200}).AddComponent<Text>();
  ASSERT_NE(label.GetFont(), nullptr);
  label.SetText("$ 120");
  label.SetFontSize(60);
  label.SetColor({1, 0.8f, 0, 1});
  DrawList2D list;
  DrawCanvases(runtime, list);
  ASSERT_EQ(list.batches.size(), 1u);
  EXPECT_EQ(list.batches[0].image, label.GetFont()->AtlasFor(60).image.get());
  // Each quad has four vertices of its own, so four glyphs give 16.
  EXPECT_EQ(list.vertices.size(), 4u * 4) << "four glyphs; the space draws nothing";
  EXPECT_EQ(list.vertices[0].color, (Color{1, 0.8f, 0, 1}));

  // Half the reference size in both directions halves the canvas scale, so size 60 is drawn at 30
  // pixels. The fixture's destructor restores the screen.
  Screen::SetSize(540, 960);
  DrawCanvases(runtime, list);
  EXPECT_EQ(list.batches[0].image, label.GetFont()->AtlasFor(30).image.get()) << "glyphs baked near the drawn size";
}

TEST(FontAtlas, GlyphsHaveCoverageWhereTheyAreDrawn) {
  const std::shared_ptr<Font> font = Font::Default();
  ASSERT_NE(font, nullptr);
  const GlyphAtlas& atlas = font->AtlasFor(32);
  EXPECT_EQ(atlas.pixelSize, 32);
  const AtlasGlyph* o = atlas.Find(U'O');
  ASSERT_NE(o, nullptr);
  // The ring of an O covers its left edge half-way up and leaves its centre empty.
  const Vector2 lo = o->uvMin * Vector2{atlas.image->width, atlas.image->height};
  // The atlas stores corners as shares of its picture, so they are multiplied by its size to get
  // pixels.
  const Vector2 hi = o->uvMax * Vector2{atlas.image->width, atlas.image->height};
  const int midY = static_cast<int>((lo.y + hi.y) / 2);
  // Three pixels in from the quad's left side is meant to land on the stroke at size 32. Another
  // size, or more padding around the glyphs, could move the sample off it.
  EXPECT_GT(atlas.image->GetPixel(static_cast<int>(lo.x) + 3, midY).a, 0.5f);
  EXPECT_LT(atlas.image->GetPixel(static_cast<int>((lo.x + hi.x) / 2), midY).a, 0.1f);
  EXPECT_EQ(atlas.Find(U'\u4E2D'), atlas.Find(U'?')) << "characters outside the set fall back to '?'";
}

}  // namespace
}  // namespace engine::ui
