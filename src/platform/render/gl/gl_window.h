#pragma once
// The game window: SDL2 with an OpenGL 3.3 core or an OpenGL ES 3.0 context. With no display to talk to (DISPLAY
// and WAYLAND_DISPLAY unset) and no SDL_VIDEODRIVER chosen, SDL's "offscreen" driver is used,
// which renders through EGL with no X server, so screenshots work in CI.
#include <string>

#include "platform/render/render_types.h"

struct SDL_Window;
union SDL_Event;

namespace sp {

// Which GL the context speaks: desktop OpenGL 3.3 core, or OpenGL ES 3.0 as phones and browsers
// have it (a desktop build can ask for either; an ES build has ES alone).
enum class GlApi { Desktop, Es };
#if SKYPARK_GLES
inline constexpr GlApi kBuildGlApi = GlApi::Es;
#else
inline constexpr GlApi kBuildGlApi = GlApi::Desktop;
#endif
const char* glApiName(GlApi api);  // "desktop", "es"

struct WindowOptions {
  std::string title = "Skypark";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool resizable = true;
  bool vsync = true;
  GlApi api = kBuildGlApi;
};

// Chooses the offscreen driver as described above; returns the driver that SDL will use
// ("" = SDL's own choice). Call before SDL's video starts.
std::string chooseVideoDriver();

// The context attributes of the game's window, for SDL's next window (the bare-window benchmark
// makes its own with them).
void setContextAttributes(GlApi api);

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
  GlApi api() const { return api_; }
  // The context as GL names it: "OpenGL ES 3.0 Mesa 22.3.6", "OpenGL 4.5 (Core Profile) Mesa ...".
  const std::string& contextName() const { return contextName_; }
  // The display's refresh rate in Hz, 0 when it does not say (offscreen).
  int refreshRate() const;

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
  GlApi api_ = kBuildGlApi;
  std::string contextName_;
};

}  // namespace sp
