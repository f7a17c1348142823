// Frame time of a level-sized scene on this machine's renderer (Mesa llvmpipe here): ~300
// boxes on a ground plane at 1280×720, drawn instanced, per quality level, with shadows off,
// soft, and soft with post-processing. Each frame is finished (glFinish) before it counts.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/render/gl/gl.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/meshes.h"

namespace {

// The renderer is built on the window and declared after it, so it is destroyed while the window
// still exists.
struct Stage {
  std::unique_ptr<sp::GlWindow> window;
  std::unique_ptr<sp::GlRenderer> renderer;
  std::vector<sp::DrawItem> items;
  sp::SceneFrame frame;

  Stage() {
    window = std::make_unique<sp::GlWindow>(sp::WindowOptions{"render bench", 1280, 720, false, false, false});
    renderer = std::make_unique<sp::GlRenderer>(*window);
    const sp::MeshId box = renderer->createMesh(sp::makeBox());
    const sp::MeshId plane = renderer->createMesh(sp::makePlane());
    items.push_back({plane, {}, glm::scale(sp::Mat4(1.0f), {120, 1, 120}), sp::Color::rgb(0x5a6a55)});
    for (int i = 0; i < 300; ++i) {
      // A grid of 20 columns and 15 rows, 3 m apart, with heights cycling through 0.5, 1.5 and
      // 2.5. Box 47 is in column 7 and row 2, which gives x = -9, y = 2.5, z = 10.
      const sp::Vec3 p{float(i % 20) * 3.0f - 30.0f, 0.5f + float(i % 3), float(i / 20) * 3.0f + 4.0f};
      items.push_back({box, {}, glm::translate(sp::Mat4(1.0f), p) * glm::scale(sp::Mat4(1.0f), {2, 1, 2}),
                       sp::Color::rgb(i % 2 ? 0xc8a040 : 0x4080c0)});
    }
    frame.camera.position = {0, 8, -12};
    frame.camera.rotation = glm::angleAxis(glm::radians(25.0f), sp::kRight);
    frame.hasLight = true;
    frame.items = items;
  }
};

// Built on first use and shared by every run, so the window and meshes are made once. The frame
// keeps its settings between runs, so each run must set quality, shadows and post-processing
// itself.
Stage& stage() {
  static Stage s;
  return s;
}

// The values also index kNames below, so the two must keep the same order.
enum Variant { kNoShadows, kSoftShadows, kSoftShadowsAndPost };

void BM_RenderFrame(benchmark::State& state) {
  Stage& s = stage();
  s.frame.quality = sp::qualitySettings(int(state.range(0)));
  const auto variant = Variant(state.range(1));
  s.frame.light.shadows = variant == kNoShadows ? sp::ShadowMode::None : sp::ShadowMode::Soft;
  s.frame.post.enabled = variant == kSoftShadowsAndPost;
  for (auto _ : state) {
    s.renderer->beginFrame();
    s.renderer->drawScene(s.frame);
    glFinish();
    s.renderer->present();
  }
  // Counts the last frame only, which is enough because the items do not change between frames.
  state.counters["draw_calls"] = s.renderer->lastDrawCalls();
  static const char* const kNames[] = {"no shadows", "soft shadows", "soft shadows + post"};
  state.SetLabel(std::string(sp::qualityLevelName(int(state.range(0)))) + ", " + kNames[variant]);
}

// Three quality levels by three variants make nine cases, each repeated three times and reported
// as aggregates.
BENCHMARK(BM_RenderFrame)
    ->ArgsProduct({{0, 1, 2}, {kNoShadows, kSoftShadows, kSoftShadowsAndPost}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(0.5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
