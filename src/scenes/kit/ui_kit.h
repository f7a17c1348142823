#pragma once
// The game's shared look: one palette, one type scale, and the factories that every scene
// builder uses to place its interface. Everything is drawn from flat shapes, gradients and
// pictograms rasterised at start, so no picture files are needed.
//
// Positions are in reference pixels of the 1920x1080 canvas; +y is up, as in RectTransform.
// Children are named predictably so that automation scripts can tap "Canvas/<Panel>/Body/<Button>":
//   button            <name> (Image + Button) / "Label" (Text) [/ "Icon" (Image)]; an icon
//                     button holds only "Icon"
//   panel             <name> (full-screen dim Image, blocks what is behind) / "Body" (first child,
//                     the card that the game punch-scales) / "Title" (Text)
//   dialog            a panel whose Body also holds "Message" (Text) and "Buttons" (a row)
//   coin badge        <name> / "Coin" (Image) / "Amount" (Text)
//   progress bar      <name> (Slider)
//   toggle row        <name> / "Label", "On" (Button) / "Glow", "Off" (Button) / "Glow"
//   selector row      <name> / "Label", "Left" (Button), "Value" (Text), "Right" (Button)
//   level button      <name> (Button) / "Label" (child 0, Text) / "Lock" (child 1, Image)
//   loading screen    "Loading" / "Title", "Bar", "Percent", "Indicator" / "Frame0".."Frame<n-1>",
//                     "Continue" (Button, authored hidden)
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/rect_transform.h"
#include "platform/core/scene.h"
#include "platform/media/image.h"
#include "platform/ui/widgets.h"

namespace kit {

using sp::Color;
using sp::Vec2;

// ---- palette ----
namespace palette {
inline const Color kNight = Color::rgb(0x0b1426);      // deepest background
inline const Color kNavy = Color::rgb(0x14213d);       // backgrounds
inline const Color kNavyLight = Color::rgb(0x22345a);  // gradient tops, raised areas
inline const Color kPanel = Color::rgb(0x1c2b4a);      // panel cards
inline const Color kPanelEdge = Color::rgb(0x2f4675);  // card headers, rims
inline const Color kSlot = Color::rgb(0x101a30);       // sunken wells: bar tracks, value boxes
inline const Color kPrimary = Color::rgb(0x2fa8ff);    // sky blue: ordinary actions
inline const Color kPrimaryDark = Color::rgb(0x1670c9);
inline const Color kAccent = Color::rgb(0xff8a1f);     // orange: play and the main call
inline const Color kAccentDark = Color::rgb(0xd9560b);
inline const Color kConfirm = Color::rgb(0x35c76a);    // green: yes, buy, continue
inline const Color kConfirmDark = Color::rgb(0x1f9447);
inline const Color kCancel = Color::rgb(0xee4b4b);     // red: no, close, cancel
inline const Color kCancelDark = Color::rgb(0xb52a35);
inline const Color kGold = Color::rgb(0xffc93c);       // coins, stars, "NEW"
inline const Color kGoldDark = Color::rgb(0xd99a0f);
inline const Color kText = Color::rgb(0xffffff);
inline const Color kTextMuted = Color::rgb(0xa9b8d6);
inline const Color kLocked = Color::rgb(0x4a5670);     // locked and unavailable things
inline const Color kDim = Color::rgb(0x050a16, 0.72f); // the veil behind a modal panel
}  // namespace palette

// ---- type scale (reference pixels) ----
namespace type {
inline constexpr float kTitle = 96.0f;
inline constexpr float kHeading = 60.0f;
inline constexpr float kButton = 44.0f;
inline constexpr float kBody = 38.0f;
inline constexpr float kCaption = 28.0f;
}  // namespace type

// ---- anchors ----
namespace anchor {
inline constexpr Vec2 kCenter{0.5f, 0.5f};
inline constexpr Vec2 kTop{0.5f, 1.0f};
inline constexpr Vec2 kBottom{0.5f, 0.0f};
inline constexpr Vec2 kLeft{0.0f, 0.5f};
inline constexpr Vec2 kRight{1.0f, 0.5f};
inline constexpr Vec2 kTopLeft{0.0f, 1.0f};
inline constexpr Vec2 kTopRight{1.0f, 1.0f};
inline constexpr Vec2 kBottomLeft{0.0f, 0.0f};
inline constexpr Vec2 kBottomRight{1.0f, 0.0f};
}  // namespace anchor

// Where an element sits in its parent: anchor point (also its pivot), offset from it, size.
struct Place {
  Vec2 anchor = anchor::kCenter;
  Vec2 position{0.0f};
  Vec2 size{100.0f, 100.0f};
};

// ---- pictograms, drawn by code ----
enum class Icon {
  Play, Pause, Gear, Back, Home, Restart, Close, Check, Left, Right,
  Sound, SoundOff, Music, MusicOff, Hand, Video, Lock, Star, StarEmpty, Coin,
  Cart, Trophy, Medal, Gift, Shield, Apps, Podium, Share, Info,
  Gas, Brake, SteeringWheel, Joystick, Tilt, Arrows, Graphics,
};
// A white-on-transparent sprite of the pictogram (tint it with the Image colour), made once.
std::shared_ptr<sp::Sprite> iconSprite(Icon icon);
// Coloured sprites: a gold coin, filled and empty rating stars, the newest level's background.
std::shared_ptr<sp::Sprite> coinSprite();
std::shared_ptr<sp::Sprite> starSprite(bool filled);
std::shared_ptr<sp::Sprite> newLevelSprite();

// ---- building blocks ----
// A root object with a Canvas (1920x1080 reference; see platform/ui/canvas.h for other shapes).
sp::Object& canvas(sp::Scene& scene, std::string name = "Canvas", int sortOrder = 0);
// A bare element; RectTransform placed as asked.
sp::Object& element(sp::Object& parent, std::string name, const Place& place);
// A bare element stretched over its parent.
sp::Object& stretched(sp::Object& parent, std::string name);
sp::RectTransform& rectOf(sp::Object& object);
void place(sp::Object& object, const Place& place);

// A flat box, rounded when radius > 0, with an optional gradient to `bottom`. Boxes drawn
// for looks do not catch pointers; pass raycast = true to make one block what is under it.
sp::Image& box(sp::Object& parent, std::string name, const Place& place, Color color, float radius = 0.0f,
               bool raycast = false);
sp::Image& gradientBox(sp::Object& parent, std::string name, const Place& place, Color top, Color bottom,
                       float radius = 0.0f);
// The full-screen background of a screen: a vertical gradient, navy by default.
sp::Image& backdrop(sp::Object& parent, std::string name = "Backdrop", Color top = palette::kNavyLight,
                    Color bottom = palette::kNight);
sp::Text& label(sp::Object& parent, std::string name, std::string text, const Place& place,
                float size = type::kBody, Color color = palette::kText,
                sp::TextAnchor align = sp::TextAnchor::MiddleCenter, bool bold = false);
sp::Image& icon(sp::Object& parent, std::string name, Icon icon, const Place& place, Color color = palette::kText);

// ---- buttons (returned so the builder binds operations by name) ----
enum class Tone { Primary, Accent, Confirm, Cancel, Neutral, Gold };
Color toneColor(Tone tone);
// A rounded, gradient-lit button with a bold label; 440x120 suits a main action.
sp::Button& button(sp::Object& parent, std::string name, std::string text, const Place& place,
                   Tone tone = Tone::Primary);
// A button with a pictogram left of its label.
sp::Button& iconTextButton(sp::Object& parent, std::string name, Icon icon, std::string text, const Place& place,
                           Tone tone = Tone::Primary);
// The big orange call to action (Play, Next).
sp::Button& primaryButton(sp::Object& parent, std::string name, std::string text, const Place& place);
// A quieter navy button with a light rim.
sp::Button& secondaryButton(sp::Object& parent, std::string name, std::string text, const Place& place);
// A round button holding only a pictogram (settings, back, pause).
sp::Button& iconButton(sp::Object& parent, std::string name, Icon icon, const Place& place,
                       Tone tone = Tone::Primary);

// ---- panels and dialogs ----
struct Panel {
  sp::Object& root;  // full-screen dim veil (blocks the screen behind), active as given
  sp::Object& body;  // first child: the card, the object to punch-scale
  sp::Text& title;
};
// A modal panel of the given card size, centred. With closeButton the card gets a red round
// "Close" button at its top-right corner (returned via closeButtonOf).
Panel panel(sp::Object& parent, std::string name, std::string title, Vec2 size, bool active = false,
            bool closeButton = false);
sp::Button* closeButtonOf(const Panel& panel);

struct Dialog {
  Panel panel;
  sp::Text& message;
  sp::Object& buttons;  // a row along the card's bottom; add buttons with dialogButton
};
Dialog dialog(sp::Object& parent, std::string name, std::string title, std::string message,
              Vec2 size = {1000.0f, 600.0f}, bool active = false);
// The index-th of count buttons evenly spread on the dialog's button row.
sp::Button& dialogButton(Dialog& dialog, std::string name, std::string text, Tone tone, int index, int count);

// ---- counters, bars, rows ----
struct CoinBadge {
  sp::Object& root;
  sp::Text& amount;
};
// A pill with a gold coin and the amount; 340x96 by default.
CoinBadge coinBadge(sp::Object& parent, std::string name, const Place& place, std::string amount = "0");
// A rounded progress bar (track + fill).
sp::Slider& progressBar(sp::Object& parent, std::string name, const Place& place, Color fill = palette::kConfirm);

struct ToggleRow {
  sp::Object& root;
  sp::Button& on;
  sp::Button& off;
  sp::Object& onGlow;   // highlight of the chosen side; the settings logic switches them
  sp::Object& offGlow;
};
// "Label .......... [ON] [OFF]", 1200x110 by default.
ToggleRow toggleRow(sp::Object& parent, std::string name, std::string text, const Place& place,
                    std::string onText = "ON", std::string offText = "OFF");

struct SelectorRow {
  sp::Object& root;
  sp::Button& left;
  sp::Text& value;
  sp::Button& right;
};
// "Label .......... [<]  Value  [>]".
SelectorRow selectorRow(sp::Object& parent, std::string name, std::string text, const Place& place,
                        std::string value);

// A choice among pictures (the control schemes): square, with a pictogram and a caption, and a
// "Glow" child (inactive) that marks the chosen one.
struct Choice {
  sp::Button& button;
  sp::Object& glow;
};
Choice choiceTile(sp::Object& parent, std::string name, Icon icon, std::string caption, const Place& place);

// ---- small marks ----
sp::Image& lockIcon(sp::Object& parent, std::string name, const Place& place);
sp::Image& starIcon(sp::Object& parent, std::string name, const Place& place, bool filled = true);

// A level tile: child 0 "Label" with the number, child 1 "Lock". Authored locked: not
// interactable, lock shown; the level selection unlocks it.
sp::Button& levelButton(sp::Object& parent, std::string name, int number, const Place& place);

// ---- loading screen ----
struct LoadingScreen {
  sp::Object& root;
  sp::Slider& bar;
  sp::Text& percent;
  sp::Button& continueButton;  // inactive until the scene is ready
  sp::Object& indicator;       // shown while loading
  std::vector<sp::Image*> frames;
};
// A full-screen loading overlay (inactive unless asked) with a bar, "0 %", an indicator holding
// a strip of `frames` images that light up in turn, and a hidden continue button.
LoadingScreen loadingScreen(sp::Object& parent, std::string name = "Loading", int frames = 4, bool active = false);

}  // namespace kit
