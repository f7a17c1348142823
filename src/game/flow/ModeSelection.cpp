/*
 * Turns a mode button into a stored mode and a scene load, both through pickMode, and keeps the
 * exit dialog in step with isExit. The back key and NoExit change the flag and the dialog
 * together, so the next key press toggles from what is on screen. The link operations pass the
 * address from their argument straight to the application.
 */
#include "game/flow/ModeSelection.h"

#include "game/common/menu_support.h"
#include "game/common/pref_keys.h"
#include "game/common/scene_names.h"
#include "platform/core/engine.h"
#include "platform/core/operations.h"

using namespace sp;

namespace {
SP_OPERATIONS(ModeSelection, TrainingMode, CarrierMode, YesExit, NoExit, MoreApps, Rateus, PrivacyPolicy);
}

void ModeSelection::start() {
  engine().app().sleepTimeout = Application::kNeverSleep;
  engine().time().timeScale = 1.0f;
}

void ModeSelection::update() {
  if (!engine().input().backPressed()) return;
  isExit = !isExit;
  menu::setActive(exitDlg, isExit);
}

// Straight through the engine: no progress display, activated as soon as it is ready.
void ModeSelection::pickMode(const char* mode, const char* scene) {
  menu::setActive(loading, true);
  // Stored before the load is requested, so the next scene finds the new mode however soon it
  // starts.
  engine().prefs().setString(keys::Mode, mode);
  engine().loadSceneAsync(scene);
}

void ModeSelection::TrainingMode() { pickMode("Training", sceneNames::VehicleSelection); }
void ModeSelection::CarrierMode() { pickMode("Carrier", sceneNames::LevelSelectionAlias); }

void ModeSelection::YesExit() { engine().app().quit(); }

void ModeSelection::NoExit() {
  menu::setActive(exitDlg, false);
  isExit = false;
}

void ModeSelection::MoreApps(std::string moreApps) { engine().app().openURL(moreApps); }
void ModeSelection::Rateus(std::string rateUs) { engine().app().openURL(rateUs); }
void ModeSelection::PrivacyPolicy(std::string Policy) { engine().app().openURL(Policy); }
