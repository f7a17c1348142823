/*
 * Runs the mode menu. A mode button stores its mode in the preferences and then asks for the next
 * scene, while the link buttons open the address they are handed. The back button and the exit
 * dialog's No button share isExit, which records whether the dialog should be open.
 */
#include "flow/ModeSelection.h"

#include "flow/pref_keys.h"
#include "flow/scene_names.h"
#include "platform/core/engine.h"
#include "platform/core/operations.h"

using namespace sp;

namespace {
const OperationRegistrar kOps{"ModeSelection",
                              {{"TrainingMode", op(&ModeSelection::TrainingMode)},
                               {"CarrierMode", op(&ModeSelection::CarrierMode)},
                               {"YesExit", op(&ModeSelection::YesExit)},
                               {"NoExit", op(&ModeSelection::NoExit)},
                               {"MoreApps", op(&ModeSelection::MoreApps)},
                               {"Rateus", op(&ModeSelection::Rateus)},
                               {"PrivacyPolicy", op(&ModeSelection::PrivacyPolicy)}}};
}

void ModeSelection::start() {
  engine().app().sleepTimeout = Application::kNeverSleep;
  engine().time().timeScale = 1.0f;
}

void ModeSelection::update() {
  if (!engine().input().backPressed()) return;
  // A second press closes what the first one opened.
  isExit = !isExit;
  if (exitDlg) exitDlg->setActive(isExit);
}

// Straight through the engine: no progress display, activated as soon as it is ready.
void ModeSelection::pickMode(const char* mode, const char* scene) {
  if (loading) loading->setActive(true);
  // Stored before the load is requested, so the next scene finds the mode already set.
  engine().prefs().setString(keys::Mode, mode);
  engine().loadSceneAsync(scene);
}

void ModeSelection::TrainingMode() { pickMode("Training", sceneNames::VehicleSelection); }
void ModeSelection::CarrierMode() { pickMode("Carrier", sceneNames::LevelSelectionAlias); }

void ModeSelection::YesExit() { engine().app().quit(); }

void ModeSelection::NoExit() {
  if (exitDlg) exitDlg->setActive(false);
  // Left true, the flag would make the next back press close an already closed dialog.
  isExit = false;
}

void ModeSelection::MoreApps(std::string moreApps) { engine().app().openURL(moreApps); }
void ModeSelection::Rateus(std::string rateUs) { engine().app().openURL(rateUs); }
void ModeSelection::PrivacyPolicy(std::string Policy) { engine().app().openURL(Policy); }
