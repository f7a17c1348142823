#pragma once
// The Google Play Games client stand-in, an engine system. A game configures it, turns its
// debug logging on, initialises it, makes it the active games service and asks it to sign the
// player in; then it reports scores and achievement progress and opens the leaderboards and
// achievements screens. Every answer arrives on the main thread during a later frame, never
// inside the call. What it answers is set by GamesSimConfig ("games.json"); what it keeps (best
// scores, achievement progress) lives in the data directory (games_store.h). In a window its
// screens are windows over the current scene (games_overlay.h); headless a shown screen is
// recorded with its rows and closes on the next frame. Every call and answer is recorded for
// the automation driver.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/system.h"
#include "platform/sdk/games_sim_config.h"
#include "platform/sdk/games_store.h"

namespace sp {

class GamesOverlay;

// The client configuration; the game builds it with no option set.
struct PlayGamesClientConfiguration {
  class Builder {
   public:
    PlayGamesClientConfiguration Build() const { return {}; }
  };
};

using GamesRows = std::vector<std::pair<std::string, std::string>>;

// A shown screen: its kind ("leaderboards", "achievements"), title and rows of name and value.
struct GamesScreen {
  long id = 0;
  std::string kind;
  std::string title;
  GamesRows rows;
};

struct GamesRecordEntry {
  int64_t frame = 0;
  bool event = false;  // false: the game called the client; true: the client answered
  std::string text;
  GamesRows rows;  // what a shown screen listed
};

class PlayGames : public System {
 public:
  using Answer = std::function<void(bool)>;

  PlayGames(GamesSimConfig config, GamesCatalogue catalogue, DataDir* dir, bool visual);
  ~PlayGames() override;

  // The engine's client; a headless one with no catalogue and no files is installed when the
  // engine has none yet.
  static PlayGames& of(Engine& engine);

  GamesSimConfig& config() { return config_; }
  const GamesCatalogue& catalogue() const { return catalogue_; }
  const GamesStore& store() const { return store_; }
  bool visual() const { return visual_; }

  // ---- the client ----
  void setDebugLogEnabled(bool enabled);
  void initializeInstance(const PlayGamesClientConfiguration& configuration);
  // Makes Play Games the active games service.
  void activate();
  bool isActive() const { return active_; }
  void authenticate(Answer answer);
  bool isAuthenticated() const { return authenticated_; }
  void signOut();
  void reportScore(int64_t score, const std::string& leaderboardId, Answer answer);
  // Percent for a standard achievement; an incremental one takes it as a share of its steps.
  void reportProgress(const std::string& achievementId, double progress, Answer answer);
  void incrementAchievement(const std::string& achievementId, int steps, Answer answer);
  void showLeaderboardUI();
  void showAchievementsUI();

  // ---- the screens ----
  const std::optional<GamesScreen>& screen() const { return screen_; }
  void closeScreen();
  GamesScreen leaderboardsScreen() const;
  GamesScreen achievementsScreen() const;

  // ---- record ----
  const std::vector<GamesRecordEntry>& record() const { return record_; }
  std::vector<GamesRecordEntry> takeNew();

  void beginFrame(Engine& engine) override;
  void advance(Engine& engine) override;
  void objectDestroyed(Object& object) override;

 private:
  struct Pending {
    int64_t frame;
    double time;
    std::function<void()> fn;
  };
  void call(std::string text);
  // The answer now (deliver) or during a later frame (answer).
  void deliver(const std::string& what, const Answer& fn, bool ok);
  void answer(const std::string& what, Answer fn, bool ok);
  void later(std::function<void()> fn);
  // Why a report cannot be taken now, or empty.
  std::string refusal() const;
  void open(GamesScreen screen);

  GamesSimConfig config_;
  GamesCatalogue catalogue_;
  GamesStore store_;
  bool visual_;
  bool debugLog_ = false;
  bool initialized_ = false;
  bool active_ = false;
  bool authenticated_ = false;
  long signInEpoch_ = 0;  // counts sign-outs
  std::vector<GamesRecordEntry> record_;
  size_t recordCursor_ = 0;
  std::vector<Pending> pending_;
  std::optional<GamesScreen> screen_;
  long screenId_ = 0;
  std::unique_ptr<GamesOverlay> overlay_;
};

}  // namespace sp
