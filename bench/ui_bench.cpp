// The interface's per-frame costs on a busy screen: flattening the tree, a pointer's hit test,
// the keyboard focus settling on a reachable button (every button's hit test), and building the
// draw list (text layout included) with the null renderer.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/engine.h"
#include "platform/render/fonts.h"
#include "platform/render/null_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_drawer.h"
#include "platform/ui/focus_system.h"
#include "platform/ui/hit_test.h"
#include "platform/ui/widgets.h"

namespace {

using namespace sp;

// 15 panels of 10 labelled buttons (about 470 elements) over 500 world objects.
struct BusyScreen {
  Engine engine;
  BusyScreen() {
    engine.registerScene("Bench", [](Scene& s) {
      for (int i = 0; i < 500; ++i) s.createObject("Prop" + std::to_string(i));
      Object& canvas = s.createObject("Canvas");
      canvas.addComponent<Canvas>();
      for (int p = 0; p < 15; ++p) {
        Object& panel = canvas.createChild("Panel" + std::to_string(p));
        panel.addComponent<RectTransform>().fill();
        panel.addComponent<Image>().cornerRadius = 30;
        for (int b = 0; b < 10; ++b) {
          Object& o = panel.createChild("Button" + std::to_string(b));
          auto& rt = o.addComponent<RectTransform>();
          rt.anchoredPosition = {static_cast<float>(b * 150 - 700), static_cast<float>(p * 60 - 450)};
          rt.sizeDelta = {140, 56};
          Image& img = o.addComponent<Image>();
          img.cornerRadius = 20;
          img.gradientBottom = Color::rgb(0x1670c9);
          img.outline = Color{1, 1, 1, 1};
          img.outlineWidth = 3;
          o.addComponent<Button>();
          Object& label = o.createChild("Label");
          label.addComponent<RectTransform>().fill();
          label.addComponent<Text>().text = "BUTTON " + std::to_string(b);
        }
      }
    });
    engine.loadSceneNow("Bench");
    engine.step(1.0f / 60);
  }
};

void BM_CollectAndHitTest(benchmark::State& state) {
  BusyScreen screen;
  for (auto _ : state) {
    const auto nodes = collectUi(screen.engine, {1280, 720});
    benchmark::DoNotOptimize(hitTest(nodes, {640, 360}));
  }
}
BENCHMARK(BM_CollectAndHitTest)->Unit(benchmark::kMicrosecond);

// What the focus does each frame while the menus have the keys: 150 buttons, 10 reachable.
void BM_FocusSettle(benchmark::State& state) {
  BusyScreen screen;
  FocusSystem focus;
  for (auto _ : state) benchmark::DoNotOptimize(focus.focused(screen.engine));
}
BENCHMARK(BM_FocusSettle)->Unit(benchmark::kMicrosecond);

void BM_DrawList(benchmark::State& state) {
  BusyScreen screen;
  NullRenderer renderer;
  Fonts fonts(renderer);
  CanvasDrawer drawer;
  DrawList2D list;
  for (auto _ : state) {
    list.clear();
    drawer.draw(collectUi(screen.engine, {1280, 720}), {1280, 720}, list, fonts, renderer, 0.0);
    benchmark::DoNotOptimize(list.vertices().data());
  }
  state.counters["vertices"] = static_cast<double>(list.vertices().size());
}
BENCHMARK(BM_DrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
