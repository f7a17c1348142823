/*
 * Builds the driving half of the HUD: touch controls, readouts, the goal and legend cards, the
 * parking guide and the driving sounds. The builders create objects and hand pointers to them to
 * components such as DriveHud, ParkingGuide, OnScreenControls and DrivingSounds, which do the work
 * at run time. The touch buttons write straight to the static PlayerControls. Two orders matter:
 * addDrivingControls fills hud.controls before the showroom's Drive button is built, and the guide
 * gets its colours before its card is made.
 */
#include "scenes/drive_hud.h"

#include "autopilot/autopilot_route.h"
#include "game/gameplay/CameraShakerOnGas.h"
#include "game/gameplay/DriveHud.h"
#include "game/gameplay/DrivingSounds.h"
#include "game/gameplay/OnScreenControls.h"
#include "game/gameplay/ParkingGuide.h"
#include "game/gameplay/UIManager.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/vehicle/player_controls.h"
#include "scenes/kit/ui_kit.h"

using namespace sp;
using kit::Place;
using vehicle::PlayerControls;
namespace anchor = kit::anchor;
namespace palette = kit::palette;

namespace scenes {
namespace {

constexpr Vec2 kPedal{210.0f, 210.0f};
constexpr Color kCard{0.043f, 0.078f, 0.149f, 0.74f};

// A pedal or steering button that holds its control while pressed.
Button& holdButton(Object& parent, std::string name, kit::Icon icon, const Place& p, kit::Tone tone,
                   std::function<void(bool)> hold) {
  Button& b = kit::iconButton(parent, std::move(name), icon, p, tone);
  // Both handlers keep their own copy of hold, because the parameter is gone by the time the
  // button is pressed.
  b.onPointerDown.push_back([hold] { hold(true); });
  b.onPointerUp.push_back([hold] { hold(false); });
  return b;
}

// A round control that follows a drag: a rim, a pictogram and the moving child.
Button& dragControl(Object& parent, const char* name, kit::Icon icon, const char* moving, Vec2 movingSize,
                    RectTransform*& movingRect) {
  // The button itself is the 400 unit rim that takes the drag; the moving child is only a picture
  // on top of it.
  Button& b = kit::iconButton(parent, name, icon, {anchor::kBottomLeft, {60.0f, 60.0f}, {400.0f, 400.0f}},
                              kit::Tone::Neutral);
  // A corner radius of half the width turns the square box into a disc: the 150 unit knob gets 75,
  // the 56 unit mark 28.
  Image& knob = kit::box(b.object(), moving, {anchor::kCenter, {0.0f, 0.0f}, movingSize}, palette::kAccent,
                         movingSize.x / 2.0f);
  knob.outline = palette::kText;
  knob.outlineWidth = 4.0f;
  // The second result goes out through the reference parameter, so the caller's pointer is usable
  // only after this call.
  movingRect = &kit::rectOf(knob.object());
  return b;
}

// Looping sources stay quiet at the start too. Starting them is up to whoever receives the
// pointer, so a source that nobody keeps would never be heard.
AudioSource& source(Object& parent, const char* name, const char* clip, bool loop) {
  AudioSource& s = parent.createChild(name).addComponent<AudioSource>();
  AudioSystem* audio = Engine::exists() ? AudioSystem::find(engine()) : nullptr;
  s.clip = audio ? audio->clip(clip) : nullptr;
  s.loop = loop;
  s.playOnAwake = false;
  return s;
}

// Text on a card of its own needs no shadow; text over the moving scene gets one.
Text& caption(Object& parent, const char* name, std::string text, const Place& p, float size, Color color,
              TextAnchor align = TextAnchor::MiddleCenter, bool bold = false) {
  return kit::label(parent, name, std::move(text), p, size, color, align, bold);
}

// Returns the text it was given, so the call can be wrapped round caption() in one expression.
Text& overScene(Text& t) {
  t.shadow = Color{0.0f, 0.0f, 0.0f, 0.6f};
  return t;
}

// Fills four pointers of the DriveHud: the whole group, the progress fill, the time and the speed.
// The texts set here are just what shows before the first update.
void addReadouts(Object& drive, DriveHud& hud) {
  Object& readouts = kit::stretched(drive, "Readouts");
  hud.readouts = &readouts;
  // The thin bar of the way to the bay, under the top edge.
  Object& bar = kit::element(readouts, "Progress", {anchor::kTop, {0.0f, -34.0f}, {760.0f, 16.0f}});
  Image& track = bar.addComponent<Image>();
  track.color = Color{0.0f, 0.0f, 0.0f, 0.45f};
  track.cornerRadius = 8.0f;
  track.raycastTarget = false;
  // The fill is as wide as its track and is cut by fillAmount rather than resized: 0.25 shows 190
  // of the 760 units.
  Image& fill = kit::box(bar, "Fill", {anchor::kLeft, {0.0f, 0.0f}, {760.0f, 16.0f}}, palette::kGold, 8.0f);
  fill.filled = true;
  fill.fillMethod = Image::FillMethod::Horizontal;
  fill.fillAmount = 0.0f;
  hud.progressFill = &fill;
  // Offset 44 units beyond the right end of the bar, so the letter marks where the way ends
  // without covering the fill.
  overScene(caption(bar, "Bay", "P", {anchor::kRight, {44.0f, 0.0f}, {50.0f, 50.0f}}, kit::type::kCaption,
                    palette::kGold, TextAnchor::MiddleCenter, true));
  hud.timeText = &overScene(caption(readouts, "Time", "0:00.0", {anchor::kTop, {0.0f, -52.0f}, {300.0f, 60.0f}},
                                    kit::type::kBody, palette::kText, TextAnchor::MiddleCenter, true));

  // The pause button of the game HUD takes the corner, from 50 to 160 units in, so this card
  // starts at 190 and leaves a gap of 30.
  Object& speed = kit::element(readouts, "Speed", {anchor::kTopRight, {-190.0f, -40.0f}, {270.0f, 110.0f}});
  Image& back = speed.addComponent<Image>();
  back.color = kCard;
  back.cornerRadius = 28.0f;
  back.raycastTarget = false;
  hud.speedText = &caption(speed, "Value", "0", {anchor::kLeft, {10.0f, 0.0f}, {140.0f, 100.0f}}, kit::type::kHeading,
                           palette::kText, TextAnchor::MiddleRight, true);
  caption(speed, "Unit", "km/h", {anchor::kRight, {-16.0f, -8.0f}, {96.0f, 60.0f}}, kit::type::kCaption,
          palette::kTextMuted, TextAnchor::MiddleLeft);
}

// The hud gets the line's own object, card and text together, so hiding that one object removes
// both.
void addGoal(Object& drive, DriveHud& hud, const std::string& goal) {
  Object& line = kit::element(drive, "Goal", {anchor::kTop, {0.0f, -170.0f}, {1300.0f, 70.0f}});
  Image& back = line.addComponent<Image>();
  back.color = kCard;
  back.cornerRadius = 35.0f;
  back.raycastTarget = false;
  caption(line, "Text", goal, {anchor::kCenter, {0.0f, 0.0f}, {1240.0f, 60.0f}}, kit::type::kCaption, palette::kText);
  hud.goalLine = &line;
}

void addLegend(Object& drive, DriveHud& hud) {
  // Above the car, below the goal: the road ahead is the least needed part of the view at the start.
  Object& legend = kit::element(drive, "Legend", {anchor::kTop, {0.0f, -270.0f}, {1240.0f, 220.0f}});
  // The three rows are stacked by hand: they start at 22, 90 and 148 units down, and the last ends
  // at 198 inside a height of 220. A further row needs a taller card.
  Image& back = legend.addComponent<Image>();
  back.color = kCard;
  back.cornerRadius = 36.0f;
  back.raycastTarget = false;
  caption(legend, "Keys", "Up gas, Down brake/reverse, Left/Right steer, Space handbrake",
          {anchor::kTop, {0.0f, -22.0f}, {1180.0f, 60.0f}}, kit::type::kBody, palette::kText, TextAnchor::MiddleCenter,
          true);
  caption(legend, "Pad", "Gamepad: RT gas, LT brake/reverse, left stick steer, X handbrake",
          {anchor::kTop, {0.0f, -90.0f}, {1180.0f, 50.0f}}, kit::type::kCaption, palette::kTextMuted);
  caption(legend, "Mouse", "Mouse or finger: hold the on-screen pedals and steering",
          {anchor::kTop, {0.0f, -148.0f}, {1180.0f, 50.0f}}, kit::type::kCaption, palette::kTextMuted);
  hud.keyLegend = &legend;
}

void addGuide(Object& drive, ParkingGuide& guide) {
  // Left of the middle, clear of the parking marker above the car and the controls below.
  Object& card = kit::element(drive, "Guide", {anchor::kLeft, {50.0f, 90.0f}, {600.0f, 170.0f}});
  Image& back = card.addComponent<Image>();
  // Reads the guide's colour now, so misalignedColor must be set before addGuide is called.
  back.color = guide.misalignedColor;
  back.cornerRadius = 40.0f;
  back.raycastTarget = false;
  guide.panel = &card;
  guide.background = &back;
  guide.distanceText = &caption(card, "Distance", "15.0 m", {anchor::kTopLeft, {40.0f, -12.0f}, {300.0f, 90.0f}},
                                kit::type::kHeading, palette::kNight, TextAnchor::MiddleLeft, true);
  // The escapes are the two UTF-8 bytes of the degree sign. A hex escape runs on through following
  // hex digits, so a digit or a letter from a to f must not be put directly after it.
  guide.angleText = &caption(card, "Angle", "0\xC2\xB0", {anchor::kTopRight, {-40.0f, -12.0f}, {240.0f, 90.0f}},
                             kit::type::kHeading, palette::kNight, TextAnchor::MiddleRight, true);
  guide.hintText = &caption(card, "Hint", "", {anchor::kBottom, {0.0f, 14.0f}, {560.0f, 50.0f}}, kit::type::kCaption,
                            palette::kNight, TextAnchor::MiddleCenter, true);
  // The card starts hidden. The ParkingGuide sits on the parent object instead of the card, so
  // switching the card off does not switch off the component that has to bring it back.
  card.setActive(false);
}

}  // namespace

// Sets hud.controls, which the showroom bar dereferences when it wires the Drive button, so this
// has to run before that bar is built.
void addDrivingControls(Object& canvas, UIManager& hud) {
  Object& controls = kit::stretched(canvas, "Controls");
  hud.controls = &controls.addComponent<CanvasGroup>();
  auto& screen = controls.addComponent<OnScreenControls>();
  screen.group = hud.controls;

  Object& arrows = kit::stretched(controls, "Arrows");
  // Steering is -1 to the left and 1 to the right, and letting go puts it back to 0.
  holdButton(arrows, "Left", kit::Icon::Left, {anchor::kBottomLeft, {60.0f, 60.0f}, kPedal}, kit::Tone::Neutral,
             [](bool on) { PlayerControls::setSteer(on ? -1.0f : 0.0f); });
  // Starts at 310 because the left arrow covers 60 to 270 and 40 units are left between them. The
  // brake mirrors this from the right edge.
  holdButton(arrows, "Right", kit::Icon::Right, {anchor::kBottomLeft, {310.0f, 60.0f}, kPedal}, kit::Tone::Neutral,
             [](bool on) { PlayerControls::setSteer(on ? 1.0f : 0.0f); });
  screen.arrows = &arrows;

  // Wheel, joystick and arrows all sit in the bottom-left corner and would overlap if shown
  // together, which is why the component gets a pointer to each. The last argument is filled by
  // the call.
  screen.wheel = &dragControl(controls, "Wheel", kit::Icon::SteeringWheel, "Mark", {56.0f, 56.0f}, screen.wheelMark);
  screen.joystick = &dragControl(controls, "Joystick", kit::Icon::Joystick, "Knob", {150.0f, 150.0f}, screen.joystickKnob);
  // Valid only now that dragControl has filled wheelMark. The mark's centre is 168 above the
  // wheel's centre and its radius is 28, so it reaches 196 and stays within the rim's 200.
  screen.wheelMark->anchoredPosition = {0.0f, 168.0f};

  Object& pedals = kit::stretched(controls, "Pedals");
  holdButton(pedals, "Brake", kit::Icon::Brake, {anchor::kBottomRight, {-310.0f, 60.0f}, kPedal}, kit::Tone::Cancel,
             [](bool on) { PlayerControls::setBrakePressed(on); });
  Button& gas = holdButton(pedals, "Gas", kit::Icon::Gas, {anchor::kBottomRight, {-60.0f, 60.0f}, kPedal},
                           kit::Tone::Confirm, [](bool on) { PlayerControls::setGasPressed(on); });
  gas.object().addComponent<CameraShakerOnGas>();
  screen.pedals = &pedals;
  // Hidden while the player is still in the showroom; the Drive button there switches the object
  // on.
  controls.setActive(false);
}

void addDriveReadouts(Object& canvas, const DriveSetup& setup) {
  Object& drive = kit::stretched(canvas, "Drive");
  // DriveHud and ParkingGuide share this object, and the panels built below are its children.
  auto& hud = drive.addComponent<DriveHud>();
  // Measured along the autopilot's kind of route, looking a little back and further ahead of
  // the last point only.
  std::vector<RoutePoint> points;
  for (const Vec3& p : setup.route) points.push_back({p});
  // Shared ownership keeps the route alive inside progressAt after this function has returned.
  auto route = std::make_shared<const AutopilotRoute>(std::move(points));
  // With an empty route progressAt stays unset, so there is no division by the length of a route
  // that has none.
  if (!route->empty())
    hud.progressAt = [route](Vec3 at, float last) {
      // last is the previous progress as a fraction, and s is that point in metres along the
      // route. On a 200 m route with last at 0.5, the search runs from 90 to 140 m, and a hit at
      // 120 m gives 0.6. The window keeps the progress from jumping to another stretch of the
      // route that happens to pass close to the car.
      const float s = last * route->length();
      return route->project(at, s - 10.0f, s + 40.0f) / route->length();
    };
  auto& guide = drive.addComponent<ParkingGuide>();
  guide.parkingHolder = setup.parkingHolder;
  guide.camera = setup.camera;
  guide.alignedColor = Color{palette::kConfirm.r, palette::kConfirm.g, palette::kConfirm.b, 0.92f};
  // Both colours have to be set before addGuide below, which paints the card with this one.
  guide.misalignedColor = Color{palette::kGold.r, palette::kGold.g, palette::kGold.b, 0.92f};
  addReadouts(drive, hud);
  addGoal(drive, hud, setup.goal);
  addLegend(drive, hud);
  addGuide(drive, guide);
}

AudioSource& addDrivingSounds(Object& effects) {
  auto& sounds = effects.addComponent<DrivingSounds>();
  // The three surfaces of continuous sound loop; landing, crash and jingle play through once.
  sounds.engineLoop = &source(effects, "Engine", "sounds/engine_loop.wav", true);
  sounds.squeal = &source(effects, "Squeal", "sounds/squeal.wav", true);
  sounds.scrape = &source(effects, "Scrape", "sounds/scrape.wav", true);
  sounds.landing = &source(effects, "Landing", "sounds/thump.wav", false);
  sounds.crash = &source(effects, "Crash", "sounds/crash.wav", false);
  sounds.jingle = &source(effects, "Jingle", "sounds/jingle.wav", false);
  // Not stored in the DrivingSounds component like the others, but handed back, because the reward
  // count on the complete panel plays it.
  AudioSource& coins = source(effects, "Coins", "sounds/coin.wav", false);
  coins.volume = 0.6f;
  return coins;
}

}  // namespace scenes
