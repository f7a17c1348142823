// Cross-promotion costs. The main menu's frame drawn by the real renderer at 1280x720 with the
// small promo playing (its cached 640x360 video) against the same menu without it; and the
// start of the more-apps handler with a warm cache (descriptor and six pictures on disk): the
// frame in which it reads and parses the descriptor and fills the list, pictures decoded.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "frame_median.h"
#include "game/common/pref_keys.h"
#include "game/promotion/ItemView.h"
#include "game/promotion/MoreAppsHandler.h"
#include "game/promotion/MoreAppsScrollController.h"
#include "game/promotion/VideoCrossPromotionHandler.h"
#include "platform/core/engine.h"
#include "platform/media/video_player.h"
#include "platform/ui/widgets.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFrames = 300;
// Found relative to the asset directory's parent. SKYPARK_ASSET_DIR must not end in a slash, since
// parent_path() would then drop only the slash.
const fs::path kCatalogue = fs::path(SKYPARK_ASSET_DIR).parent_path() / "tools" / "promo-catalogue";

// A data directory that lasts as long as the object. The process id in its name keeps processes
// running at once apart, but within one process the path is the same each time, so only one
// TempData may be alive at a time. Leftovers under that name are cleared first, because copy()
// throws if the target exists.
struct TempData {
  TempData() : path(fs::temp_directory_path() / ("skypark-promo-bench-" + std::to_string(::getpid()))) {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TempData() { fs::remove_all(path); }
  void copy(const fs::path& from, const std::string& name) const { fs::copy_file(from, path / name); }
  fs::path path;
};

void menuFrame(benchmark::State& state, bool smallPromo) {
  TempData data;
  if (smallPromo) {
    // The presentation finds every video cached and starts the small promo at once.
    data.copy(kCatalogue / "video-promo.json", "VideoCrossPromotion.json");
    // The cached copies are named by index and not by title, so the order of these three matters.
    data.copy(kCatalogue / "videos" / "cliffbikes.mp4", "VideoCrossPromo_0.mp4");
    data.copy(kCatalogue / "videos" / "harbourtugs.mp4", "VideoCrossPromo_1.mp4");
    data.copy(kCatalogue / "videos" / "snowplough.mp4", "VideoCrossPromo_2.mp4");
    data.copy(kCatalogue / "pictures" / "cliffbikes-banner.png", "ImageCrossPromo_0.png");
  }
  // Declared after `data`, so the game is torn down while its data directory still exists.
  RenderedGame game;
  sp::Engine& engine = game.engine;
  // Set before the scene loads, so that the promotion starts with the files copied above.
  engine.setDataDir(std::make_unique<sp::DataDir>(data.path));
  engine.app().reachability = sp::Reachability::NotReachable;  // the update checks fail at once
  engine.prefs().setInt(keys::Privacy, 1);
  engine.loadSceneNow("Main Menu");
  // 2.5 seconds of game time, untimed, to get past the menu's entrance and let the promo start.
  for (int i = 0; i < 150; ++i) engine.step(1.0f / 60);
  auto* h = engine.findObjectOfType<VideoCrossPromotionHandler>();
  // Guards against timing a menu without its promo. After the error the benchmark loop in
  // timeFramesMedian doesn't run, and that function returns early on its empty list.
  if (smallPromo && !(h && h->CrossPromoVideoPlayer->isPlaying())) state.SkipWithError("the small promo is not playing");
  timeFramesMedian(state, engine);
}

void BM_MainMenuFrameWithSmallPromo(benchmark::State& state) { menuFrame(state, true); }
void BM_MainMenuFrameWithoutSmallPromo(benchmark::State& state) { menuFrame(state, false); }

// The cache is written once, before the loop. Each iteration then builds a new engine on the same
// directory, so each one starts from nothing in memory but everything on disk.
void BM_MoreAppsWarmStart(benchmark::State& state) {
  TempData data;
  std::string descriptor = "{\"Version\": 1, \"AppsList-Android\": [";
  for (int i = 0; i < 6; ++i) {
    // The raw string stops inside the Id, and the index and closing quote and brace follow it: the
    // second entry begins with a comma and ends with `com.example.a1"}`.
    descriptor += std::string(i ? "," : "") + R"({"AppTitle": "App", "IconUrl": "http://127.0.0.1:1/x.png", "Id": "com.example.a)" +
                  std::to_string(i) + "\"}";
    data.copy(kCatalogue / "pictures" / "harbourtugs-icon.png", "MoreAppIcon_" + std::to_string(i) + ".png");
  }
  // The stream is a temporary, so the file is flushed and closed when this statement ends, before
  // an engine reads it.
  std::ofstream(data.path / "Kestrel_MoreApps.json") << descriptor << "]}";
  sp::Log::setEchoToStderr(false);
  std::vector<double> ms;
  for (auto _ : state) {
    sp::Engine engine;
    engine.setDataDir(std::make_unique<sp::DataDir>(data.path));
    engine.app().reachability = sp::Reachability::NotReachable;
    MoreAppsHandler::_updatesChecked = true;  // a later scene of the process: no update check
    engine.registerScene("Menu", [](sp::Scene& s) {
      sp::Object& o = s.createObject("MoreAppsPage");
      o.addComponent<MoreAppsHandler>();
      auto& list = o.addComponent<Kestrel::MoreAppsPage::MoreAppsScrollController>();
      list._fitter = &s.createObject("Content");
      // A row's name and the function that fills it in: the list's rows are built by this code,
      // which gives ItemView the text, image and button it points to.
      list._itemTemplate = {"Row", [](sp::Object& row) {
                              auto& v = row.addComponent<Kestrel::MoreAppsPage::ItemView>();
                              v.appName = &row.createChild("AppName").addComponent<sp::Text>();
                              v.icon = &row.createChild("Icon").addComponent<sp::Image>();
                              v.btn = &row.createChild("Btn").addComponent<sp::Button>();
                            }};
    });
    engine.loadSceneNow("Menu");
    // The clock starts after the load, so median_ms covers the first frame alone. The time the
    // library reports for an iteration also holds building the engine and loading the scene.
    const auto start = std::chrono::steady_clock::now();
    engine.step(1.0f / 60);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    auto* list = engine.findObjectOfType<Kestrel::MoreAppsPage::MoreAppsScrollController>();
    // Six rows prove that the timed frame read the descriptor and filled the list, and didn't just
    // pass over an empty page.
    if (!list || list->ItemCount() != 6) state.SkipWithError("the list was not filled from the cache");
  }
  // Puts only the middle element in its sorted place, which is all a median needs. With 50 values
  // that is index 25, the upper of the two middle ones.
  std::nth_element(ms.begin(), ms.begin() + static_cast<long>(ms.size() / 2), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
}

// The fixed count gives both menu variants the same number of samples. timeFramesMedian then runs
// as many frames again for paced_ms, 600 in all.
BENCHMARK(BM_MainMenuFrameWithSmallPromo)->Iterations(kFrames)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MainMenuFrameWithoutSmallPromo)->Iterations(kFrames)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MoreAppsWarmStart)->Iterations(50)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
