/*
 * Passes sign-in, score, achievement and screen requests to the platform's Play Games client,
 * which client() looks up for each call. start() configures and activates the client before the
 * first LogIn(). While the player is signed out, the two screen methods start a sign-in instead,
 * whereas scores and achievement progress are dropped, not queued.
 */
#include "game/services/LeaderBoard.h"

#include "game/common/pref_keys.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/operations.h"
#include "platform/sdk/play_games.h"

using sp::Log;

namespace {
sp::PlayGames& client() { return sp::PlayGames::of(sp::engine()); }
}  // namespace

void LeaderBoard::start() {
  const sp::PlayGamesClientConfiguration config = sp::PlayGamesClientConfiguration::Builder().Build();
  client().setDebugLogEnabled(true);
  client().initializeInstance(config);
  client().activate();
  LogIn();
}

void LeaderBoard::LogIn() {
  client().activate();
  // The callback captures a weak pointer instead of this: alive_ dies with the component, so an
  // answer that comes later finds it expired and returns.
  client().authenticate([alive = std::weak_ptr<int>(alive_)](bool success) {
    if (alive.expired()) return;
    if (success) {
      Log::info("Login Sucess ");
      client().activate();
    } else {
      Log::info("Login failed ");
    }
    sp::engine().flushPrefs();
  });
}

bool LeaderBoard::IsLogin() { return client().isAuthenticated(); }

// A signed-out call only starts the sign-in. The screen does not open by itself once that
// succeeds, so the player has to ask again.
void LeaderBoard::OnShowLeaderBoardUI() {
  if (!IsLogin()) {
    LogIn();
    return;
  }
  client().activate();
  client().showLeaderboardUI();
}

void LeaderBoard::OnShowAchievementsUI() {
  if (!IsLogin()) {
    LogIn();
    return;
  }
  client().activate();
  client().showAchievementsUI();
}

void LeaderBoard::OnAddScoreToLeaderBorad(std::string LID, int score) {
  if (!IsLogin()) return;
  client().activate();
  // The score is captured by value because the answer may come after this call has returned.
  client().reportScore(static_cast<int64_t>(score), LID, [alive = std::weak_ptr<int>(alive_), score](bool success) {
    if (alive.expired()) return;
    Log::info((success ? "Update Score Success " : "Update Score Fail ") + std::to_string(score));
  });
}

void LeaderBoard::AchivementProgress(std::string achiveMentID, float progress) {
  if (!IsLogin()) return;
  client().activate();
  client().reportProgress(achiveMentID, static_cast<double>(progress), {});
}

void LeaderBoard::AchivementIncrement(std::string achiveMentID, int incrementVal) {
  if (!IsLogin()) return;
  client().activate();
  client().incrementAchievement(achiveMentID, incrementVal, {});
}

void LeaderBoard::OnLogOut() {
  client().signOut();
  sp::PrefStore& prefs = sp::engine().prefs();
  prefs.setInt(keys::wasUserLogin, 0);
  // Flushed here so that the signed-out mark does not wait for a later flush.
  prefs.flush();
}

SP_OPERATIONS(LeaderBoard, LogIn, OnShowLeaderBoardUI, OnShowAchievementsUI, OnAddScoreToLeaderBorad,
              AchivementProgress, AchivementIncrement, OnLogOut);
