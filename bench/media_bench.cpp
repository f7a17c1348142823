// Video and downloaded pictures. The video clip is a 854x480 H.264 promo-sized clip made with
// the ffmpeg command-line tool at start (testsrc2, 30 fps, 4 s, looping).
//   BM_VideoFrameMainThread: what one new picture costs the main thread: the player's update
//     (taking the due picture by a swap) plus the texture upload the drawer does (glTexSubImage2D
//     and glFinish) on this machine's GL. The decoder is given time to have the picture ready,
//     outside the timing, as it has on a real frame.
//   BM_VideoDecodeThread: pictures per second the decoder thread turns out (decode + RGBA).
//   BM_DecodePicture: a 512x512 downloaded picture, PNG and JPEG.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/media/picture_decoder.h"
#include "platform/media/video_player.h"
#include "platform/render/gl/gl.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/resource_cache.h"

namespace {

namespace fs = std::filesystem;

const fs::path& workDir() {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("skypark-media-bench-" + std::to_string(::getpid()));
    fs::create_directories(d);
    const std::string ff = "ffmpeg -hide_banner -loglevel error -y ";
    const std::string q = "'" + d.string() + "/";
    const int r = std::system((ff + "-f lavfi -i testsrc2=size=854x480:rate=30:duration=4 -c:v libx264 -pix_fmt yuv420p " + q + "promo.mp4' && " +
                               ff + "-f lavfi -i testsrc2=size=512x512 -frames:v 1 " + q + "p.png' && " +
                               ff + "-f lavfi -i testsrc2=size=512x512 -frames:v 1 -q:v 3 " + q + "p.jpg'")
                                  .c_str());
    if (r != 0) std::abort();
    return d;
  }();
  static const struct Cleanup {
    ~Cleanup() { fs::remove_all(dir); }
  } cleanup;
  return dir;
}

struct Stage {
  std::unique_ptr<sp::Engine> engine;
  sp::VideoPlayer* player = nullptr;

  explicit Stage(bool realTime) {
    sp::Log::setEchoToStderr(false);
    engine = std::make_unique<sp::Engine>();
    engine->addSystem(std::make_unique<sp::VideoSystem>(realTime));
    engine->registerScene("Bench", [this](sp::Scene& s) { player = &s.createObject("V").addComponent<sp::VideoPlayer>(); });
    engine->loadSceneNow("Bench");
    engine->step(1.0f / 30.0f);
    player->source = (workDir() / "promo.mp4").string();
    player->isLooping = true;
    player->play();
  }
};

void BM_VideoFrameMainThread(benchmark::State& state) {
  auto window = std::make_unique<sp::GlWindow>(sp::WindowOptions{"media bench", 64, 64, false, false, false});
  auto renderer = std::make_unique<sp::GlRenderer>(*window);
  sp::ResourceCache cache(*renderer);
  Stage s(true);
  int64_t shown = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::this_thread::sleep_for(std::chrono::milliseconds(4));
    state.ResumeTiming();
    const int64_t before = s.player->frame();
    s.engine->step(1.0f / 30.0f);
    cache.textureFor(s.player->texture());
    glFinish();
    if (s.player->frame() != before) ++shown;
  }
  state.counters["new_pictures"] = benchmark::Counter(static_cast<double>(shown) / static_cast<double>(state.iterations()));
  state.SetLabel(std::to_string(s.player->width()) + "x" + std::to_string(s.player->height()));
}
BENCHMARK(BM_VideoFrameMainThread)->Unit(benchmark::kMillisecond)->Iterations(240);

void BM_VideoDecodeThread(benchmark::State& state) {
  Stage s(false);  // deterministic: each step waits for its picture
  for (auto _ : state) s.engine->step(1.0f / 30.0f);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VideoDecodeThread)->Unit(benchmark::kMillisecond)->Iterations(240)->UseRealTime();

void BM_DecodePicture(benchmark::State& state) {
  const char* name = state.range(0) == 0 ? "p.png" : "p.jpg";
  std::ifstream in(workDir() / name, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  for (auto _ : state) benchmark::DoNotOptimize(sp::decodePicture(bytes));
  state.SetLabel(name);
}
BENCHMARK(BM_DecodePicture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
