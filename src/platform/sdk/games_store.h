#pragma once
// What the simulated Play Games service keeps for this install, under the data directory in
// "playgames.json": the best scores posted to each leaderboard and each achievement's progress.
// The catalogue is what a maker registers in the service's console: the leaderboards and
// achievements that exist, their titles, and the steps of the incremental achievements.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace sp {

class DataDir;

struct LeaderboardDef {
  std::string id;
  std::string title;
};

struct AchievementDef {
  std::string id;
  std::string title;
  int totalSteps = 0;  // 0: a standard achievement (progress in percent); more: incremental
};

struct GamesCatalogue {
  std::vector<LeaderboardDef> leaderboards;
  std::vector<AchievementDef> achievements;
  const LeaderboardDef* leaderboard(std::string_view id) const;
  const AchievementDef* achievement(std::string_view id) const;
};

struct PostedScore {
  int64_t score = 0;
  std::string time;  // UTC, ISO 8601
};

struct AchievementProgress {
  double percent = 0.0;  // standard achievements
  int steps = 0;         // incremental ones
  bool unlocked = false;
};

class GamesStore {
 public:
  static constexpr const char* kFileName = "playgames.json";
  static constexpr size_t kKeptScores = 10;

  // Reads what an earlier run kept; dir may be nullptr (memory only).
  explicit GamesStore(DataDir* dir);

  // Keeps the score when it is among the best kKeptScores of its leaderboard.
  void addScore(const std::string& leaderboardId, int64_t score, std::string time);
  const std::vector<PostedScore>& scores(const std::string& leaderboardId) const;
  AchievementProgress& achievement(const std::string& id) { return achievements_[id]; }
  const AchievementProgress* findAchievement(const std::string& id) const;

  // Writes the file (atomically); false, with the reason logged, when the disk refuses.
  bool save();

 private:
  void load(const std::string& text);

  DataDir* dir_;
  std::map<std::string, std::vector<PostedScore>> scores_;
  std::map<std::string, AchievementProgress> achievements_;
};

}  // namespace sp
