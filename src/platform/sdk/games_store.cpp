/*
 * Holds scores and achievement progress in memory, filled once from the file by the constructor
 * and written back whole by save. Changing an entry does not write anything, so a caller changes
 * first and then calls save. Score lists run from best to worst, an order addScore relies on and
 * the file preserves.
 */
#include "platform/sdk/games_store.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "platform/core/log.h"
#include "platform/files/data_dir.h"

namespace sp {

using json = nlohmann::json;

const LeaderboardDef* GamesCatalogue::leaderboard(std::string_view id) const {
  // The result points into the vector, so it holds only until the catalogue's list is changed.
  for (const LeaderboardDef& l : leaderboards)
    if (l.id == id) return &l;
  return nullptr;
}

const AchievementDef* GamesCatalogue::achievement(std::string_view id) const {
  for (const AchievementDef& a : achievements)
    if (a.id == id) return &a;
  return nullptr;
}

GamesStore::GamesStore(DataDir* dir) : dir_(dir) {
  // Without a directory load is never reached, which is why load can use dir_ without a check.
  if (!dir_ || !dir_->exists(kFileName)) return;
  const auto text = dir_->read(kFileName);
  if (!text) {
    Log::error(std::string("PlayGames: cannot read ") + kFileName);
    return;
  }
  load(*text);
}

// A damaged file is set aside rather than overwritten by the next report, so nothing is lost.
void GamesStore::load(const std::string& text) {
  try {
    const json doc = json::parse(text);
    for (const auto& [id, list] : doc.at("leaderboards").items())
      for (const json& s : list) scores_[id].push_back({s.at("score").get<int64_t>(), s.at("time").get<std::string>()});
    for (const auto& [id, a] : doc.at("achievements").items())
      achievements_[id] = {a.at("percent").get<double>(), a.at("steps").get<int>(), a.at("unlocked").get<bool>()};
  } catch (const json::exception& e) {
    // A missing key or a wrong type can throw halfway through, so the entries read before it are
    // dropped too.
    scores_.clear();
    achievements_.clear();
    const std::string aside = std::string(kFileName) + ".damaged";
    dir_->write(aside, text);
    Log::error(std::string("PlayGames: ") + kFileName + " is damaged (" + e.what() + "); kept as " + aside +
               ", starting empty");
  }
}

void GamesStore::addScore(const std::string& leaderboardId, int64_t score, std::string time) {
  std::vector<PostedScore>& list = scores_[leaderboardId];
  // Finds the first strictly lower score, so equal scores stay in the order they were posted. Into
  // 90, 70, 50 a new 70 goes between 70 and 50.
  auto at = std::find_if(list.begin(), list.end(), [&](const PostedScore& s) { return s.score < score; });
  list.insert(at, {score, std::move(time)});
  // On a full list a score below all others lands in eleventh place and is cut off again here.
  if (list.size() > kKeptScores) list.resize(kKeptScores);
}

const std::vector<PostedScore>& GamesStore::scores(const std::string& leaderboardId) const {
  // A shared empty list lets an unknown id return a reference without adding an entry to the map.
  static const std::vector<PostedScore> kNone;
  auto it = scores_.find(leaderboardId);
  return it == scores_.end() ? kNone : it->second;
}

const AchievementProgress* GamesStore::findAchievement(const std::string& id) const {
  auto it = achievements_.find(id);
  return it == achievements_.end() ? nullptr : &it->second;
}

bool GamesStore::save() {
  // Memory only counts as saved, so reports still succeed without a directory.
  if (!dir_) return true;
  // Both objects are written even when empty, because load treats a missing one as damage.
  json doc = {{"leaderboards", json::object()}, {"achievements", json::object()}};
  for (const auto& [id, list] : scores_) {
    json l = json::array();
    for (const PostedScore& s : list) l.push_back({{"score", s.score}, {"time", s.time}});
    doc["leaderboards"][id] = l;
  }
  for (const auto& [id, a] : achievements_)
    doc["achievements"][id] = {{"percent", a.percent}, {"steps", a.steps}, {"unlocked", a.unlocked}};
  // Text that is not valid UTF-8 would make dump throw; the replace handler substitutes the bad
  // bytes instead.
  if (dir_->write(kFileName, doc.dump(2, ' ', false, json::error_handler_t::replace))) return true;
  Log::error("PlayGames: " + dir_->error());
  return false;
}

}  // namespace sp
