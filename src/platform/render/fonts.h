#pragma once
// Text for the interface: TrueType fonts through stb_truetype, glyphs baked on first use into
// shared atlas pages of one byte a pixel (one texture holds many sizes, so text batches with
// text). Layout and measuring need no GPU and work the same with the null renderer.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/draw_list_2d.h"
#include "platform/render/renderer.h"

namespace sp {

struct FontId {
  uint32_t value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const FontId&) const = default;
};

enum class TextAlign { Left, Centre, Right };
enum class TextVAlign { Top, Middle, Bottom };

struct TextStyle {
  FontId font;           // none: the default font
  float size = 16.0f;    // pixel height of a line (ascent to descent)
  Color color;
  TextAlign align = TextAlign::Left;
  TextVAlign valign = TextVAlign::Top;
  bool wrap = false;     // break lines at spaces to fit the box width
  float lineSpacing = 1.0f;
};

struct TextMetrics {
  float width = 0.0f;   // the widest line
  float height = 0.0f;  // all lines
  int lines = 0;
};

inline constexpr const char* kDejaVuDir = "/usr/share/fonts/truetype/dejavu";

class Fonts {
 public:
  // Atlas pages are textures of this renderer; it must outlive the Fonts. One 512² page holds
  // every glyph any one screen shows at 1920x1080; further pages are made when needed.
  explicit Fonts(Renderer& renderer, int pageSize = 512);
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // Throws std::runtime_error naming the file when it can't be read or isn't a font.
  FontId load(const std::filesystem::path& file);
  // DejaVu Sans, regular or bold, loaded on first use.
  FontId defaultFont(bool bold = false);

  float lineHeight(FontId font, float size);
  // Width of the widest line of the text, without wrapping; with upTo, a line is measured only
  // until it is wider than that (a width above upTo comes back).
  float measureWidth(FontId font, float size, std::string_view utf8, float upTo = 0.0f);
  // maxWidth applies when style.wrap is set.
  TextMetrics measure(const TextStyle& style, std::string_view utf8, float maxWidth = 0.0f);

  // Lays the text out in box by the style's alignment and appends its glyphs to the list. Only
  // what the box shows is laid out: glyphs past its width are left out, and lines beyond its
  // height after one partly shown.
  void draw(DrawList2D& list, const TextStyle& style, const ScreenRect& box, std::string_view utf8);

  // Sends pages with new glyphs to the renderer. Call once a frame before drawOverlay.
  void upload();

  size_t pageCount() const;

 private:
  struct Font;
  struct Page;
  struct Line {
    std::vector<uint32_t> codepoints;
    float width;
    bool cut = false;  // glyphs past the bounds' width were left out
  };
  // What a layout may fill: a line's width and a number of lines (0: no bound).
  struct Bounds {
    float width = 0.0f;
    int lines = 0;
  };
  Font& font(FontId id);
  std::vector<Line> layout(Font& f, float scale, std::string_view utf8, float maxWidth, const Bounds& bounds);
  float lineWidth(Font& f, float scale, const std::vector<uint32_t>& cps);
  // The pen's move for glyph after prevGlyph (-1 for a line's first).
  float advance(Font& f, float scale, int prevGlyph, int glyph);

  Renderer& renderer_;
  int pageSize_;
  std::vector<std::unique_ptr<Font>> fonts_;
  std::vector<std::unique_ptr<Page>> pages_;
  FontId defaults_[2];
};

// UTF-8 to code points; malformed bytes become U+FFFD.
std::vector<uint32_t> decodeUtf8(std::string_view text);
// The code point at byte i (i < text.size()), moving i past it.
uint32_t decodeNext(std::string_view text, size_t& i);

}  // namespace sp
