#include "display.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "process_clock.h"
#include "render_scale_control.h"
#include "platform/input/sdl_input.h"
#include "platform/render/frame_limiter.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/gl/gl_window.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_system.h"

using namespace sp;

bool parseWindowSize(const std::string& text, WindowSize& out) {
  int w = 0, h = 0;
  const char* end = text.data() + text.size();
  const auto [afterW, errW] = std::from_chars(text.data(), end, w);
  if (errW != std::errc() || afterW == end || *afterW != 'x') return false;
  const auto [afterH, errH] = std::from_chars(afterW + 1, end, h);
  if (errH != std::errc() || afterH != end) return false;  // "1280x720x3", "1280x720junk"
  if (w < kMinWindow.width || h < kMinWindow.height || w > kMaxWindow.width || h > kMaxWindow.height) return false;
  out = {w, h};
  return true;
}

namespace {

void logFirstFrame() {
  const long sinceMain = millisecondsSinceMain();
  const long sinceStart = millisecondsSinceProcessStart();
  Log::info("First frame drawn " + std::to_string(sinceStart >= 0 ? sinceStart : sinceMain) + " ms after start (" +
            std::to_string(sinceMain) + " ms after main)");
}

}  // namespace

Display::Display(Engine& engine, WindowSize size, GlApi api) : engine_(engine), size_(size), api_(api) {
  if (UiSystem* ui = UiSystem::of(engine_))
    ui->setWindowSize({static_cast<float>(size.width), static_cast<float>(size.height)});
}

Display::~Display() = default;

void Display::ensureRenderer(bool joinFrames) {
  if (render_) return;
  WindowOptions options{"Skypark", size_.width, size_.height};
  options.api = api_;
  window_ = std::make_unique<GlWindow>(options);
  auto renderer = std::make_unique<GlRenderer>(*window_);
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

void Display::run(long maxFrames, const volatile int& stop) {
  ensureRenderer(true);
  GlWindow& window = *window_;
  SdlInput input([&window](const SDL_Event& e) { return window.handleEvent(e); });
  FrameLimiter limiter(60);
  RenderScaleControl scale(engine_, *render_, *gl_, frameBudgetMs());
  char budget[64];
  std::snprintf(budget, sizeof budget, "frame budget %.1f ms", scale.governor().budgetMs());
  Log::info(budget);
  UiSystem* ui = UiSystem::of(engine_);
  Application& app = engine_.app();
  for (long frame = 0; !app.quitRequested() && !stop; ++frame) {
    if (maxFrames >= 0 && frame >= maxFrames) break;
    if (!input.pump(engine_.input())) break;
    if (ui) {
      const PixelSize size = window.windowSize();
      ui->setWindowSize({static_cast<float>(size.width), static_cast<float>(size.height)});
    }
    limiter.setTargetFps(app.targetFrameRate > 0 ? app.targetFrameRate : 60);
    scale.step(limiter, frame == 0);
    if (frame == 0) logFirstFrame();
  }
}

void Display::screenshot(const std::filesystem::path& file) {
  ensureRenderer(false);
  render_->saveScreenshot(engine_, file);
}
