// The real binary against the sample promotion server (tools/promo-server): the more-apps
// button appears, the list shows the sample apps, a tap opens the encoded store page, the back
// key closes the list, and the full-screen video promo plays (the back key waits for its
// close), offers skip after 5 s, ends on its end picture and closes.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/run_game.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// tools/promo-server on a free port; its first line of output is its address.
class SampleServer {
 public:
  // Any failure leaves base_ empty, which the test's first assertion reports. The child's output
  // is sent into a pipe and its first line is read from there.
  SampleServer() {
    const fs::path tool = fs::path(SKYPARK_TEST_FIXTURES).parent_path().parent_path() / "tools" / "promo-server";
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    // The child has no use for the read end; its own output goes through the copy made as
    // descriptor 1.
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const std::string path = tool.string();
    char* argv[] = {const_cast<char*>("python3"), const_cast<char*>(path.c_str()), const_cast<char*>("0"), nullptr};
    if (posix_spawnp(&pid_, "python3", &actions, nullptr, argv, environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to drop its write end. While that stayed open, a child that died without
    // printing would never cause an end of file, and fgets would wait forever.
    close(out[1]);
    FILE* in = fdopen(out[0], "r");
    char line[256] = {};
    if (in && fgets(line, sizeof line, in)) base_ = line;
    while (!base_.empty() && (base_.back() == '\n' || base_.back() == '\r')) base_.pop_back();
    // Closes the pipe's read end as well, since the stream has taken over that descriptor.
    if (in) fclose(in);
  }
  ~SampleServer() {
    // The guard matters: kill() with -1 would signal every process this user may signal. Waiting
    // afterwards keeps the ended child from staying behind as a zombie.
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& base() const { return base_; }

 private:
  pid_t pid_ = -1;
  std::string base_;
};

// Returns the promotion state from the nth line that carries one, counted from zero, or null when
// there are fewer. Lines that are not JSON are skipped, because parsing with exceptions off yields
// a value that is not an object. The count rises only on matching lines, so nth 1 is the second
// print.
nlohmann::json lastPromotion(const sp::test::GameRun& run, int nth) {
  int seen = 0;
  for (const std::string& line : run.lines()) {
    const auto j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_object() && j.contains("promotion") && seen++ == nth) return j["promotion"];
  }
  return nullptr;
}

TEST(PromotionScenario, TheSampleCatalogueFromTheMenuToTheEndOfTheFullScreenPromo) {
  SampleServer server;
  // Stops here if the server did not start, since the script would otherwise wait out its long
  // timeouts.
  ASSERT_EQ(server.base().rfind("http://127.0.0.1:", 0), 0u) << server.base();
  sp::test::TempDir data;
  // One command per line, run in order. Escape is pressed twice: over the list it must close the
  // list without raising the exit dialog, and during the promo it must do nothing. The waits of 1
  // and 3.9 s put the first look at the skip button at about 4.9 s, and 0.3 s more brings the
  // second to about 5.2 s. The two promotion prints are read back below by their order.
  const std::string script = R"({"until": {"scene": "Main Menu"}, "timeout": 20}
{"wait": 1}
{"tap": "Canvas/PrivacyPolicy/Body/Buttons/Accept"}
{"until": {"active": "Canvas/Menu/MoreAppsSlot/MoreApps/Button"}, "timeout": 600}
{"wait": 2}
{"tap": "Canvas/Menu/MoreAppsSlot/MoreApps/Button"}
{"expect": {"active": "Canvas/MoreAppsPanel"}}
{"print": "promotion"}
{"tap": "Canvas/MoreAppsPanel/Body/List/Content/Item/Install"}
{"print": "urls"}
{"expect": {"url": "https://play.google.com/store/apps/details?id=com.skypark.harbourtugs"}}
{"tap": "Canvas/MoreAppsPanel/Body/Close"}
{"frames": 1}
{"tap": "Canvas/Menu/MoreAppsSlot/MoreApps/Button"}
{"key": "Escape"}
{"frames": 1}
{"expect": {"active": "Canvas/MoreAppsPanel", "is": false}}
{"expect": {"active": "Canvas/Exit", "is": false}}
{"until": {"active": "Canvas/SmallPromo"}, "timeout": 600}
{"tap": "Canvas/SmallPromo/Watch"}
{"expect": {"active": "CrossPromotionFullScreen/FullScreenPromo"}}
{"wait": 1}
{"key": "Escape"}
{"frames": 1}
{"expect": {"active": "CrossPromotionFullScreen/FullScreenPromo"}}
{"expect": {"active": "Canvas/Exit", "is": false}}
{"wait": 3.9}
{"expect": {"active": "CrossPromotionFullScreen/FullScreenPromo/Skip", "is": false}}
{"wait": 0.3}
{"expect": {"active": "CrossPromotionFullScreen/FullScreenPromo/Skip"}}
{"until": {"active": "CrossPromotionFullScreen/FullScreenPromo/Close"}, "timeout": 10}
{"print": "promotion"}
{"tap": "CrossPromotionFullScreen/FullScreenPromo/Close"}
{"expect": {"active": "CrossPromotionFullScreen/FullScreenPromo", "is": false}})";
  const sp::test::GameRun run = sp::test::runGame(script, data.path(), {"--promo-base", server.base()});
  // Shows at most the last 2000 characters; the size test keeps the subtraction from wrapping
  // around on shorter output.
  ASSERT_EQ(run.status, 0) << run.out.substr(run.out.size() > 2000 ? run.out.size() - 2000 : 0) << run.err;

  // The first print comes while the list is open, the second once the promo offers its close
  // button.
  const nlohmann::json listed = lastPromotion(run, 0);
  EXPECT_EQ(listed["MoreAppsHandler"]["rows"],
            (nlohmann::json{"Harbour Tugs", "Cliff Bikes", "Snow Plough Rush", "Tow Truck City", "Bus Depot 3D"}))
      << "every sample app but this game";
  const nlohmann::json ended = lastPromotion(run, 1)["VideoCrossPromotionHandler"]["fullScreen"];
  EXPECT_EQ(ended["app"], 0);
  EXPECT_EQ(ended["playing"], false);
  EXPECT_EQ(ended["endPicture"], true);
  EXPECT_EQ(ended["player"]["ended"], true);
  // Frames count from zero, so 174 is the last of the 175.
  EXPECT_EQ(ended["player"]["frame"], 174);  // 7 s at 25 pictures a second, played to the last
  EXPECT_EQ(ended["player"]["frameCount"], 175);
  EXPECT_EQ(ended["player"]["sound"], true);
  EXPECT_TRUE(fs::exists(data.path() / "VideoCrossPromo_0.mp4"));
  EXPECT_TRUE(fs::exists(data.path() / "ImageCrossPromo_0.png"));
  // Media files carry the app's index: app 0 has its video and end picture stored, while no
  // picture for app 1 may be there.
  EXPECT_FALSE(fs::exists(data.path() / "ImageCrossPromo_1.png"));
}

}  // namespace
