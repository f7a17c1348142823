#pragma once
// Loading onwards through a screen's loading panel, shared by every screen with one.
#include <string>

namespace sp {
class Object;
}

namespace menu {

// Shows the screen's loading panel and loads scene through the loading manager's gated load
// (progress bar, then the continue button).
void loadThroughLoadingScreen(sp::Object* loadingPanel, const std::string& scene);

}  // namespace menu
