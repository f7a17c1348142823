#pragma once
// The game's window and renderer. A windowed run draws every frame; a headless run makes an
// offscreen one only when a screenshot is asked for, and draws only then.
#include <filesystem>
#include <functional>
#include <optional>
#include <memory>
#include <string>

#include "platform/render/gl/gl_window.h"

namespace sp {
class Engine;
class GlRenderer;
class RenderSystem;
}  // namespace sp

struct WindowSize {
  int width = 1280;
  int height = 720;
};

inline constexpr WindowSize kMinWindow{320, 240};
inline constexpr WindowSize kMaxWindow{7680, 4320};

// "1280x720", within kMinWindow and kMaxWindow; false for anything else.
bool parseWindowSize(const std::string& text, WindowSize& out);

class Display {
 public:
  Display(sp::Engine& engine, WindowSize size, sp::GlApi api = sp::kBuildGlApi);
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // What a windowed run's frames are held to by the render scale (ms); by default the display's
  // refresh interval.
  void setFrameBudget(double ms) { frameBudgetMs_ = ms; }
  // Opens the window and joins the engine's frame (render step). Throws std::runtime_error.
  void openWindow();
  // The budget given, or the window's display's refresh interval. The window must be open.
  double frameBudgetMs() const;
  sp::RenderSystem& renderSystem() { return *render_; }
  const sp::GlRenderer& glRenderer() const { return *gl_; }
  // Plays until the player quits, the frame limit is reached, stop is set or a frame throws
  // (said on standard error); then returns done(whether a frame threw). In the browser it
  // returns nullopt at once and the frames follow (platform/render/frame_loop.h): the display,
  // the engine and what done and scriptFrame use must then live on. scriptFrame, when given,
  // moves the game each frame in place of the engine's own step (a script's frame) and returns
  // false at its end.
  std::optional<int> run(long maxFrames, const volatile int& stop, std::function<int(bool failed)> done,
          std::function<bool()> scriptFrame = {});
  // A PNG of the current state; opens an offscreen renderer first when there is none.
  void screenshot(const std::filesystem::path& file);

 private:
  void ensureRenderer(bool joinFrames);

  sp::Engine& engine_;
  WindowSize size_;
  sp::GlApi api_;
  std::unique_ptr<sp::GlWindow> window_;
  double frameBudgetMs_ = 0.0;  // 0: the refresh interval
  sp::RenderSystem* render_ = nullptr;               // owned by the engine when it joins frames
  const sp::GlRenderer* gl_ = nullptr;
  std::unique_ptr<sp::RenderSystem> offscreenRender_;  // owned here when it draws on request
};
