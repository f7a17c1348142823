/*
 * Shows the panel first and then asks for the load; with no loading manager present the panel
 * appears and nothing is loaded.
 */
#include "game/flow/loading_screen.h"

#include "game/common/menu_support.h"
#include "game/flow/LoadingManager.h"

namespace menu {

void loadThroughLoadingScreen(sp::Object* loadingPanel, const std::string& scene) {
  setActive(loadingPanel, true);
  if (LoadingManager* lm = LoadingManager::instance) lm->LoadLevel(scene);
}

}  // namespace menu
