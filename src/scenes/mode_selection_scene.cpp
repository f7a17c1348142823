// The mode selection, reached from the main menu's "MODES" button: Training goes to the vehicle
// selection, Carrier to the level selection (by the name "LevelSelection"). Home returns to the
// main menu through this screen's loading manager; the back key toggles the exit dialog.
#include <string>

#include "game/common/scene_names.h"
#include "game/flow/LoadingManager.h"
#include "game/flow/ModeSelection.h"
#include "game/services/RateUs.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/ui/focus_marks.h"
#include "scenes/kit/ui_kit.h"
#include "scenes/links.h"
#include "scenes/loading_screen.h"
#include "scenes/menu_dialogs.h"
#include "scenes/menu_scenery.h"
#include "scenes/scenes.h"
#include "scenes/service_bindings.h"

using namespace sp;
namespace anchor = kit::anchor;
namespace palette = kit::palette;

namespace scenes {
namespace {

// The label and caption widths and the height of the row follow from this size: 600 gives a label
// of 560 and a caption of 540. The card offsets of -340 and 340 do not follow it; at this width
// they leave a gap of 80.
constexpr Vec2 kCard{600.0f, 440.0f};

// A large mode card: pictogram, name and one line saying what the mode is.
Button& modeCard(Object& parent, std::string name, kit::Icon icon, std::string title, std::string caption, float x,
                 kit::Tone tone) {
  Button& b = kit::button(parent, std::move(name), std::move(title), {anchor::kCenter, {x, 0.0f}, kCard}, tone);
  Object& card = b.object();
  // Relies on kit::button creating a child named "Label"; renaming it in the kit would break this
  // lookup.
  RectTransform& label = kit::rectOf(*card.find("Label"));
  // With anchors and pivot all at the centre, the position below counts from the middle of the
  // card, which puts the name 40 under it and leaves the upper part to the pictogram.
  label.anchorMin = label.anchorMax = label.pivot = anchor::kCenter;
  label.anchoredPosition = {0.0f, -40.0f};
  label.sizeDelta = {kCard.x - 40.0f, 90.0f};
  card.find("Label")->getComponent<Text>()->fontSize = kit::type::kHeading;
  kit::icon(card, "Icon", icon, {anchor::kTop, {0.0f, -50.0f}, {150.0f, 150.0f}});
// caption is moved into the call, not read after it (cppcheck reads the chained field as a read).
// cppcheck-suppress accessMoved
  kit::label(card, "Caption", std::move(caption), {anchor::kBottom, {0.0f, 40.0f}, {kCard.x - 60.0f, 90.0f}},
             kit::type::kCaption, palette::kText, TextAnchor::MiddleCenter)
      .wrap = true;
  return b;
}

}  // namespace

void buildModeSelection(Scene& scene) {
  Object& root = scene.createObject("ModeSelection");
  auto& modes = root.addComponent<ModeSelection>();

  Object& canvas = menuCanvas(scene);

  kit::label(canvas, "Title", "SELECT MODE", {anchor::kTop, {0.0f, -50.0f}, {900.0f, 120.0f}}, kit::type::kHeading + 12.0f,
             palette::kText, TextAnchor::MiddleCenter, true)
      .shadow = Color{0.0f, 0.0f, 0.0f, 0.45f};
  Button& home = kit::iconButton(canvas, "Home", kit::Icon::Home, {anchor::kTopLeft, {50.0f, -40.0f}, {110.0f, 110.0f}});

  Object& cards = kit::element(canvas, "Modes", {anchor::kCenter, {0.0f, 30.0f}, {1400.0f, kCard.y}});
  Button& training = modeCard(cards, "Training", kit::Icon::SteeringWheel, "TRAINING", "Pick any vehicle and practise",
                              -340.0f, kit::Tone::Primary);
  training.bind(modes, "TrainingMode");
  bindAnalytics(training, "OpenGarageEventLog");  // the vehicle selection is the garage
  training.object().addComponent<DefaultFocus>();
  modeCard(cards, "Carrier", kit::Icon::Trophy, "CARRIER", "Drive through all 15 levels", 340.0f, kit::Tone::Accent)
      .bind(modes, "CarrierMode");

  Object& linksRow = kit::element(canvas, "Links", {anchor::kBottom, {0.0f, 150.0f}, {1400.0f, 110.0f}});
  const Vec2 linkSize{400.0f, 100.0f};
  kit::iconTextButton(linksRow, "MoreApps", kit::Icon::Apps, "MORE APPS", {anchor::kCenter, {-450.0f, 0.0f}, linkSize},
                      kit::Tone::Neutral)
      .bind(modes, "MoreApps", {links::kMoreApps});
  kit::iconTextButton(linksRow, "RateUs", kit::Icon::Star, "RATE US", {anchor::kCenter, {0.0f, 0.0f}, linkSize},
                      kit::Tone::Neutral)
      .bind(modes, "Rateus", {RateUs::storePageUrl(engine().app().identifier)});
  kit::iconTextButton(linksRow, "Privacy", kit::Icon::Shield, "PRIVACY", {anchor::kCenter, {450.0f, 0.0f}, linkSize},
                      kit::Tone::Neutral)
      .bind(modes, "PrivacyPolicy", {links::kPrivacyPolicy});

  ExitDialog exitDialog = addExitDialog(canvas);
  modes.exitDlg = &exitDialog.root;
  exitDialog.stay.bind(modes, "NoExit");
  exitDialog.quit.bind(modes, "YesExit");

  LoadingScreen loading = addLoadingScreen(scene, &canvas);
  modes.loading = loading.overlay;
  home.bindSetActive(*loading.overlay, true);
  home.bind(*loading.manager, "LoadLevel", {std::string(sceneNames::MainMenu)});
}

}  // namespace scenes
