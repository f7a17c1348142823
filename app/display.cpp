/*
 * Owns the window and renderer and runs the windowed game's frame loop. Both are made on first
 * need by one helper: a windowed run gives the render system to the engine, which then draws it as
 * part of its frames, while a headless screenshot keeps it here and draws only on request. Each
 * pass of the loop checks the stop conditions, pumps input, passes the window size to the
 * interface, then steps the game or the script. An exception ends the loop and reaches the caller
 * as a failed flag.
 */
#include "display.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <iostream>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "process_clock.h"
#include "render_scale_control.h"
#include "platform/input/sdl_input.h"
#include "platform/render/frame_limiter.h"
#include "platform/render/frame_loop.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/gl/gl_window.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_system.h"

using namespace sp;

// Reads a number, an 'x' and a number that must end the text: for "1280x720" the first parse stops
// at the 'x' and the second at the end. A refused text leaves out unchanged.
bool parseWindowSize(const std::string& text, WindowSize& out) {
  int w = 0, h = 0;
  const char* end = text.data() + text.size();
  const auto [afterW, errW] = std::from_chars(text.data(), end, w);
  // The end test comes before the dereference, so "1280" alone is refused without reading past the
  // digits.
  if (errW != std::errc() || afterW == end || *afterW != 'x') return false;
  const auto [afterH, errH] = std::from_chars(afterW + 1, end, h);
  if (errH != std::errc() || afterH != end) return false;  // "1280x720x3", "1280x720junk"
  if (w < kMinWindow.width || h < kMinWindow.height || w > kMaxWindow.width || h > kMaxWindow.height) return false;
  out = {w, h};
  return true;
}

namespace {

void logFirstFrame() {
  // A negative time since process start means it is unknown, and the time since main stands in for
  // it.
  const long sinceMain = millisecondsSinceMain();
  const long sinceStart = millisecondsSinceProcessStart();
  Log::info("First frame drawn " + std::to_string(sinceStart >= 0 ? sinceStart : sinceMain) + " ms after start (" +
            std::to_string(sinceMain) + " ms after main)");
}

}  // namespace

// The interface gets its size here because a headless run may not open a window at all, yet its
// layout and taps need one.
Display::Display(Engine& engine, WindowSize size, GlApi api) : engine_(engine), size_(size), api_(api) {
  if (UiSystem* ui = UiSystem::of(engine_))
    ui->setWindowSize({static_cast<float>(size.width), static_cast<float>(size.height)});
}

Display::~Display() = default;

// The first call settles who owns the render system; later calls return at once whatever they ask
// for. A screenshot after a windowed run therefore reuses the window's renderer.
void Display::ensureRenderer(bool joinFrames) {
  if (render_) return;
  WindowOptions options{"Skypark", size_.width, size_.height};
  options.api = api_;
  window_ = std::make_unique<GlWindow>(options);
  auto renderer = std::make_unique<GlRenderer>(*window_);
  // The plain pointers gl_ and render_ are taken before ownership moves on, and stay valid only as
  // long as the new owner keeps the objects.
  gl_ = renderer.get();
  Log::info("Display: " + std::to_string(size_.width) + "x" + std::to_string(size_.height) + " window on SDL's \"" +
            window_->videoDriver() + "\" video driver, " + window_->contextName() + " on " + renderer->deviceName());
  auto rs = std::make_unique<RenderSystem>(std::move(renderer));
  render_ = rs.get();
  if (joinFrames)
    engine_.addSystem(std::move(rs));
  else
    offscreenRender_ = std::move(rs);
}

void Display::openWindow() { ensureRenderer(true); }

double Display::frameBudgetMs() const {
  return frameBudgetMs_ > 0.0 ? frameBudgetMs_ : defaultFrameBudgetMs(window_->refreshRate());
}

std::optional<int> Display::run(long maxFrames, const volatile int& stop, std::function<int(bool failed)> done,
                                std::function<bool()> scriptFrame) {
  ensureRenderer(true);
  // Held by the frames, which in the browser outlive this call.
  struct Loop {
    Loop(sp::Engine& engine, GlWindow& w, sp::RenderSystem& render, const sp::GlRenderer& gl, double budgetMs)
        : window(w), input([&w](const SDL_Event& e) { return w.handleEvent(e); }), scale(engine, render, gl, budgetMs) {}
    GlWindow& window;
    SdlInput input;
    RenderScaleControl scale;
    long frame = 0;
    bool failed = false;
  };
  auto loop = std::make_shared<Loop>(engine_, *window_, *render_, *gl_, frameBudgetMs());
  char budget[64];
  std::snprintf(budget, sizeof budget, "frame budget %.1f ms", loop->scale.governor().budgetMs());
  Log::info(budget);
  // Passed as a function, so a target rate the game changes during the run can be picked up. Zero
  // or less means 60.
  const auto targetFps = [this] {
    const Application& app = engine_.app();
    return app.targetFrameRate > 0 ? app.targetFrameRate : 60;
  };
  // The lambda copies this pointer. Copying the flag itself would freeze its value, and a signal
  // would no longer stop the loop.
  const volatile int* stopFlag = &stop;
  const auto oneFrame = [this, loop, maxFrames, stopFlag, scriptFrame](FrameLimiter& limiter) {
    // Tested before any work: a limit of 0 draws nothing, a limit of 3 runs frames 0, 1 and 2, and
    // a negative limit means no limit.
    if (engine_.app().quitRequested() || *stopFlag || (maxFrames >= 0 && loop->frame >= maxFrames)) return false;
    try {
      // Events come before the size is read, so a resize reaches the interface in the same frame.
      if (!loop->input.pump(engine_.input())) return false;
      if (UiSystem* ui = UiSystem::of(engine_)) {
        const PixelSize size = loop->window.windowSize();
        ui->setWindowSize({static_cast<float>(size.width), static_cast<float>(size.height)});
      }
      if (scriptFrame) {
        // A script's frames are its own 1/60 s, drawn at scale 1, paced only.
        limiter.wait();
        if (!scriptFrame()) return false;
      } else {
        loop->scale.step(limiter, loop->frame == 0);
      }
    } catch (const std::exception& e) {
      std::cerr << "skypark: " << e.what() << "\n";
      loop->failed = true;
      return false;
    }
    if (loop->frame == 0) logFirstFrame();
    // Only completed frames count, so the first-frame log line is written once.
    ++loop->frame;
    return true;
  };
  return runFrameLoop(targetFps, oneFrame, [loop, done] { return done(loop->failed); });
}

void Display::screenshot(const std::filesystem::path& file) {
  ensureRenderer(false);
  render_->saveScreenshot(engine_, file);
}
