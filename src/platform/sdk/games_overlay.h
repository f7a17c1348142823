#pragma once
// In a window, the Play Games screens are windows over the current scene: a veil that blocks
// the game, a card with the screen's title, its list (a name and a value per row) and a close
// button. They live in the scene that survives loads and follow the client's state every frame.
// The back key closes an open window before the scene behind sees it (play_games.cpp).
#include "platform/core/component.h"

namespace sp {

class Engine;
class Object;
class PlayGames;
struct GamesScreen;

// The window's own component: "Close", its button.
class GamesScreenWindow : public Component {
  SP_COMPONENT(GamesScreenWindow)
 public:
  void Close();
};

class GamesOverlay {
 public:
  explicit GamesOverlay(PlayGames& client) : client_(client) {}
  void sync(Engine& engine);
  void forget(Object& object);

 private:
  Object& build(Engine& engine, const GamesScreen& screen);

  PlayGames& client_;
  Object* window_ = nullptr;
  long windowFor_ = -1;
};

}  // namespace sp
