// The simulated Play Games client: answers on later frames as configured, what it keeps for
// the install (best scores, achievement progress) across launches, its refusals, and its
// screens, recorded headless and as windows over the scene in a window.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/files/data_dir.h"
#include "platform/sdk/games_overlay.h"
#include "platform/sdk/play_games.h"
#include "platform/ui/widgets.h"
#include "support/engine_fixture.h"
#include "support/run_game.h"

namespace sp::test {
namespace {

// The third value of an achievement is its number of steps: 0 makes "first" a plain one measured
// in percent, 5 makes "runs" one that is counted up.
GamesCatalogue catalogue() {
  return {{{"lb1", "Level 1"}, {"lb2", "Level 2"}}, {{"first", "First park", 0}, {"runs", "Regular", 5}}};
}

// A screen of the game that watches for the back key.
struct BackWatcher : Component {
  SP_COMPONENT(BackWatcher)
 public:
  bool sawBack = false;

 protected:
  // Or-ed into the flag so that a press seen in one frame is not lost in the next, when
  // backPressed is false again.
  void update() override { sawBack |= Engine::current().input().backPressed(); }
};

class PlayGamesTest : public EngineTest {
 protected:
  PlayGamesTest() : dir_(tmp_.path()) { scene(); }
  // A client on the temporary data directory, initialised, active and (unless asked) signed in.
  PlayGames& client(bool signIn = true, bool visual = false, GamesSimConfig config = {}) {
    auto c = std::make_unique<PlayGames>(config, catalogue(), &dir_, visual);
    // The engine takes ownership below, so this plain pointer is valid only as long as that
    // engine. After engine_ is replaced, client() has to be called again.
    client_ = c.get();
    engine().addSystem(std::move(c));
    client_->initializeInstance(PlayGamesClientConfiguration::Builder().Build());
    client_->activate();
    if (signIn) {
      // No callback is given, and the answer comes with the next frame. A client is therefore
      // signed in on return only if its configuration lets the sign-in succeed without a longer
      // wait.
      client_->authenticate({});
      frames(1);
    }
    return *client_;
  }
  // Runs the call and the frame after it; the answer it got.
  template <class Fn> std::optional<bool> answerOf(Fn call) {
    std::optional<bool> got;
    call([&](bool ok) { got = ok; });
    EXPECT_FALSE(got.has_value()) << "never inside the call";
    frames(1);
    return got;
  }

  // Declared before dir_, which is built from its path, since members are initialised in this
  // order. Both belong to the test and not to the engine, so a second engine in the same test
  // finds the files of the first.
  TempDir tmp_;
  DataDir dir_;
  PlayGames* client_ = nullptr;
};

TEST_F(PlayGamesTest, SignInSucceedsFailsOrNeverAnswersAsConfigured) {
  for (SignInAnswer a : {SignInAnswer::Succeed, SignInAnswer::Fail, SignInAnswer::Never}) {
    GamesSimConfig config;
    config.signIn = a;
    config.answerSeconds = 0.5f;
    // A new engine for each setting, so that the client and sign-in of the previous round are
    // gone.
    engine_ = std::make_unique<Engine>();
    PlayGames& c = client(false, false, config);
    std::optional<bool> got;
    c.authenticate([&](bool ok) { got = ok; });
    // The answer is due at 0.5 s: 0.4 s is before it, and the further 0.2 s go past it.
    seconds(0.4);
    EXPECT_FALSE(got.has_value()) << signInAnswerName(a);
    seconds(0.2);
    if (a == SignInAnswer::Never)
      EXPECT_FALSE(got.has_value());
    else
      EXPECT_EQ(got, a == SignInAnswer::Succeed);
    EXPECT_EQ(c.isAuthenticated(), a == SignInAnswer::Succeed);
  }
}

TEST_F(PlayGamesTest, ASignOutBeforeTheAnswerArrivesCancelsTheSignIn) {
  PlayGames& c = client(false);
  std::optional<bool> got;
  c.authenticate([&](bool ok) { got = ok; });
  // The waiting callback is not dropped: it is still called on the next frame, with false.
  c.signOut();
  frames(1);
  EXPECT_EQ(got, false);
  EXPECT_FALSE(c.isAuthenticated());
}

TEST_F(PlayGamesTest, KeepsTheBestScoresAndTheProgressForTheNextLaunch) {
  {
    PlayGames& c = client();
    // Twelve scores, of which the ten highest are kept: 1 and 2 fall out, and the equal 300s both
    // stay. 5'000'000'000 does not fit in 32 bits, so it shows that a score keeps its full width
    // through the file.
    for (int64_t s : std::initializer_list<int64_t>{300, 120, 5'000'000'000, 300, 250, 1, 2, 3, 4, 5, 6, 7})
      EXPECT_EQ(answerOf([&](auto a) { c.reportScore(s, "lb1", a); }), true);
    EXPECT_EQ(answerOf([&](auto a) { c.reportProgress("first", 40.0, a); }), true);
    // A report below what is already reached is answered with true but changes nothing. The same
    // goes for "runs" below, so the next launch shows 40 % and 2 of 5.
    EXPECT_EQ(answerOf([&](auto a) { c.reportProgress("first", 20.0, a); }), true) << "progress never goes back";
    EXPECT_EQ(answerOf([&](auto a) { c.incrementAchievement("runs", 2, a); }), true);
    EXPECT_EQ(answerOf([&](auto a) { c.reportProgress("runs", 20.0, a); }), true) << "1 step of 5: below the 2 made";
  }
  // Destroys the first client with its engine. The next one has just the files in dir_ to go by,
  // so the scores and progress checked below were read back from disk.
  engine_ = std::make_unique<Engine>();
  scene();
  PlayGames& next = client();
  std::vector<int64_t> kept;
  for (const PostedScore& s : next.store().scores("lb1")) kept.push_back(s.score);
  EXPECT_EQ(kept, (std::vector<int64_t>{5'000'000'000, 300, 300, 250, 120, 7, 6, 5, 4, 3}));
  // A row lists the best three of the ten scores kept, and a board without scores still gets its
  // row.
  EXPECT_EQ(next.leaderboardsScreen().rows,
            (GamesRows{{"Level 1", "5000000000, 300, 300"}, {"Level 2", "No scores yet"}}));
  EXPECT_EQ(next.achievementsScreen().rows, (GamesRows{{"First park", "40 %"}, {"Regular", "2 / 5"}}));

  // Both calls overshoot and are still accepted: 250 % counts as complete, and 2 + 9 = 11 steps
  // stop at 5.
  EXPECT_EQ(answerOf([&](auto a) { next.reportProgress("first", 250.0, a); }), true);
  EXPECT_EQ(answerOf([&](auto a) { next.incrementAchievement("runs", 9, a); }), true);
  EXPECT_EQ(next.achievementsScreen().rows, (GamesRows{{"First park", "Unlocked"}, {"Regular", "Unlocked"}}));
  EXPECT_EQ(next.store().findAchievement("runs")->steps, 5) << "never past its steps";
}

TEST_F(PlayGamesTest, RefusesWhatTheServiceWouldRefuse) {
  PlayGames& c = client();
  // NaN makes every ordered comparison false, so a test such as "below 0" does not catch it; it
  // needs a refusal of its own.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(answerOf([&](auto a) { c.reportScore(10, "nope", a); }), false);
  EXPECT_EQ(answerOf([&](auto a) { c.reportProgress("nope", 10.0, a); }), false);
  EXPECT_EQ(answerOf([&](auto a) { c.reportProgress("first", nan, a); }), false);
  EXPECT_EQ(answerOf([&](auto a) { c.incrementAchievement("first", 1, a); }), false) << "not incremental";
  EXPECT_EQ(answerOf([&](auto a) { c.incrementAchievement("runs", 0, a); }), false);
  // The configuration is changed on the running client and applies to the calls that follow. The
  // board and the step count below are valid, so these switches alone cause the refusals.
  c.config().scoresAccepted = false;
  c.config().achievementsAccepted = false;
  EXPECT_EQ(answerOf([&](auto a) { c.reportScore(10, "lb1", a); }), false);
  EXPECT_EQ(answerOf([&](auto a) { c.incrementAchievement("runs", 1, a); }), false);
  // Scores are accepted again, which leaves the missing sign-in as the one reason for the next
  // refusal.
  c.config().scoresAccepted = true;
  c.signOut();
  EXPECT_EQ(answerOf([&](auto a) { c.reportScore(10, "lb1", a); }), false) << "signed out";
  c.showLeaderboardUI();
  EXPECT_FALSE(c.screen().has_value());
  EXPECT_TRUE(c.store().scores("lb1").empty());
  // Null means that nothing is stored for this achievement: the refused calls did not even leave
  // an empty entry.
  EXPECT_EQ(c.store().findAchievement("first"), nullptr);
}

TEST_F(PlayGamesTest, ADamagedStoreIsSetAsideNotOverwritten) {
  // JSON that breaks off inside an array and cannot be parsed. It has to be on disk before the
  // client is made, since the client reads its store from there.
  ASSERT_TRUE(dir_.write(GamesStore::kFileName, "{\"leaderboards\": [1,"));
  PlayGames& c = client();
  EXPECT_TRUE(c.store().scores("lb1").empty());
  // The damaged text is kept unchanged under a second name, while the client goes on with an empty
  // store.
  EXPECT_EQ(dir_.read(std::string(GamesStore::kFileName) + ".damaged"), "{\"leaderboards\": [1,");
}

TEST_F(PlayGamesTest, HeadlessAScreenIsRecordedWithItsRowsAndClosesOnTheNextFrame) {
  PlayGames& c = client();
  // Drops the entries of the sign-in, so that the three counted below all come from the screen.
  c.takeNew();
  c.showAchievementsUI();
  ASSERT_TRUE(c.screen().has_value());
  frames(1);
  EXPECT_FALSE(c.screen().has_value());
  const auto record = c.takeNew();
  ASSERT_EQ(record.size(), 3u);
  EXPECT_EQ(record[1].text, "screen achievements shown");
  EXPECT_EQ(record[1].rows, c.achievementsScreen().rows);
  EXPECT_EQ(record[2].text, "screen achievements closed");
}

TEST_F(PlayGamesTest, InAWindowAScreenIsAListWithACloseButtonAndTakesTheBackKey) {
  PlayGames& c = client(true, true);
  EXPECT_EQ(answerOf([&](auto a) { c.reportScore(300, "lb2", a); }), true);
  c.showLeaderboardUI();
  frames(1);
  Object* window = engine().persistentScene().find("GamesScreen/Veil/Window");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->find("Title")->getComponent<Text>()->text, "Leaderboards");
  // Rows are numbered from 0 in catalogue order, so "lb2", the second board, is Row1.
  EXPECT_EQ(window->find("List/Row1/Name")->getComponent<Text>()->text, "Level 2");
  EXPECT_EQ(window->find("List/Row1/Value")->getComponent<Text>()->text, "300");
  window->find("Close")->getComponent<Button>()->click();
  frames(2);
  EXPECT_EQ(engine().persistentScene().find("GamesScreen"), nullptr);

  c.showAchievementsUI();
  frames(2);
  ASSERT_NE(engine().persistentScene().find("GamesScreen"), nullptr);
  // Added once the window is open and given a frame before the key goes down, so the watcher is
  // already updating when the press comes.
  BackWatcher& game = engine().activeScene()->createObject("Game").addComponent<BackWatcher>();
  frames(1);
  engine().input().pressKey("Escape");
  frames(1);
  // Without the release the key would still be down, and the second pressKey would not be a new
  // press.
  engine().input().releaseKey("Escape");
  EXPECT_FALSE(c.screen().has_value());
  EXPECT_FALSE(game.sawBack) << "the scene behind never sees the back key the window took";
  engine().input().pressKey("Escape");
  frames(1);
  EXPECT_TRUE(game.sawBack) << "with no window open it reaches the game";
}

TEST(GamesSimConfig, ParsesItsKeysAndRefusesFaultsWhole) {
  GamesSimConfig c;
  std::string error;
  ASSERT_TRUE(parseGamesSimConfig(R"({"signIn": "never", "answerSeconds": 2, "scores": "reject"})", c, error)) << error;
  EXPECT_EQ(c.signIn, SignInAnswer::Never);
  EXPECT_EQ(c.answerSeconds, 2.0f);
  EXPECT_FALSE(c.scoresAccepted);
  EXPECT_TRUE(c.achievementsAccepted);
  // No object, an unknown word, a negative time, a wrong type, a key in the wrong letter case, and
  // an unknown key after a valid one. In the last, "reject" is fine by itself but must not be
  // taken, because x makes the file faulty.
  for (const char* bad : {"[]", "{\"signIn\": \"maybe\"}", "{\"answerSeconds\": -1}", "{\"scores\": true}",
                          "{\"signin\": \"fail\"}", "{\"achievements\": \"reject\", \"x\": 1}"}) {
    GamesSimConfig before = c;
    EXPECT_FALSE(parseGamesSimConfig(bad, c, error)) << bad;
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(c.achievementsAccepted, before.achievementsAccepted) << "nothing of a faulty file is taken: " << bad;
  }
}

}  // namespace
}  // namespace sp::test
