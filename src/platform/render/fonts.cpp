/*
 * Turns UTF-8 text into textured quads for the 2D draw list, baking glyphs into atlas pages as
 * text first needs them. Text is decoded to code points, split into lines at a given scale, then
 * placed glyph by glyph; measuring stops after the split, so it touches neither pages nor
 * textures. Each font owns its mapped file and glyph caches, while pages are shared between fonts
 * and referred to by index. Drawing only packs glyphs into a page's memory and marks it dirty, so
 * upload() has to run after the frame's draws and before they are rendered.
 */
#include "platform/render/fonts.h"

#include <fcntl.h>
#include <stb_truetype.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <new>
#include <span>
#include <stdexcept>
#include <unordered_map>

namespace sp {

namespace {

// Bigger text is drawn from glyphs baked at this size and scaled, so one glyph always fits a page.
constexpr int kMaxBakeSize = 160;
constexpr int kMinBakeSize = 4;

// Text of size 16.4 bakes at 16 and is stretched by 1.025, so nearby sizes share glyphs; 320 bakes
// at 160 and is doubled.
int bakeSizeFor(float size) { return std::clamp(int(std::lround(size)), kMinBakeSize, kMaxBakeSize); }

// The font file mapped rather than read: a font is about 700 KB, of which drawing touches only
// the tables and the outlines of the glyphs it bakes.
class MappedFile {
 public:
  explicit MappedFile(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("font: cannot read " + file.string());
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
      // The mapping stays valid after the descriptor is closed, so none is held for the font's
      // life.
      void* p = ::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
      if (p != MAP_FAILED) {
        data_ = static_cast<const unsigned char*>(p);
        size_ = size_t(st.st_size);
      }
    }
    // An empty regular file passes here with no data, and load() then reports it as not a font. A
    // directory opens but is refused as unreadable, and so is a failed fstat, because st starts
    // zeroed.
    const bool readable = data_ || (st.st_mode & S_IFMT) == S_IFREG;
    ::close(fd);
    if (!readable) throw std::runtime_error("font: cannot read " + file.string());
  }
  ~MappedFile() {
    if (data_) ::munmap(const_cast<unsigned char*>(data_), size_);
  }
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  const unsigned char* data() const { return data_; }
  bool empty() const { return !data_; }

 private:
  const unsigned char* data_ = nullptr;
  size_t size_ = 0;
};

}  // namespace

// info points into data's mapping, so the mapping must last as long as the Font does.
struct Fonts::Font {
  explicit Font(const std::filesystem::path& file) : data(file) {}
  MappedFile data;
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;
  std::unordered_map<uint32_t, int> glyphs;  // code point -> glyph index
  struct Baked {
    size_t page;
    stbtt_packedchar pc;
  };
  std::map<std::pair<int, uint32_t>, Baked> baked;  // (bake size, code point)

  // Lookups are cached, misses included: a code point the font lacks maps to glyph 0, which is
  // stored like any other.
  int glyph(uint32_t cp) {
    auto it = glyphs.find(cp);
    if (it != glyphs.end()) return it->second;
    return glyphs[cp] = stbtt_FindGlyphIndex(&info, int(cp));
  }
  float scale(float size) const { return stbtt_ScaleForPixelHeight(&info, size); }
};

// ctx packs glyphs into pixels and alpha views the same block for the renderer, so a page can't be
// copied.
struct Fonts::Page {
  // calloc'd, not filled: the rows no glyph has reached yet stay the kernel's zero page, so a
  // page costs memory only as far as it is packed.
  std::unique_ptr<unsigned char, decltype(&std::free)> pixels;
  std::span<const uint8_t> alpha;
  stbtt_pack_context ctx{};
  TextureId texture;
  bool dirty = false;
  explicit Page(int size)
      : pixels(static_cast<unsigned char*>(std::calloc(size_t(size) * size_t(size), 1)), &std::free),
        alpha(pixels.get(), size_t(size) * size_t(size)) {
    if (!pixels) throw std::bad_alloc();
    // Stride 0 means tightly packed rows; the 1 pixel of padding keeps neighbours from bleeding
    // into a glyph drawn scaled.
    stbtt_PackBegin(&ctx, pixels.get(), size, size, 0, 1, nullptr);
  }
  ~Page() { stbtt_PackEnd(&ctx); }
  Page(const Page&) = delete;
  Page& operator=(const Page&) = delete;
};

// The lead byte's high bits give the number of continuation bytes and its low bits start the
// value. For C3 A9 that is one more byte and 0x03, then (3 << 6) | 0x29 = 0xE9.
uint32_t decodeNext(std::string_view text, size_t& i) {
  const auto b = static_cast<unsigned char>(text[i]);
  const int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xe ? 2 : (b >> 3) == 0x1e ? 3 : -1;
  uint32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1fu) : extra == 2 ? (b & 0x0fu) : (b & 0x07u);
  bool ok = extra >= 0 && i + size_t(extra) < text.size();
  for (int k = 1; ok && k <= extra; ++k) {
    const auto c = static_cast<unsigned char>(text[i + size_t(k)]);
    if ((c & 0xc0) != 0x80) ok = false;
    else cp = (cp << 6) | (c & 0x3fu);
  }
  // Only one byte is skipped on a bad or truncated sequence, so a valid character right after it
  // is still decoded.
  if (!ok) {
    ++i;
    return 0xfffd;
  }
  i += size_t(extra) + 1;
  return cp;
}

std::vector<uint32_t> decodeUtf8(std::string_view text) {
  std::vector<uint32_t> out;
  // Each code point takes at least one byte, so this is enough room for the whole text.
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) out.push_back(decodeNext(text, i));
  return out;
}

Fonts::Fonts(Renderer& renderer, int pageSize) : renderer_(renderer), pageSize_(std::max(256, pageSize)) {}

Fonts::~Fonts() {
  for (auto& p : pages_)
    if (p->texture) renderer_.destroyTexture(p->texture);
}

size_t Fonts::pageCount() const { return pages_.size(); }

// Ids are positions plus one, which leaves 0 for no font. A font joins the list only after it
// parses, so a throw leaves the list as it was.
FontId Fonts::load(const std::filesystem::path& file) {
  auto f = std::make_unique<Font>(file);
  const int offset = f->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(f->data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&f->info, f->data.data(), offset))
    throw std::runtime_error("font: not a TrueType font: " + file.string());
  stbtt_GetFontVMetrics(&f->info, &f->ascent, &f->descent, &f->lineGap);
  fonts_.push_back(std::move(f));
  return FontId{uint32_t(fonts_.size())};
}

FontId Fonts::defaultFont(bool bold) {
  FontId& id = defaults_[bold ? 1 : 0];
  // A failed load throws before the slot is assigned, so the next call tries again.
  if (!id) id = load(std::filesystem::path(kDejaVuDir) / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf"));
  return id;
}

// Fonts are held by pointer, so the reference stays valid when a later load grows the list.
Fonts::Font& Fonts::font(FontId id) {
  if (!id) id = defaultFont();
  if (id.value > fonts_.size()) throw std::out_of_range("font: unknown font id " + std::to_string(id.value));
  return *fonts_[id.value - 1];
}

// Descent is normally negative, so subtracting it adds to the height. With ascent 1500, descent
// -500 and gap 200 at size 16, the scale is 0.008 and a line is 17.6 pixels.
float Fonts::lineHeight(FontId id, float size) {
  Font& f = font(id);
  return float(f.ascent - f.descent + f.lineGap) * f.scale(size);
}

float Fonts::lineWidth(Font& f, float scale, const std::vector<uint32_t>& cps) {
  float w = 0.0f;
  int prev = -1;
  for (uint32_t cp : cps) {
    const int g = f.glyph(cp);
    w += advance(f, scale, prev, g);
    prev = g;
  }
  return w;
}

float Fonts::advance(Font& f, float scale, int prevGlyph, int glyph) {
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&f.info, glyph, &advance, &bearing);
  const float kern = prevGlyph >= 0 ? float(stbtt_GetGlyphKernAdvance(&f.info, prevGlyph, glyph)) * scale : 0.0f;
  return kern + float(advance) * scale;
}

// Splits at newlines, and at spaces when maxWidth is positive, measuring as it goes. The end of
// the text closes a line too, so empty text gives one empty line.
std::vector<Fonts::Line> Fonts::layout(Font& f, float scale, std::string_view utf8, float maxWidth, const Bounds& bounds) {
  std::vector<Line> lines;
  std::vector<uint32_t> current;
  float width = 0.0f;
  int prev = -1;
  bool cut = false;
  auto finish = [&] {
    lines.push_back({current, width, cut});
    current.clear();
    width = 0.0f;
    prev = -1;
    cut = false;
  };
  auto full = [&] { return bounds.lines > 0 && int(lines.size()) >= bounds.lines; };
  size_t i = 0;
  while (!full()) {
    if (i >= utf8.size()) {
      finish();
      break;
    }
    const uint32_t cp = decodeNext(utf8, i);
    if (cp == '\n') {
      finish();
      continue;
    }
    if (cp == '\r') continue;
    const int g = f.glyph(cp);
    const float w = advance(f, scale, prev, g);
    if (bounds.width > 0.0f && width + w > bounds.width) {
      // What lies past the box's edge is never shown: on to the next line.
      cut = true;
      const size_t next = utf8.find('\n', i);
      // Stops on the newline, not past it, so that the next pass ends the line in the usual way.
      i = next == std::string_view::npos ? utf8.size() : next;
      continue;
    }
    current.push_back(cp);
    width += w;
    prev = g;
    // A space may hang past maxWidth; only another character forces a break.
    if (maxWidth <= 0.0f || cp == ' ' || width <= maxWidth) continue;
    // Too wide: break at the last space, carrying the word over.
    const auto space = std::find(current.rbegin(), current.rend(), uint32_t(' '));
    if (space == current.rend()) continue;  // one long word stays whole
    // space.base() is just past the space, so the word is copied from there and the erase drops
    // the space itself. With 10 pixel glyphs and a limit of 45, "ab cd" reaches 50 at the d: "ab"
    // is finished at 20 and "cd" carried over.
    std::vector<uint32_t> carry(space.base(), current.end());
    current.erase(space.base() - 1, current.end());
    width = lineWidth(f, scale, current);
    finish();
// carry was copied out before the erase; assigning over current uses no old iterator.
// cppcheck-suppress invalidContainer
    current = std::move(carry);
    // Measured afresh, since kerning against what stood before the word no longer counts.
    width = lineWidth(f, scale, current);
    prev = current.empty() ? -1 : f.glyph(current.back());
  }
  return lines;
}

float Fonts::measureWidth(FontId id, float size, std::string_view utf8, float upTo) {
  Font& f = font(id);
  float w = 0.0f;
  // A line is laid out only until it passes upTo: that it does is all the caller asks then.
  const Bounds bounds{upTo > 0.0f ? upTo + 1.0f : 0.0f, 0};
  // With upTo 100 the bound is 101, and a cut line reports 101 even if the glyphs it kept sum to
  // less, so the result is still above the limit.
  for (const Line& l : layout(f, f.scale(size), utf8, 0.0f, bounds)) w = std::max(w, l.cut ? bounds.width : l.width);
  return w;
}

TextMetrics Fonts::measure(const TextStyle& style, std::string_view utf8, float maxWidth) {
  Font& f = font(style.font);
  const auto lines = layout(f, f.scale(style.size), utf8, style.wrap ? maxWidth : 0.0f, Bounds{});
  TextMetrics m;
  m.lines = int(lines.size());
  for (const Line& l : lines) m.width = std::max(m.width, l.width);
  m.height = float(m.lines) * lineHeight(style.font, style.size) * style.lineSpacing;
  return m;
}

// Lays out, bakes, then places: the placing loop needs an entry in baked for each code point,
// which the baking step provides for the lines just laid out.
void Fonts::draw(DrawList2D& list, const TextStyle& style, const ScreenRect& box, std::string_view utf8) {
  Font& f = font(style.font);
  const float scale = f.scale(style.size);
  const int bake = bakeSizeFor(style.size);
  const float bakeScale = style.size / float(bake);
  const float lineH = lineHeight(style.font, style.size) * style.lineSpacing;
  // Only what the box can show is laid out: its width, and its lines with one partly shown.
  Bounds bounds;
  // A 50 pixel box with 20 pixel lines gives ceil(2.5) + 1 = 4 lines. A box without width or
  // height leaves the bounds at zero, which means no limit.
  if (box.width > 0.0f && box.height > 0.0f && lineH > 0.0f)
    bounds = {box.width + 1.0f, int(std::ceil(box.height / lineH)) + 1};
  const auto lines = layout(f, scale, utf8, style.wrap ? box.width : 0.0f, bounds);

  // Bake what this text needs that isn't baked yet, all in one packing pass.
  std::vector<int> missing;
  for (const Line& l : lines)
    for (uint32_t cp : l.codepoints)
      if (!f.baked.count({bake, cp}) && std::find(missing.begin(), missing.end(), int(cp)) == missing.end())
        missing.push_back(int(cp));
  if (!missing.empty()) {
    std::vector<stbtt_packedchar> chars(missing.size());
    stbtt_pack_range range{};
    range.font_size = float(bake);
    // range only borrows missing and chars, so neither may be resized until packing is done.
    range.array_of_unicode_codepoints = missing.data();
    range.num_chars = int(missing.size());
    range.chardata_for_range = chars.data();
    auto tryPage = [&](Page& p) { return stbtt_PackFontRanges(&p.ctx, f.data.data(), 0, &range, 1) == 1; };
    // Only the newest page is tried. If it can't take the whole set, the set is packed again into
    // a new page, overwriting chars.
    if (pages_.empty() || !tryPage(*pages_.back())) {
      pages_.push_back(std::make_unique<Page>(pageSize_));
      TextureOptions alpha;
      alpha.format = TextureFormat::Alpha8;
      pages_.back()->texture = renderer_.createTexture(pageSize_, pageSize_, pages_.back()->alpha, alpha);
      if (!tryPage(*pages_.back())) std::fill(chars.begin(), chars.end(), stbtt_packedchar{});
    }
    pages_.back()->dirty = true;
    for (size_t i = 0; i < missing.size(); ++i) f.baked[{bake, uint32_t(missing[i])}] = {pages_.size() - 1, chars[i]};
  }

  const float total = float(lines.size()) * lineH;
  float top = box.y;
  if (style.valign == TextVAlign::Middle) top = box.y + (box.height - total) * 0.5f;
  if (style.valign == TextVAlign::Bottom) top = box.bottom() - total;
  const float inv = 1.0f / float(pageSize_);
  // y runs down, so the baseline lies the ascent below the line's top.
  float baseline = std::round(top + float(f.ascent) * scale);
  for (const Line& l : lines) {
    float x = box.x;
    if (style.align == TextAlign::Centre) x = box.x + (box.width - l.width) * 0.5f;
    if (style.align == TextAlign::Right) x = box.right() - l.width;
    x = std::round(x);
    int prev = -1;
    for (uint32_t cp : l.codepoints) {
      const int g = f.glyph(cp);
      // The same sums as advance(), split so that kerning shifts this glyph and the advance only
      // the next. The total must keep matching the layout's width, or centred and right-aligned
      // text drifts.
      if (prev >= 0) x += float(stbtt_GetGlyphKernAdvance(&f.info, prev, g)) * scale;
      prev = g;
      const auto& baked = f.baked.at({bake, cp});
      const stbtt_packedchar& pc = baked.pc;
      // Glyphs without ink, such as the space, have an empty box: no quad, but the pen still
      // moves.
      if (pc.x1 > pc.x0 && pc.y1 > pc.y0) {
        const Page& page = *pages_[baked.page];
        // Offsets are in baked pixels from the pen and baseline, hence bakeScale.
        const ScreenRect quad{x + pc.xoff * bakeScale, baseline + pc.yoff * bakeScale, (pc.xoff2 - pc.xoff) * bakeScale,
                              (pc.yoff2 - pc.yoff) * bakeScale};
        // Page pixels become 0..1 here: 128 on a 512 page is 0.25.
        const ScreenRect uv{float(pc.x0) * inv, float(pc.y0) * inv, float(pc.x1 - pc.x0) * inv, float(pc.y1 - pc.y0) * inv};
        list.image(quad, page.texture, style.color, uv);
      }
      int advance = 0, bearing = 0;
      stbtt_GetGlyphHMetrics(&f.info, g, &advance, &bearing);
      x += float(advance) * scale;
    }
    baseline += lineH;
  }
}

// Sends the whole page, not just its new glyphs; clearing the mark means frames that bake nothing
// send nothing.
void Fonts::upload() {
  for (auto& p : pages_) {
    if (!p->dirty) continue;
    renderer_.updateTexture(p->texture, pageSize_, pageSize_, p->alpha);
    p->dirty = false;
  }
}

}  // namespace sp
