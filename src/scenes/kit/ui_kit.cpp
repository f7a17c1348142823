/*
 * Builds the game's interface widgets, from plain boxes and labels up to dialogs, settings rows
 * and the loading screen. The larger builders are made of the smaller ones: element() or
 * stretched() creates a child and sets its rectangle, then images, texts and buttons are added to
 * it. Nothing here reacts to input; the returned structs hand the caller the parts to wire up,
 * fill or switch on. Child names such as "Label", "Body" and "Close" are looked up later by path,
 * so renaming one breaks those lookups.
 */
#include "scenes/kit/ui_kit.h"

#include <algorithm>

#include "platform/ui/canvas.h"

using namespace sp;

namespace kit {
namespace {

Color shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
// Moves each channel the fraction k of the way to white, so k must stay within 0..1: 0.2 with k =
// 0.5 becomes 0.6. Alpha is kept.
Color lighten(Color c, float k) { return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a}; }
Color withAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

const Color kShadow{0.0f, 0.02f, 0.08f, 0.35f};
const Color kTextShadow{0.0f, 0.03f, 0.1f, 0.45f};

struct ToneColors {
  Color face, dark;
};
// The face colour starts a button's gradient and the dark one ends it. The return after the switch
// covers a value outside the enumerators.
ToneColors toneColors(Tone tone) {
  switch (tone) {
    case Tone::Primary: return {palette::kPrimary, palette::kPrimaryDark};
    case Tone::Accent: return {palette::kAccent, palette::kAccentDark};
    case Tone::Confirm: return {palette::kConfirm, palette::kConfirmDark};
    case Tone::Cancel: return {palette::kCancel, palette::kCancelDark};
    case Tone::Neutral: return {palette::kPanelEdge, palette::kPanel};
    case Tone::Gold: return {palette::kGold, palette::kGoldDark};
  }
  return {palette::kPrimary, palette::kPrimaryDark};
}
Color toneDark(Tone tone) { return toneColors(tone).dark; }

// The face of every button: a lit gradient, a light rim and a drop shadow.
Image& buttonFace(Object& obj, Tone tone, float radius) {
  Image& img = obj.addComponent<Image>();
  img.color = lighten(toneColor(tone), 0.12f);
  img.gradientBottom = toneDark(tone);
  img.cornerRadius = radius;
  img.outline = withAlpha(lighten(toneColor(tone), 0.45f), 0.9f);
  img.outlineWidth = 3.0f;
  img.shadow = kShadow;
  img.shadowOffset = {0.0f, -8.0f};
  return img;
}

constexpr float kLabelPad = 20.0f;  // each side: a label shrunk to fit keeps clear of the rim

// The label stretches with its button, so the negative sizeDelta is an inset: on a button 400 wide
// the text gets 360. iconTextButton() finds this child by its name to make room for the icon.
Text& buttonLabel(Object& parent, std::string text, float size, Color color = palette::kText) {
  Object& o = stretched(parent, "Label");
  rectOf(o).sizeDelta = {-2.0f * kLabelPad, 0.0f};
  Text& t = o.addComponent<Text>();
  t.text = std::move(text);
  t.fontSize = size;
  t.bold = true;
  t.color = color;
  t.shadow = kTextShadow;
  return t;
}

// A gold ring with a faint gold wash that marks the chosen option; inactive as authored.
Object& glow(Object& parent, float radius) {
  Object& o = stretched(parent, "Glow");
  RectTransform& rt = rectOf(o);
  // On a stretched rectangle this adds 8 units per side. The corner radius grows by the same 8,
  // which keeps the ring parallel to the button's edge.
  rt.sizeDelta = {16.0f, 16.0f};
  Image& img = o.addComponent<Image>();
  img.color = withAlpha(palette::kGold, 0.0f);
  img.cornerRadius = radius + 8.0f;
  img.outline = palette::kGold;
  img.outlineWidth = 6.0f;
  // The ring lies over the button and reaches past it, so it must leave pointers to the button.
  img.raycastTarget = false;
  o.setActive(false);
  return o;
}

// The picture is computed on the first call and shared by all level buttons after that. Changes to
// the sprite or its texture would therefore show on every tile.
std::shared_ptr<Sprite> levelTileSprite() {
  // The ordinary level tile matches the sky-blue buttons; the newest level gets newLevelSprite().
  static const std::shared_ptr<Sprite> s = [] {
    auto tex = std::make_shared<Texture>();
    const int n = 256;
    tex->width = tex->height = n;
    tex->name = "levelTile";
    tex->rgba.resize(static_cast<size_t>(n) * n * 4);
    const Color top = lighten(palette::kPrimary, 0.15f), bottom = palette::kPrimaryDark;
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        // Rounded square, radius 56 px, with a one-pixel soft edge and a thin light rim.
        const float fx = std::abs(x + 0.5f - n / 2.0f), fy = std::abs(y + 0.5f - n / 2.0f);
        // Distance to a rounded square inset by 2 px: the straight part reaches 128 - 2 - 56 = 70
        // px from the centre. In the middle row, x = 1 gives d = 0.5 and alpha 0, while x = 2
        // gives d = -0.5 and alpha 1.
        const float qx = std::max(fx - (n / 2.0f - 2 - 56), 0.0f), qy = std::max(fy - (n / 2.0f - 2 - 56), 0.0f);
        // Deep inside, d stays at -56 and is no true distance. That is enough here, as it is
        // compared just with the edge and with the rim at -6.
        const float d = std::sqrt(qx * qx + qy * qy) - 56.0f;
        const float a = std::clamp(0.5f - d, 0.0f, 1.0f);
        const float t = static_cast<float>(y) / n;
        Color c{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t, top.b + (bottom.b - top.b) * t, 1};
        if (d > -6.0f) c = lighten(c, 0.35f);
        uint8_t* px = &tex->rgba[(static_cast<size_t>(y) * n + x) * 4];
        // The casts cut off the fraction and do not clamp, so the palette channels must lie within
        // 0..1. Colour is written even where alpha is 0, which keeps dark fringes out of a
        // smoothed edge.
        px[0] = static_cast<uint8_t>(c.r * 255);
        px[1] = static_cast<uint8_t>(c.g * 255);
        px[2] = static_cast<uint8_t>(c.b * 255);
        px[3] = static_cast<uint8_t>(a * 255);
      }
    return makeSprite(tex, "levelTile");
  }();
  return s;
}

}  // namespace

// ---- building blocks ----

Object& canvas(Scene& scene, std::string name, int sortOrder) {
  Object& o = scene.createObject(std::move(name));
  o.addComponent<Canvas>().sortOrder = sortOrder;
  return o;
}

// Gets the rectangle or adds it, so builders can call this repeatedly on one object and keep
// adjusting the same component.
RectTransform& rectOf(Object& object) {
  if (auto* rt = object.getComponent<RectTransform>()) return *rt;
  return object.addComponent<RectTransform>();
}

void place(Object& object, const Place& p) {
  RectTransform& rt = rectOf(object);
  // Anchoring and pivoting at the same point makes the position an offset between matching points
  // of parent and child. With the right anchor, x = -24 puts the child's right edge 24 units
  // inside the parent's. Because both anchors coincide, sizeDelta is the real size, which
  // dialogButton() relies on when it reads the row's width.
  rt.anchorMin = rt.anchorMax = rt.pivot = p.anchor;
  rt.anchoredPosition = p.position;
  rt.sizeDelta = p.size;
}

Object& element(Object& parent, std::string name, const Place& p) {
  Object& o = parent.createChild(std::move(name));
  place(o, p);
  return o;
}

Object& stretched(Object& parent, std::string name) {
  Object& o = parent.createChild(std::move(name));
  // After fill() the rectangle follows the parent, so a sizeDelta set later grows or shrinks it
  // relative to the parent instead of giving its size.
  rectOf(o).fill();
  return o;
}

Image& box(Object& parent, std::string name, const Place& p, Color color, float radius, bool raycast) {
  Image& img = element(parent, std::move(name), p).addComponent<Image>();
  img.color = color;
  img.cornerRadius = radius;
  img.raycastTarget = raycast;
  return img;
}

Image& gradientBox(Object& parent, std::string name, const Place& p, Color top, Color bottom, float radius) {
  Image& img = box(parent, std::move(name), p, top, radius);
  img.gradientBottom = bottom;
  return img;
}

Image& backdrop(Object& parent, std::string name, Color top, Color bottom) {
  Image& img = stretched(parent, std::move(name)).addComponent<Image>();
  img.color = top;
  img.gradientBottom = bottom;
  // A backdrop is scenery and must not catch pointers meant for something else.
  img.raycastTarget = false;
  return img;
}

Text& label(Object& parent, std::string name, std::string text, const Place& p, float size, Color color,
            TextAnchor align, bool bold) {
  Text& t = element(parent, std::move(name), p).addComponent<Text>();
  t.text = std::move(text);
  t.fontSize = size;
  t.color = color;
  t.alignment = align;
  t.bold = bold;
  return t;
}

Image& icon(Object& parent, std::string name, Icon which, const Place& p, Color color) {
  Image& img = element(parent, std::move(name), p).addComponent<Image>();
  img.sprite = iconSprite(which);
  img.color = color;
  // Icons sit on top of buttons; taking pointers here would put the picture between the tap and
  // its button.
  img.raycastTarget = false;
  return img;
}

// ---- buttons ----

Color toneColor(Tone tone) { return toneColors(tone).face; }

Button& button(Object& parent, std::string name, std::string text, const Place& p, Tone tone) {
  Object& o = element(parent, std::move(name), p);
  // Low buttons become pills and taller ones keep a corner of 34: a height of 60 gives 30, while
  // 116 would give 58 and is capped.
  buttonFace(o, tone, std::min(p.size.y * 0.5f, 34.0f));
  // Text grows with the height, up to 72: a button 200 high would ask for 80. Gold is the light
  // face that needs navy text.
  buttonLabel(o, std::move(text), std::clamp(p.size.y * 0.4f, type::kCaption, 72.0f),
              tone == Tone::Gold ? palette::kNavy : palette::kText);
  return o.addComponent<Button>();
}

Button& iconTextButton(Object& parent, std::string name, Icon which, std::string text, const Place& p, Tone tone) {
  Button& b = button(parent, std::move(name), std::move(text), p, tone);
  Object& o = b.object();
  const float h = p.size.y;
  RectTransform& lr = rectOf(*o.find("Label"));
  // Moves the label's left edge past the icon and leaves its right edge in place. On a button of
  // 400 x 100 the label is 400 - 90 - 40 = 270 wide and shifted by 45, so it spans 110 to 380,
  // while the icon spans 30 to 90.
  lr.sizeDelta = {-h * 0.9f - 2.0f * kLabelPad, 0.0f};
  lr.anchoredPosition = {h * 0.45f, 0.0f};
  icon(o, "Icon", which, {anchor::kLeft, {h * 0.3f, 0.0f}, {h * 0.6f, h * 0.6f}},
       tone == Tone::Gold ? palette::kNavy : palette::kText);
  return b;
}

Button& primaryButton(Object& parent, std::string name, std::string text, const Place& p) {
  // The main action wears the Accent tone; Tone::Primary is the colour of ordinary buttons.
  return button(parent, std::move(name), std::move(text), p, Tone::Accent);
}

Button& secondaryButton(Object& parent, std::string name, std::string text, const Place& p) {
  Button& b = button(parent, std::move(name), std::move(text), p, Tone::Neutral);
  // button() has just added this Image, so the pointer is not null. Face, gradient and rim are
  // repainted, while the corner radius, rim width and shadow stay as buttonFace() set them.
  Image& face = *b.object().getComponent<Image>();
  face.color = palette::kNavyLight;
  face.gradientBottom = palette::kNavy;
  face.outline = withAlpha(palette::kPrimary, 0.9f);
  return b;
}

Button& iconButton(Object& parent, std::string name, Icon which, const Place& p, Tone tone) {
  Object& o = element(parent, std::move(name), p);
  // Half the shorter side makes a square button round. The icon's box is 0.56 of that side, so its
  // diagonal is about 0.79 of the diameter and its corners stay inside the circle.
  buttonFace(o, tone, std::min(p.size.x, p.size.y) * 0.5f);
  const float s = std::min(p.size.x, p.size.y) * 0.56f;
  icon(o, "Icon", which, {anchor::kCenter, {0.0f, 0.0f}, {s, s}}, tone == Tone::Gold ? palette::kNavy : palette::kText);
  return o.addComponent<Button>();
}

// ---- panels and dialogs ----

Panel panel(Object& parent, std::string name, std::string title, Vec2 size, bool active, bool closeButton) {
  // The root is the full-size veil and the one object to switch on or off; the card, title and
  // buttons hang below it. game_play_scene.cpp reaches the settings buttons as "Body/Ok" and
  // "Body/Cancel", so the name "Body" has to stay.
  Object& root = stretched(parent, std::move(name));
  Image& veil = root.addComponent<Image>();
  veil.color = palette::kDim;
  veil.raycastTarget = true;  // a modal: nothing behind it takes pointers
  Object& body = element(root, "Body", {anchor::kCenter, {0.0f, -20.0f}, size});
  Image& card = body.addComponent<Image>();
  card.color = palette::kPanel;
  card.gradientBottom = shade(palette::kPanel, 0.78f);
  card.cornerRadius = 40.0f;
  card.outline = palette::kPanelEdge;
  card.outlineWidth = 5.0f;
  card.shadow = Color{0, 0, 0, 0.45f};
  card.shadowOffset = {0.0f, -14.0f};
  // The title sits on a ribbon across the card's top edge.
  const Vec2 ribbon{std::min(size.x * 0.72f, 720.0f), 116.0f};
  // Top anchor and top pivot coincide, so the ribbon rises 116 * 0.45 = 52 units above the card
  // and covers the upper 64 inside it. Content has to start below that. The ribbon's width stops
  // growing at 720, reached by a card 1000 wide.
  Image& rib = gradientBox(body, "Header", {anchor::kTop, {0.0f, ribbon.y * 0.45f}, ribbon},
                           lighten(palette::kPrimary, 0.1f), palette::kPrimaryDark, 30.0f);
  rib.outline = withAlpha(lighten(palette::kPrimary, 0.5f), 0.9f);
  rib.outlineWidth = 4.0f;
  rib.shadow = kShadow;
  Text& t = label(body, "Title", std::move(title), {anchor::kTop, {0.0f, ribbon.y * 0.45f}, ribbon},
                  type::kHeading, palette::kText, TextAnchor::MiddleCenter, true);
  t.shadow = kTextShadow;
  // The button hangs 30 units beyond the card's corner in both directions, clear of the content.
  if (closeButton) iconButton(body, "Close", Icon::Close, {anchor::kTopRight, {30.0f, 30.0f}, {104.0f, 104.0f}}, Tone::Cancel);
  root.setActive(active);
  return {root, body, t};
}

// Returns null for a panel built without a close button, so callers must check before binding to
// it.
Button* closeButtonOf(const Panel& p) {
  Object* o = p.body.find("Close");
  return o ? o->getComponent<Button>() : nullptr;
}

Dialog dialog(Object& parent, std::string name, std::string title, std::string message, Vec2 size, bool active) {
  Panel p = panel(parent, std::move(name), std::move(title), size, active);
  // The message keeps clear of its neighbours at any card height: it ends 140 units below the
  // card's top, under the ribbon, and 220 above its bottom, over the button row that reaches up to
  // 184. The card must be more than 360 high and 140 wide for any text area to remain.
  Text& msg = label(p.body, "Message", std::move(message), {anchor::kCenter, {0.0f, 40.0f}, {size.x - 140.0f, size.y - 360.0f}},
                    type::kBody, palette::kText);
  msg.wrap = true;
  Object& row = element(p.body, "Buttons", {anchor::kBottom, {0.0f, 60.0f}, {size.x - 120.0f, 124.0f}});
  return {p, msg, row};
}

Button& dialogButton(Dialog& d, std::string name, std::string text, Tone tone, int index, int count) {
  // Keeps the division below valid when the count is zero or negative.
  count = std::max(count, 1);
  const float rowW = rectOf(d.buttons).sizeDelta.x, gap = 48.0f;
  // Buttons share the row equally, up to 400 each. A dialog 1000 wide has a row of 880: two
  // buttons would get 416 and are held at 400, three get about 261.
  const float w = std::min(400.0f, (rowW - gap * static_cast<float>(count - 1)) / static_cast<float>(count));
  // Centres the group on the row. Index counts from 0 and count must be the same for all buttons
  // of one dialog, or they overlap; two buttons of 400 land at x = -224 and 224.
  const float x = (static_cast<float>(index) - (static_cast<float>(count) - 1.0f) * 0.5f) * (w + gap);
  return button(d.buttons, std::move(name), std::move(text), {anchor::kCenter, {x, 0.0f}, {w, 116.0f}}, tone);
}

// ---- counters, bars, rows ----

CoinBadge coinBadge(Object& parent, std::string name, const Place& p, std::string amount) {
  Object& root = element(parent, std::move(name), p);
  const float h = p.size.y;
  Image& pill = root.addComponent<Image>();
  pill.color = withAlpha(palette::kNight, 0.78f);
  pill.cornerRadius = h * 0.5f;
  pill.outline = withAlpha(palette::kGoldDark, 0.9f);
  pill.outlineWidth = 3.0f;
  pill.raycastTarget = false;
  // The coin is larger than the pill and hangs out on its left. For a badge of 300 x 80 it is 92
  // wide and spans -10 to 82; the amount then runs from 92 to 280, leaving 20 units before the
  // rounded end.
  Image& coin = element(root, "Coin", {anchor::kLeft, {-h * 0.12f, 0.0f}, {h * 1.15f, h * 1.15f}}).addComponent<Image>();
  coin.sprite = coinSprite();
  coin.raycastTarget = false;
  Text& t = label(root, "Amount", std::move(amount), {anchor::kLeft, {h * 1.15f, 0.0f}, {p.size.x - h * 1.4f, h}},
                  h * 0.5f, palette::kText, TextAnchor::MiddleLeft, true);
  t.shadow = kTextShadow;
  return {root, t};
}

Slider& progressBar(Object& parent, std::string name, const Place& p, Color fill) {
  Slider& s = element(parent, std::move(name), p).addComponent<Slider>();
  s.background = palette::kSlot;
  s.fill = fill;
  return s;
}

namespace {
Object& rowBase(Object& parent, std::string name, const std::string& text, const Place& p) {
  Object& root = element(parent, std::move(name), p);
  Image& bg = root.addComponent<Image>();
  bg.color = withAlpha(palette::kSlot, 0.7f);
  bg.cornerRadius = 26.0f;
  bg.raycastTarget = false;
  // The caption takes 45 percent of the width after an inset of 40. The controls that callers add
  // are placed from the right edge and have to fit in the rest.
  label(root, "Label", text, {anchor::kLeft, {40.0f, 0.0f}, {p.size.x * 0.45f, p.size.y}}, type::kBody,
        palette::kText, TextAnchor::MiddleLeft, true);
  return root;
}
}  // namespace

ToggleRow toggleRow(Object& parent, std::string name, std::string text, const Place& p, std::string onText,
                    std::string offText) {
  Object& root = rowBase(parent, std::move(name), text, p);
  const Vec2 bs{200.0f, p.size.y - 24.0f};
  // The offset is the width of "Off" plus two gaps of 24. The pair takes 448 units from the right,
  // so a row needs a width of about 890 to keep it clear of the caption.
  Button& on = button(root, "On", std::move(onText), {anchor::kRight, {-bs.x - 48.0f, 0.0f}, bs}, Tone::Confirm);
  Button& off = button(root, "Off", std::move(offText), {anchor::kRight, {-24.0f, 0.0f}, bs}, Tone::Cancel);
  // Both rings start inactive; the caller shows the one that matches the current setting.
  Object& onGlow = glow(on.object(), 30.0f);
  Object& offGlow = glow(off.object(), 30.0f);
  return {root, on, off, onGlow, offGlow};
}

SelectorRow selectorRow(Object& parent, std::string name, std::string text, const Place& p, std::string value) {
  Object& root = rowBase(parent, std::move(name), text, p);
  // The parts are laid out from the right with gaps of 20. In a row 100 high, s is 80: "Right"
  // covers 20 to 100 from the right edge, the value 120 to 420 and "Left" 440 to 520. Changing
  // valueW moves "Left" along with it.
  const float s = p.size.y - 20.0f, valueW = 300.0f;
  Button& right = iconButton(root, "Right", Icon::Right, {anchor::kRight, {-20.0f, 0.0f}, {s, s}});
  Object& well = element(root, "ValueBox", {anchor::kRight, {-s - 40.0f, 0.0f}, {valueW, s}});
  Image& wellImg = well.addComponent<Image>();
  wellImg.color = palette::kNight;
  wellImg.cornerRadius = s * 0.3f;
  wellImg.raycastTarget = false;
  // The text is a sibling of its box and repeats the same rectangle, so both have to be moved
  // together.
  Text& v = label(root, "Value", std::move(value), {anchor::kRight, {-s - 40.0f, 0.0f}, {valueW, s}}, type::kBody,
                  palette::kGold, TextAnchor::MiddleCenter, true);
  Button& left = iconButton(root, "Left", Icon::Left, {anchor::kRight, {-s - valueW - 60.0f, 0.0f}, {s, s}});
  return {root, left, v, right};
}

Choice choiceTile(Object& parent, std::string name, Icon which, std::string caption, const Place& p) {
  Object& o = element(parent, std::move(name), p);
  buttonFace(o, Tone::Neutral, 30.0f);
  const float s = std::min(p.size.x, p.size.y);
  // Sizes follow the shorter side so that picture and caption stay apart. On a tile of 200 x 200
  // the icon covers 24 to 124 from the top and the caption 132 to 188.
  icon(o, "Icon", which, {anchor::kTop, {0.0f, -s * 0.12f}, {s * 0.5f, s * 0.5f}});
  label(o, "Label", std::move(caption), {anchor::kBottom, {0.0f, s * 0.06f}, {p.size.x - 16.0f, s * 0.28f}},
        type::kCaption, palette::kText, TextAnchor::MiddleCenter, true);
  Object& g = glow(o, 30.0f);
  return {o.addComponent<Button>(), g};
}

// ---- small marks ----

Image& lockIcon(Object& parent, std::string name, const Place& p) {
  Image& badge = box(parent, std::move(name), p, withAlpha(palette::kNight, 0.85f), std::min(p.size.x, p.size.y) * 0.5f);
  badge.outline = palette::kGoldDark;
  badge.outlineWidth = 3.0f;
  icon(badge.object(), "Icon", Icon::Lock, {anchor::kCenter, {0.0f, 2.0f}, p.size * 0.62f}, palette::kGold);
  return badge;
}

Image& starIcon(Object& parent, std::string name, const Place& p, bool filled) {
  Image& img = element(parent, std::move(name), p).addComponent<Image>();
  img.sprite = starSprite(filled);
  img.raycastTarget = false;
  return img;
}

Button& levelButton(Object& parent, std::string name, int number, const Place& p) {
  Object& o = element(parent, std::move(name), p);
  Image& face = o.addComponent<Image>();
  face.sprite = levelTileSprite();
  face.shadow = kShadow;
  // Matches the corners painted into the sprite, 56 of 256 px or about 0.22 of the side.
  face.cornerRadius = std::min(p.size.x, p.size.y) * 0.22f;
  buttonLabel(o, std::to_string(number), std::min(p.size.x, p.size.y) * 0.42f);
  const float ls = std::min(p.size.x, p.size.y) * 0.4f;
  // The lock overhangs the corner by a fifth of its own size: on a tile of 200 it is 80 wide and
  // sticks out by 16.
  lockIcon(o, "Lock", {anchor::kBottomRight, {ls * 0.2f, -ls * 0.2f}, {ls, ls}});
  Button& b = o.addComponent<Button>();
  // A level starts locked in two ways, by this flag and by the visible "Lock" child; opening it
  // means changing both.
  b.interactable = false;
  return b;
}

// ---- loading screen ----

LoadingScreen loadingScreen(Object& parent, std::string name, int frames, bool active) {
  Object& root = stretched(parent, std::move(name));
  Image& bg = root.addComponent<Image>();
  bg.color = palette::kNavyLight;
  bg.gradientBottom = palette::kNight;
  bg.raycastTarget = true;  // the overlay covers the screen it loads from
  Text& title = label(root, "Title", "SKYPARK", {anchor::kCenter, {0.0f, 170.0f}, {1400.0f, 200.0f}}, 150.0f,
                      palette::kGold, TextAnchor::MiddleCenter, true);
  title.shadow = Color{0, 0, 0, 0.5f};
  title.shadowOffset = {0.0f, -8.0f};
  label(root, "Subtitle", "STUNT PARKING", {anchor::kCenter, {0.0f, 50.0f}, {1000.0f, 70.0f}}, type::kBody,
        palette::kTextMuted, TextAnchor::MiddleCenter, true);
  Slider& bar = progressBar(root, "Bar", {anchor::kBottom, {0.0f, 250.0f}, {1000.0f, 44.0f}});
  Text& percent = label(root, "Percent", "0 %", {anchor::kBottom, {0.0f, 170.0f}, {400.0f, 70.0f}}, type::kBody,
                        palette::kText, TextAnchor::MiddleCenter, true);
  // "LOADING" followed by dots that light up left to right, each a little brighter.
  Object& indicator = element(root, "Indicator", {anchor::kBottom, {0.0f, 340.0f}, {1000.0f, 70.0f}});
  // The caption's right edge lands at 560 of the strip's 1000 units, 30 before the first dot at
  // 590.
  label(indicator, "Label", "LOADING", {anchor::kRight, {-500.0f + 60.0f, 0.0f}, {400.0f, 70.0f}}, type::kBody,
        palette::kTextMuted, TextAnchor::MiddleRight, true);
  std::vector<Image*> strip;
  for (int i = 0; i < frames; ++i) {
    // Dots are 26 wide at a pitch of 44, so nine of them fit inside the strip. The brightness step
    // of 0.15 reaches 0.9 at the seventh dot, the last one for which lighten() stays within its
    // range.
    const float x = 500.0f + 90.0f + 44.0f * static_cast<float>(i);
    Image& dot = box(indicator, "Frame" + std::to_string(i), {anchor::kLeft, {x, 0.0f}, {26.0f, 26.0f}},
                     lighten(palette::kPrimary, 0.15f * static_cast<float>(i)), 13.0f);
    strip.push_back(&dot);
  }
  // This button covers 350 to 474 above the bottom and the indicator 340 to 410, so the two share
  // a place: hide the indicator when showing the button.
  Button& cont = button(root, "Continue", "TAP TO CONTINUE", {anchor::kBottom, {0.0f, 350.0f}, {620.0f, 124.0f}},
                        Tone::Confirm);
  cont.object().setActive(false);
  root.setActive(active);
  // The strip holds plain pointers to the dots' images, in left to right order. They are valid
  // only as long as the screen's objects exist, and the list is empty when frames is 0.
  return {root, bar, percent, cont, indicator, strip};
}

}  // namespace kit
