#pragma once
// The card the splash shows from its first frame: the game's emblem and name over a sky
// gradient, all drawn by code.
#include "platform/core/scene.h"

namespace scenes {

// "Splash Card" (Canvas) / "Backdrop", "Emblem", "Name", "Tagline".
void addSplashCard(sp::Scene& scene);

}  // namespace scenes
