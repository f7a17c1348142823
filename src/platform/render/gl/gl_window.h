#pragma once
// The game window: SDL2 with an OpenGL 3.3 core context. With no display to talk to (DISPLAY
// and WAYLAND_DISPLAY unset) and no SDL_VIDEODRIVER chosen, SDL's "offscreen" driver is used,
// which renders through EGL with no X server, so screenshots work in CI.
#include <string>

#include "platform/render/render_types.h"

struct SDL_Window;
union SDL_Event;

namespace sp {

struct WindowOptions {
  std::string title = "Skypark";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool resizable = true;
  bool vsync = true;
};

// Chooses the offscreen driver as described above; returns the driver that SDL will use
// ("" = SDL's own choice). Call before SDL's video starts.
std::string chooseVideoDriver();

// Hands a URL to the system's browser as one argument (it never reaches a shell). Returns ""
// or SDL's reason for failing.
std::string openInBrowser(const std::string& url);

class GlWindow {
 public:
  // Throws std::runtime_error with SDL's reason when no window or context can be made.
  explicit GlWindow(const WindowOptions& options = {});
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  // In screen coordinates, which the interface lays out in (the drawable may be larger).
  PixelSize windowSize() const;
  std::string videoDriver() const;
  bool offscreen() const;
  PixelSize drawableSize() const;

  void setFullscreen(bool fullscreen);
  bool fullscreen() const { return fullscreen_; }
  void toggleFullscreen() { setFullscreen(!fullscreen_); }
  // Returns whether the driver took it (the offscreen driver has no vsync).
  bool setVsync(bool on);
  void resize(int width, int height);

  // F11 toggles fullscreen. Returns true when the event was the window's own.
  bool handleEvent(const SDL_Event& event);

  void swap();

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  bool fullscreen_ = false;
};

}  // namespace sp
