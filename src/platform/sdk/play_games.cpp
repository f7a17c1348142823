/*
 * Simulates the Play Games client inside the engine's frame loop. A report is recorded, checked
 * and applied to the store at once, while its answer waits in pending_ until a later advance
 * delivers it. The game must call initializeInstance, activate and authenticate in that order, and
 * the sign-in must have been answered, before reports and screens are accepted. An open screen is
 * plain state in screen_: the overlay mirrors it at the end of advance, or, without visuals, a
 * queued step closes it. Calls and results share record_, which takeNew hands out piece by piece.
 */
#include "platform/sdk/play_games.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/sdk/games_overlay.h"
#include "platform/sdk/utc_time.h"

namespace sp {
namespace {
constexpr size_t kScoresShown = 3;

std::string scoresText(const std::vector<PostedScore>& scores) {
  if (scores.empty()) return "No scores yet";
  std::string text;
  // The store lists the best score first, so 90, 70, 50, 20 becomes "90, 70, 50".
  for (size_t i = 0; i < scores.size() && i < kScoresShown; ++i)
    text += (i ? ", " : "") + std::to_string(scores[i].score);
  return text;
}

// A null p means nothing was reported yet and reads as zero progress.
std::string progressText(const AchievementDef& def, const AchievementProgress* p) {
  if (p && p->unlocked) return "Unlocked";
  if (def.totalSteps > 0) return std::to_string(p ? p->steps : 0) + " / " + std::to_string(def.totalSteps);
  // The cast cuts the fraction, so 99.9 shows as "99 %" and a locked achievement does not appear
  // complete.
  return std::to_string(static_cast<int>(p ? p->percent : 0.0)) + " %";
}
}  // namespace

PlayGames::PlayGames(GamesSimConfig config, GamesCatalogue catalogue, DataDir* dir, bool visual)
    : config_(config), catalogue_(std::move(catalogue)), store_(dir), visual_(visual) {
  if (visual_) overlay_ = std::make_unique<GamesOverlay>(*this);
}

PlayGames::~PlayGames() = default;

// An engine without the service gets a headless one with an empty catalogue and no directory.
// Calls then still work and are recorded, but every leaderboard and achievement id is unknown to
// it.
PlayGames& PlayGames::of(Engine& engine) {
  if (auto* s = engine.system<PlayGames>()) return *s;
  auto service = std::make_unique<PlayGames>(GamesSimConfig{}, GamesCatalogue{}, nullptr, false);
  // Taken before the move below, which leaves the local pointer empty.
  PlayGames& ref = *service;
  engine.addSystem(std::move(service));
  return ref;
}

// ---- record and delivery ----

void PlayGames::call(std::string text) {
  if (debugLog_) Log::info("PlayGames: " + text);
  // The false marks a call by the game; results and screen changes are recorded with true.
  record_.push_back({Engine::current().time().frameCount, false, std::move(text), {}});
}

void PlayGames::later(std::function<void()> fn) {
  const Time& t = Engine::current().time();
  // Both limits must be reached. Asked in frame 10 at 5.0 seconds with answerSeconds 0.5, fn runs
  // in the first advance from frame 11 on whose time is at least 5.5. Unscaled time keeps answers
  // coming while the game's time is stopped.
  pending_.push_back({t.frameCount + 1, t.unscaledTime + config_.answerSeconds, std::move(fn)});
}

void PlayGames::deliver(const std::string& what, const Answer& fn, bool ok) {
  const std::string text = what + (ok ? " succeeded" : " failed");
  if (debugLog_) Log::info("PlayGames: " + text);
  // Recorded before fn runs, so calls the listener makes in turn appear after the result that
  // caused them.
  record_.push_back({Engine::current().time().frameCount, true, text, {}});
  if (fn) fn(ok);
}

void PlayGames::answer(const std::string& what, Answer fn, bool ok) {
  later([this, what, fn = std::move(fn), ok] { deliver(what, fn, ok); });
}

std::vector<GamesRecordEntry> PlayGames::takeNew() {
  // Copies the entries added since the last call and keeps the record itself whole; a second call
  // with nothing new returns an empty list.
  std::vector<GamesRecordEntry> out(record_.begin() + static_cast<long>(std::min(recordCursor_, record_.size())),
                                    record_.end());
  recordCursor_ = record_.size();
  return out;
}

// An open window is the service's own screen: the back key closes it and never reaches the game.
void PlayGames::beginFrame(Engine& engine) {
  // The key is taken last, only once a window is known to be open; otherwise Escape stays
  // available to the game.
  if (overlay_ && screen_ && engine.input().takeKeyDown("Escape")) closeScreen();
}

void PlayGames::advance(Engine& engine) {
  const Time& t = engine.time();
  std::vector<Pending> due;
  // Entries for which the test is true stay pending. The due ones are moved out before they run,
  // because an answer may call later and grow pending_ during the loop. The stable partition keeps
  // them in the order they were asked for.
  auto split = std::stable_partition(pending_.begin(), pending_.end(), [&](const Pending& p) {
    return !(p.frame <= t.frameCount && p.time <= t.unscaledTime);
  });
  std::move(split, pending_.end(), std::back_inserter(due));
  pending_.erase(split, pending_.end());
  for (Pending& p : due) p.fn();
  // Comes after the answers, so a screen they open or close changes on display in the same frame.
  if (overlay_) overlay_->sync(engine);
}

void PlayGames::objectDestroyed(Object& object) {
  if (overlay_) overlay_->forget(object);
}

// ---- the client ----

void PlayGames::setDebugLogEnabled(bool enabled) {
  // Set before the call is recorded, so switching the log on is itself logged and switching it off
  // is not.
  debugLog_ = enabled;
  call(std::string("DebugLogEnabled ") + (enabled ? "true" : "false"));
}

void PlayGames::initializeInstance(const PlayGamesClientConfiguration&) {
  call("InitializeInstance");
  initialized_ = true;
}

void PlayGames::activate() {
  call("Activate");
  // Activating before initialization also turns off a client that was active; the order must be
  // repeated from initializeInstance.
  active_ = initialized_;
  if (!initialized_) Log::warning("PlayGames: Activate before InitializeInstance; the client stays inactive");
}

void PlayGames::authenticate(Answer fn) {
  call("Authenticate");
  if (!active_) return answer("Authenticate (Play Games is not the active service)", std::move(fn), false);
  switch (config_.signIn) {
    case SignInAnswer::Succeed:
      // A sign-out while the answer is on its way cancels the sign-in.
      later([this, fn = std::move(fn), epoch = signInEpoch_] {
        // If the epoch was 4 at the call and a sign-out made it 5, the values differ and fn gets
        // false.
        authenticated_ = epoch == signInEpoch_;
        deliver("Authenticate", fn, authenticated_);
      });
      return;
    case SignInAnswer::Fail: return answer("Authenticate", std::move(fn), false);
    // fn is dropped without being called and no result is recorded.
    case SignInAnswer::Never: return;
  }
}

void PlayGames::signOut() {
  call("SignOut");
  authenticated_ = false;
  ++signInEpoch_;
}

// An empty string means the request may go on.
std::string PlayGames::refusal() const {
  if (!active_) return "Play Games is not the active service";
  if (!authenticated_) return "not signed in";
  return {};
}

void PlayGames::reportScore(int64_t score, const std::string& leaderboardId, Answer fn) {
  const std::string what = "ReportScore " + std::to_string(score) + " " + leaderboardId;
  call(what);
  std::string why = refusal();
  // Each test runs only while no reason was found, so the answer names the first obstacle.
  if (why.empty() && !catalogue_.leaderboard(leaderboardId)) why = "unknown leaderboard";
  if (why.empty() && !config_.scoresAccepted) why = "rejected";
  if (!why.empty()) return answer(what + " (" + why + ")", std::move(fn), false);
  store_.addScore(leaderboardId, score, utcTimestamp());
  // The score is already kept in memory; when the disk refuses the file, the answer is a failure.
  answer(what, std::move(fn), store_.save());
}

void PlayGames::reportProgress(const std::string& achievementId, double progress, Answer fn) {
  const std::string what = "ReportProgress " + achievementId + " " + std::to_string(progress);
  call(what);
  const AchievementDef* def = catalogue_.achievement(achievementId);
  std::string why = refusal();
  if (why.empty() && !def) why = "unknown achievement";
  // Must come before the clamp, which passes NaN through unchanged and would hand it on to lround
  // or the comparisons.
  if (why.empty() && !std::isfinite(progress)) why = "progress is not a number";
  if (why.empty() && !config_.achievementsAccepted) why = "rejected";
  if (!why.empty()) return answer(what + " (" + why + ")", std::move(fn), false);
  AchievementProgress& p = store_.achievement(achievementId);
  const double percent = std::clamp(progress, 0.0, 100.0);
  if (def->totalSteps > 0) {
    // Percent becomes whole steps, rounded to the nearest: 33 percent of 40 steps is 13.2, so 13.
    // The maximum below means a lower report never takes progress back.
    const int steps = static_cast<int>(std::lround(percent / 100.0 * def->totalSteps));
    p.steps = std::max(p.steps, steps);
    p.unlocked = p.unlocked || p.steps >= def->totalSteps;
  } else {
    p.percent = std::max(p.percent, percent);
    p.unlocked = p.unlocked || p.percent >= 100.0;
  }
  answer(what, std::move(fn), store_.save());
}

void PlayGames::incrementAchievement(const std::string& achievementId, int steps, Answer fn) {
  const std::string what = "IncrementAchievement " + achievementId + " " + std::to_string(steps);
  call(what);
  const AchievementDef* def = catalogue_.achievement(achievementId);
  std::string why = refusal();
  if (why.empty() && !def) why = "unknown achievement";
  // def can be read here because a null one has already set why.
  if (why.empty() && def->totalSteps <= 0) why = "not an incremental achievement";
  if (why.empty() && steps <= 0) why = "steps must be positive";
  if (why.empty() && !config_.achievementsAccepted) why = "rejected";
  if (!why.empty()) return answer(what + " (" + why + ")", std::move(fn), false);
  AchievementProgress& p = store_.achievement(achievementId);
  // The sum is made in 64 bits so that a huge steps cannot overflow, then capped at the total: 8
  // of 10 plus 5 gives 10 and unlocks.
  p.steps = static_cast<int>(std::min<int64_t>(def->totalSteps, static_cast<int64_t>(p.steps) + steps));
  p.unlocked = p.unlocked || p.steps >= def->totalSteps;
  answer(what, std::move(fn), store_.save());
}

// ---- the screens ----

void PlayGames::showLeaderboardUI() {
  call("ShowLeaderboardUI");
  // The game gets no callback for a refused screen; the record entry is the only trace.
  if (const std::string why = refusal(); !why.empty()) {
    record_.push_back({Engine::current().time().frameCount, true, "ShowLeaderboardUI refused (" + why + ")", {}});
    return;
  }
  open(leaderboardsScreen());
}

void PlayGames::showAchievementsUI() {
  call("ShowAchievementsUI");
  if (const std::string why = refusal(); !why.empty()) {
    record_.push_back({Engine::current().time().frameCount, true, "ShowAchievementsUI refused (" + why + ")", {}});
    return;
  }
  open(achievementsScreen());
}

GamesScreen PlayGames::leaderboardsScreen() const {
  // The id 0 is provisional; open assigns the real one.
  GamesScreen s{0, "leaderboards", "Leaderboards", {}};
  for (const LeaderboardDef& l : catalogue_.leaderboards) s.rows.emplace_back(l.title, scoresText(store_.scores(l.id)));
  return s;
}

GamesScreen PlayGames::achievementsScreen() const {
  GamesScreen s{0, "achievements", "Achievements", {}};
  // Uses findAchievement because achievement would add an empty entry to the store merely by
  // looking.
  for (const AchievementDef& a : catalogue_.achievements) s.rows.emplace_back(a.title, progressText(a, store_.findAchievement(a.id)));
  return s;
}

void PlayGames::open(GamesScreen screen) {
  // A fresh id for each opening lets the overlay tell a reopened screen from the one before, even
  // when both are of the same kind.
  screen.id = ++screenId_;
  record_.push_back({Engine::current().time().frameCount, true, "screen " + screen.kind + " shown", screen.rows});
  const long id = screen.id;
  screen_ = std::move(screen);
  // Headless, the simulated player looks and closes it at once.
  if (!visual_) later([this, id] {
    // If another screen was opened in the meantime, the ids differ and this step leaves it open
    // for its own close.
    if (screen_ && screen_->id == id) closeScreen();
  });
}

void PlayGames::closeScreen() {
  // The button, the back key and the queued close can all arrive here, so closing twice does
  // nothing and adds no second entry.
  if (!screen_) return;
  record_.push_back({Engine::current().time().frameCount, true, "screen " + screen_->kind + " closed", {}});
  screen_.reset();
}

}  // namespace sp
