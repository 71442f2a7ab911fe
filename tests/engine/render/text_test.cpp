// Text: UTF-8 decoding, the DejaVu glyph atlas with Cyrillic, and layout (alignment, wrapping,
// kerning, missing glyphs).
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/font.h"

using namespace engine;

namespace {

TEST(DecodeUtf8Test, DecodesEveryLengthAndReplacesBrokenBytes) {
  struct Case {
    const char* text;
    std::u32string expected;
  };
  // The valid cases cover sequences of one to four bytes. In the broken ones, a bad sequence costs
  // only its first byte: after \xE2 is replaced, \x28 is read again as "(", and the stray \xA1
  // gets a replacement of its own.
  const Case cases[] = {
      {"Go!", U"Go!"},
      {"\xD0\x96\xD0\xB8", U"Жи"},
      {"\xE2\x82\xAC 5", U"€ 5"},
      {"\xF0\x9F\x8F\x83", U"\U0001F3C3"},
      {"a\xFFz", U"a\uFFFDz"},
      {"\xD0", U"\uFFFD"},                 // cut short at the end
      {"\xE2\x28\xA1", U"\uFFFD(\uFFFD"},  // a bad continuation byte
  };
  for (const Case& c : cases) {
    const std::vector<char32_t> decoded = DecodeUtf8(c.text);
    EXPECT_EQ(std::u32string(decoded.begin(), decoded.end()), c.expected) << c.text;
  }
}

class FontTest : public ::testing::Test {
 protected:
  // A skip in SetUp keeps the test body from running, so the tests can use `font` without checking
  // it for null.
  void SetUp() override {
    font = Font::Default();
    if (!font) GTEST_SKIP() << "DejaVu Sans is not installed";
  }
  std::vector<PlacedGlyph> Layout(const char* text, const Rect& box, const TextLayoutOptions& options) {
    std::vector<PlacedGlyph> glyphs;
    font->Layout(text, box, options, glyphs);
    return glyphs;
  }
  std::shared_ptr<Font> font;
};

TEST_F(FontTest, CyrillicAndLatinHaveGlyphs) {
  // The cast makes a failure print the code point as a number, which can be looked up even where
  // the character cannot be shown.
  for (char32_t c : std::u32string(U"AzЖжЁёЩщЫы€?")) EXPECT_TRUE(font->HasGlyph(c)) << static_cast<uint32_t>(c);
  // Every letter of a Russian phrase gets a quad; the space gets none.
  EXPECT_EQ(Layout("Привет, мир", Rect(0, 0, 500, 50), {}).size(), 10u);
}

TEST_F(FontTest, MissingGlyphsShowAsQuestionMarks) {
  // The rest means something only for a character the font lacks, so the test stops here if the
  // font has it.
  ASSERT_FALSE(font->HasGlyph(U'中'));
  TextLayoutOptions options;
  EXPECT_FLOAT_EQ(font->Measure("中", options).x, font->Measure("?", options).x);
  const auto missing = Layout("中", Rect(0, 0, 100, 50), options);
  const auto question = Layout("?", Rect(0, 0, 100, 50), options);
  ASSERT_EQ(missing.size(), 1u);
  // The same corner in the atlas means the same glyph picture, which equal widths alone would not
  // prove.
  EXPECT_EQ(missing[0].uvMin, question[0].uvMin);
}

TEST_F(FontTest, SizeScalesTheLayout) {
  TextLayoutOptions small, big;
  small.size = 20;
  big.size = 60;
  const Vector2 a = font->Measure("Longstride", small), b = font->Measure("Longstride", big);
  // 60 / 20 = 3, and both width and height must grow by that factor.
  EXPECT_NEAR(b.x / a.x, 3, 1e-3f);
  EXPECT_NEAR(b.y / a.y, 3, 1e-3f);
  EXPECT_NEAR(a.y, font->LineHeight(20), 1e-4f);
}

TEST_F(FontTest, KerningTightensPairsThatNeedIt) {
  TextLayoutOptions options;
  options.size = 40;
  // Measured alone, each letter has no neighbour to kern with, so the sum is the width without
  // kerning and the pair must come out narrower.
  EXPECT_LT(font->Measure("AV", options).x, font->Measure("A", options).x + font->Measure("V", options).x);
}

TEST_F(FontTest, AlignmentPlacesTheTextInItsBox) {
  const Rect box(100, 200, 300, 120);
  struct Case {
    TextAlign align;
    TextVerticalAlign vertical;
  };
  // Three pairs are enough to use every horizontal and vertical setting named here once, since
  // each axis is checked by itself below.
  const Case cases[] = {{TextAlign::Left, TextVerticalAlign::Top},
                        {TextAlign::Center, TextVerticalAlign::Middle},
                        {TextAlign::Right, TextVerticalAlign::Bottom}};
  for (const Case& c : cases) {
    TextLayoutOptions options;
    options.size = 30;
    options.align = c.align;
    options.verticalAlign = c.vertical;
    const auto glyphs = Layout("HH", box, options);
    // Must come before front() and back(), which are undefined on an empty list.
    ASSERT_EQ(glyphs.size(), 2u);
    const float left = glyphs.front().min.x, right = glyphs.back().max.x;
    // y grows upwards, so the top of the box is YMax, 200 + 120 = 320, and a glyph's `max.y` is
    // its upper edge.
    const float bottom = std::min(glyphs[0].min.y, glyphs[1].min.y), top = std::max(glyphs[0].max.y, glyphs[1].max.y);
    // The distance-field padding lies around each glyph, a few pixels at this size.
    const float pad = 6;
    if (c.align == TextAlign::Left) {
      EXPECT_NEAR(left, box.x, pad);
    }
    if (c.align == TextAlign::Center) {
      // The padding is the same on both sides and cancels out in the midpoint, so this tolerance
      // can be tighter than `pad`.
      EXPECT_NEAR((left + right) / 2, box.Center().x, 1);
    }
    if (c.align == TextAlign::Right) {
      EXPECT_NEAR(right, box.XMax(), pad);
    }
    if (c.vertical == TextVerticalAlign::Top) {
      // A capital letter need not reach the top of its line, so the top gets 8 more than the
      // padding.
      EXPECT_NEAR(top, box.YMax(), pad + 8);
    }
    if (c.vertical == TextVerticalAlign::Middle) {
      EXPECT_NEAR((top + bottom) / 2, box.Center().y, 6);
    }
    if (c.vertical == TextVerticalAlign::Bottom) {
      EXPECT_GT(bottom, box.y - pad);
    }
    // These two hold for all the alignments: the text stays within the box's height, apart from
    // the padding.
    EXPECT_GE(bottom, box.y - pad);
    EXPECT_LE(top, box.YMax() + pad);
  }
}

TEST_F(FontTest, WrappingBreaksAtSpacesToFitTheWidth) {
  TextLayoutOptions options;
  options.size = 20;
  // The wrap width is derived from the measured line, so the test does not depend on the font's
  // exact widths. Two of the four words with one space take a little under half of the line and
  // fit into 55 percent, while three do not, which gives two lines.
  const float one = font->Measure("tap tap tap tap", options).x;
  options.wrapWidth = one * 0.55f;
  const Vector2 wrapped = font->Measure("tap tap tap tap", options);
  EXPECT_NEAR(wrapped.y, 2 * font->LineHeight(20), 1e-3f);
  EXPECT_LE(wrapped.x, options.wrapWidth);
  // A word wider than the box keeps its line rather than vanish.
  options.wrapWidth = 5;
  // One line height shows that the long word was neither split nor dropped.
  EXPECT_NEAR(font->Measure("unbreakable", options).y, font->LineHeight(20), 1e-3f);
  // Explicit line breaks always count.
  options.wrapWidth = 0;
  // No wrap width is set here, so the three lines come from the two line breaks alone.
  EXPECT_NEAR(font->Measure("a\nb\nc", options).y, 3 * font->LineHeight(20), 1e-3f);
}

TEST(FontLoadTest, MissingOrBrokenFontFileIsAClearError) {
  auto missing = Font::Load("/nonexistent/font.ttf");
  ASSERT_FALSE(missing.IsOk());
  // The message must name the path, so that a reader can tell which file was not found.
  EXPECT_NE(missing.Error().find("/nonexistent/font.ttf"), std::string::npos);
  // This needs a file that exists and can be read but holds plain text, so that loading gets past
  // opening it and fails on the contents.
  auto notAFont = Font::Load("/etc/hostname");
  ASSERT_FALSE(notAFont.IsOk());
  EXPECT_NE(notAFont.Error().find("not a TrueType font"), std::string::npos) << notAFont.Error();
}

}  // namespace
