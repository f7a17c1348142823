#include "platform/render/gl/gl_window.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "platform/render/gl/gl.h"

namespace sp {

namespace {
bool envSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

// Desktop GL's version string leaves out the API's name; ES's starts with "OpenGL ES".
std::string currentContextName() {
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (!version) return "";
  return std::strncmp(version, "OpenGL", 6) == 0 ? version : std::string("OpenGL ") + version;
}
}  // namespace

const char* glApiName(GlApi api) { return api == GlApi::Es ? "es" : "desktop"; }

std::string chooseVideoDriver() {
#if defined(__EMSCRIPTEN__)
  return "";  // the page's canvas
#endif
  if (envSet("SDL_VIDEODRIVER")) return std::getenv("SDL_VIDEODRIVER");
  if (envSet("DISPLAY") || envSet("WAYLAND_DISPLAY")) return "";
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  return "offscreen";
}

void setContextAttributes(GlApi api) {
  const bool es = api == GlApi::Es;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

GlWindow::GlWindow(const WindowOptions& options) : api_(options.api) {
  chooseVideoDriver();
  // The window keeps being shown as the game draws it when it loses the focus. SDL would
  // minimise a fullscreen one, and ask a compositor to stop compositing it, which then shows
  // the picture it last composited (the splash's card, from before the request took hold) each
  // time it composites the window again, as for a focus change, until it catches up.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    throw std::runtime_error(std::string("window: SDL video does not start: ") + SDL_GetError());
  setContextAttributes(api_);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                             options.height, flags);
  if (!window_) {
    const std::string why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("window: cannot create a window: " + why);
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    const std::string why = SDL_GetError();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error(std::string("window: no ") + (api_ == GlApi::Es ? "OpenGL ES 3.0" : "OpenGL 3.3 core") +
                             " context: " + why);
  }
  contextName_ = currentContextName();
  setVsync(options.vsync);
  if (options.fullscreen) setFullscreen(true);
}

GlWindow::~GlWindow() {
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string GlWindow::videoDriver() const {
  const char* d = SDL_GetCurrentVideoDriver();
  return d ? d : "";
}

bool GlWindow::offscreen() const { return videoDriver() == "offscreen"; }

PixelSize GlWindow::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  if (w <= 0 || h <= 0) SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

// The desktop's mode of the window's display: the window's own fullscreen mode is what it would
// switch to, not what it is shown at.
int GlWindow::refreshRate() const {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  return display >= 0 && SDL_GetDesktopDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
}

void GlWindow::setFullscreen(bool fullscreen) {
  // The flag changes only when SDL succeeds, so after a failure toggleFullscreen tries the same
  // switch again.
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = fullscreen;
}

bool GlWindow::setVsync(bool on) { return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0; }

PixelSize GlWindow::windowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

std::string openInBrowser(const std::string& url) {
  return SDL_OpenURL(url.c_str()) == 0 ? std::string() : std::string(SDL_GetError());
}

void GlWindow::resize(int width, int height) { SDL_SetWindowSize(window_, width, height); }

bool GlWindow::handleEvent(const SDL_Event& event) {
  // Key repeats are ignored, otherwise holding F11 would flip the mode over and over.
  if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
    toggleFullscreen();
    return true;
  }
  return event.type == SDL_WINDOWEVENT && event.window.windowID == SDL_GetWindowID(window_);
}

void GlWindow::swap() { SDL_GL_SwapWindow(window_); }

}  // namespace sp
