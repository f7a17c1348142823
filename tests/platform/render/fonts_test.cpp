/*
 * Checks how text is measured, wrapped, aligned and turned into glyph quads, how bad font files
 * are reported, and how UTF-8 is decoded. Each fixture test gets a fresh NullRenderer with a Fonts
 * built on it, so the glyph atlas starts anew and page and texture counts are exact. Text goes in
 * through the measuring calls or through draw, which fills a DrawList2D; the tests then read
 * widths, line counts or the positions of the vertices in that list.
 */
#include "platform/render/fonts.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/render/null_renderer.h"

namespace sp {
namespace {

TextStyle sized(float size, FontId font = {}) {
  TextStyle s;
  s.size = size;
  s.font = font;
  return s;
}

class FontsTest : public ::testing::Test {
 protected:
  NullRenderer renderer;
  // Takes renderer by reference, so it must stay declared after it: members are built in order and
  // destroyed in reverse.
  Fonts fonts{renderer};
};

TEST_F(FontsTest, WidthScalesWithSizeAndAddsUp) {
  const FontId f = fonts.defaultFont();
  const float w16 = fonts.measureWidth(f, 16, "Level 12");
  const float w32 = fonts.measureWidth(f, 32, "Level 12");
  EXPECT_GT(w16, 30.0f);
  EXPECT_NEAR(w32, 2 * w16, 0.5f);
  EXPECT_NEAR(fonts.measureWidth(f, 20, "ab"), fonts.measureWidth(f, 20, "a") + fonts.measureWidth(f, 20, "b"), 1.0f);
  EXPECT_EQ(fonts.measureWidth(f, 20, ""), 0.0f);
  EXPECT_GT(fonts.measureWidth(fonts.defaultFont(true), 20, "Coins"), fonts.measureWidth(f, 20, "Coins"));
  // The width of text with a line break is that of its widest line, so the short second line adds
  // nothing.
  EXPECT_NEAR(fonts.measureWidth(f, 20, "long line\nx"), fonts.measureWidth(f, 20, "long line"), 0.01f);
}

TEST_F(FontsTest, WrapBreaksAtSpacesAndKeepsLongWordsWhole) {
  TextStyle style;
  style.size = 20;
  style.wrap = true;
  const float one = fonts.measureWidth({}, 20, "parking");
  // The limit holds one and a half words. Two words and a space need more than two, so each of the
  // three words gets its own line.
  const TextMetrics m = fonts.measure(style, "parking parking parking", one * 1.5f);
  EXPECT_EQ(m.lines, 3);
  EXPECT_LE(m.width, one * 1.5f);
  EXPECT_NEAR(m.height, 3 * fonts.lineHeight({}, 20), 0.01f);
  // With no space to break at, the word runs past the 10 px limit on one line.
  EXPECT_EQ(fonts.measure(style, "unbreakablewordthatistoolong", 10.0f).lines, 1);
  // Two line breaks make three lines, the empty one in the middle included.
  EXPECT_EQ(fonts.measure(style, "a\n\nb", 0.0f).lines, 3);
}

TEST_F(FontsTest, AlignmentPlacesGlyphsInTheBox) {
  const ScreenRect box{100, 100, 400, 100};
  auto extent = [&](TextAlign h, TextVAlign v) {
    DrawList2D list;
    TextStyle style;
    style.size = 24;
    style.align = h;
    style.valign = v;
    fonts.draw(list, style, box, "Play");
    // Bounds start inside out, so the first vertex replaces all four.
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (const auto& vert : list.vertices()) {
      x0 = std::min(x0, vert.position.x), x1 = std::max(x1, vert.position.x);
      y0 = std::min(y0, vert.position.y), y1 = std::max(y1, vert.position.y);
    }
    return ScreenRect{x0, y0, x1 - x0, y1 - y0};
  };
  const ScreenRect left = extent(TextAlign::Left, TextVAlign::Top);
  const ScreenRect centre = extent(TextAlign::Centre, TextVAlign::Middle);
  const ScreenRect right = extent(TextAlign::Right, TextVAlign::Bottom);
  EXPECT_NEAR(left.x, box.x, 3.0f);
  EXPECT_NEAR(centre.centre().x, box.centre().x, 3.0f);
  EXPECT_NEAR(right.right(), box.right(), 3.0f);
  EXPECT_GE(left.y, box.y);
  EXPECT_NEAR(centre.centre().y, box.centre().y, 6.0f);
  EXPECT_LE(right.bottom(), box.bottom());
  EXPECT_GT(right.bottom(), box.bottom() - 12.0f);
}

// A catalogue's title of millions of characters costs what the box shows, not its length.
TEST_F(FontsTest, OnlyWhatTheBoxCanShowIsLaidOut) {
  const std::string huge(4'000'000, 'W');
  const ScreenRect box{0, 0, 300, 40};
  DrawList2D one;
  fonts.draw(one, sized(24), box, huge);
  // A glyph is a quad of four vertices.
  const size_t glyphs = one.vertices().size() / 4;
  EXPECT_GT(glyphs, 5u);
  EXPECT_LT(glyphs, 40u);
  float right = 0.0f;
  for (const auto& v : one.vertices()) right = std::max(right, v.position.x);
  EXPECT_LE(right, box.right() + 2.0f);

  // Wrapped, the lines stop below the box; a measure up to a width stops past it.
  TextStyle wrapped = sized(24);
  wrapped.wrap = true;
  std::string words;
  for (int i = 0; i < 200000; ++i) words += "park ";
  DrawList2D many;
  fonts.draw(many, wrapped, {0, 0, 300, 100}, words);
  float bottom = 0.0f;
  for (const auto& v : many.vertices()) bottom = std::max(bottom, v.position.y);
  EXPECT_LT(bottom, 100.0f + 2 * fonts.lineHeight({}, 24));
  // Measuring stops soon after passing the limit, so the result lies a little above 600, not at
  // the width of four million letters.
  EXPECT_GT(fonts.measureWidth({}, 24, huge, 600.0f), 600.0f);
  EXPECT_LT(fonts.measureWidth({}, 24, huge, 600.0f), 700.0f);
  EXPECT_NEAR(fonts.measureWidth({}, 24, "Level 12", 600.0f), fonts.measureWidth({}, 24, "Level 12"), 0.01f);
}

TEST_F(FontsTest, SizesShareOneAtlasPageSoTextBatches) {
  DrawList2D list;
  for (float size : {12.0f, 18.0f, 24.0f, 36.0f, 48.0f}) fonts.draw(list, sized(size), {0, 0, 500, 50}, "Coins: 300");
  fonts.draw(list, sized(30.0f, fonts.defaultFont(true)), {0, 0, 500, 50}, "Garage");
  EXPECT_EQ(fonts.pageCount(), 1u);
  // A single command means the five sizes and the second font were drawn without a change of
  // texture.
  EXPECT_EQ(list.commands().size(), 1u);
  EXPECT_EQ(renderer.textureCount(), 1u);
  fonts.upload();
}

TEST_F(FontsTest, HugeTextIsScaledFromACappedBakeSize) {
  DrawList2D list;
  fonts.draw(list, sized(400.0f), {0, 0, 2000, 500}, "W");
  ASSERT_EQ(list.vertices().size(), 4u);
  // Vertices 0 and 2 are opposite corners of the quad, so their y values differ by its height.
  const float height = list.vertices()[2].position.y - list.vertices()[0].position.y;
  EXPECT_GT(height, 250.0f);
  EXPECT_EQ(fonts.pageCount(), 1u);
}

TEST_F(FontsTest, ABadFontFileIsAClearError) {
  EXPECT_THROW(
      {
        try {
          fonts.load("/nonexistent/font.ttf");
        } catch (const std::runtime_error& e) {
          EXPECT_NE(std::string(e.what()).find("/nonexistent/font.ttf"), std::string::npos);
          // The inner catch checks the message, then passes the exception on for EXPECT_THROW to
          // see.
          throw;
        }
      },
      std::runtime_error);
  const auto notAFont = std::filesystem::path(::testing::TempDir()) / "not-a-font.ttf";
  // The temporary stream closes at the end of the statement, so the text is on disk before load
  // opens the file.
  std::ofstream(notAFont) << "hello";
  const auto empty = std::filesystem::path(::testing::TempDir()) / "empty-font.ttf";
  // Braces matter here: with parentheses this would declare a variable named empty instead of
  // creating the file.
  std::ofstream{empty};
  // A font is mapped, not read: nothing to map and a folder must fail as plainly.
  for (const auto& bad : {notAFont, empty, std::filesystem::path(::testing::TempDir())})
    EXPECT_THROW(fonts.load(bad), std::runtime_error) << bad;
}

TEST(Utf8, DecodesAndReplacesMalformedBytes) {
  // Sequences of one to four bytes. For example c3 a9 gives (0x03 << 6) | 0x29 = 0xe9.
  EXPECT_EQ(decodeUtf8("A\xc3\xa9\xe2\x82\xac\xf0\x9f\x9a\x97"), (std::vector<uint32_t>{'A', 0xe9, 0x20ac, 0x1f697}));
  // The literal is split because a hex escape takes as many hex digits as follow, and b is one.
  EXPECT_EQ(decodeUtf8("a\xff" "b"), (std::vector<uint32_t>{'a', 0xfffd, 'b'}));
  EXPECT_EQ(decodeUtf8("\xe2\x82"), (std::vector<uint32_t>{0xfffd, 0xfffd}));  // cut short
}

}  // namespace
}  // namespace sp
