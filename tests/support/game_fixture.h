#pragma once
// A headless engine with the game's systems and scenes, for tests of game components.
#include "support/engine_fixture.h"
#include "systems.h"
#include "scenes/scenes.h"

namespace sp::test {

class GameTest : public EngineTest {
 protected:
  GameTest() {
    installSystems(engine(), {});
    scenes::registerScenes(engine());
  }
  // Loads a registered scene now and runs its first frame.
  Scene& open(const std::string& name) {
    Scene& s = engine().loadSceneNow(name);
    frames(1);
    return s;
  }
};

}  // namespace sp::test
