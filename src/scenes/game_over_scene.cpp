// "Game Over": the results of the run the HUD ended. One of two panels shows, the level-complete
// card with its stars and Next, or the crash card; both offer restart and home. The rate-us
// dialog sits on top; rating now or later is this scene's rating question. The mission report
// sends the result to analytics and a completed level's score and achievements to the games
// service.
#include "game/flow/BubbleFast.h"
#include "game/gameplay/GameOver.h"
#include "game/gameplay/MissionReport.h"
#include "game/gameplay/RunSummary.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene.h"
#include "platform/ui/focus_marks.h"
#include "scenes/click_sound.h"
#include "scenes/games_ids.h"
#include "scenes/kit/ui_kit.h"
#include "scenes/loading_screen.h"
#include "scenes/promotion_setup.h"
#include "scenes/rate_dialog.h"
#include "scenes/scenes.h"
#include "scenes/service_bindings.h"

using namespace sp;
namespace anchor = kit::anchor;
namespace palette = kit::palette;

namespace scenes {
namespace {

// The width is tied to the button row: three buttons of 330 at -390, 0 and 390 have gaps of 60 and
// reach 555 to either side, inside the card's half width of 600.
constexpr Vec2 kCard{1200.0f, 760.0f};
constexpr Vec2 kAction{330.0f, 124.0f};

// Callers choose just the horizontal place; the shared height and size keep the rows of both cards
// alike.
Button& action(Object& body, const char* name, kit::Icon icon, const char* text, float x, kit::Tone tone) {
  return kit::iconTextButton(body, name, icon, text, {anchor::kBottom, {x, 70.0f}, kAction}, tone);
}

// A button whose pulse the results controller switches on when it is the one to press.
Object& pulsing(Button& b) {
  // Added switched off, so a button stays still until the controller enables its component. The
  // object is returned, not the button, because that is what the controller's fields point to.
  b.object().addComponent<BubbleFast>().setEnabled(false);
  return b.object();
}

}  // namespace

void buildGameOver(Scene& scene) {
  Object& canvas = kit::canvas(scene, "Canvas");
  kit::backdrop(canvas);

  // The controller and its helpers live on an object of their own, outside the canvas, so hiding a
  // card does not stop them.
  Object& root = scene.createObject("GameOver");
  GameOver& results = root.addComponent<GameOver>();
  AudioSource& source = root.addComponent<AudioSource>();
  source.playOnAwake = false;
  results.source = &source;

  MissionReport& report = root.addComponent<MissionReport>();
  // The ids come from the shared games header, which keeps this scene free of literal service ids.
  report.LevelLeaderboards = games::levelLeaderboards();
  report.FirstLevelAchievement = games::kFirstLevel;
  report.FiveLevelsAchievement = games::kFiveLevels;
  report.AllLevelsAchievement = games::kAllLevels;
  report.RunsCompletedAchievement = games::kRunsCompleted;

  kit::Panel complete = kit::panel(canvas, "LevelComplete", "LEVEL COMPLETE", kCard);
  results.levelComplete = &complete.root;
  Object& stars = kit::element(complete.body, "Stars", {anchor::kCenter, {0.0f, 150.0f}, {700.0f, 220.0f}});
  // The outer stars stand 220 to either side at size 180; the middle one, i == 1, is 30 higher and
  // 220 wide. They are named Star1 to Star3, counting from one.
  for (int i = 0; i < 3; ++i)
    kit::starIcon(stars, "Star" + std::to_string(i + 1),
                  {anchor::kCenter, {(i - 1) * 220.0f, i == 1 ? 30.0f : 0.0f}, {i == 1 ? 220.0f : 180.0f, i == 1 ? 220.0f : 180.0f}});
  // Hidden at first; the controller has the pointer to bring the stars in.
  stars.setActive(false);
  results.Stars = &stars;
  RunSummary& summary = root.addComponent<RunSummary>();
  // The first of two time labels. The crash card adds its own to the same list further down, so
  // the run's time is there whichever card shows.
  summary.timeTexts.push_back(&kit::label(complete.body, "Time", "TIME 0:00.0", {anchor::kCenter, {0.0f, 15.0f}, {600.0f, 60.0f}},
                                          kit::type::kBody, palette::kText, TextAnchor::MiddleCenter, true));
  kit::label(complete.body, "EarnedLabel", "EARNED", {anchor::kCenter, {-210.0f, -45.0f}, {360.0f, 40.0f}},
             kit::type::kCaption, palette::kTextMuted);
  kit::label(complete.body, "TotalLabel", "TOTAL", {anchor::kCenter, {210.0f, -45.0f}, {360.0f, 40.0f}},
             kit::type::kCaption, palette::kTextMuted);
  summary.earnedText = &kit::coinBadge(complete.body, "Reward", {anchor::kCenter, {-210.0f, -110.0f}, {360.0f, 100.0f}}, "+300").amount;
  summary.totalText = &kit::coinBadge(complete.body, "Total", {anchor::kCenter, {210.0f, -110.0f}, {360.0f, 100.0f}}).amount;
  Button& completeHome = action(complete.body, "Home", kit::Icon::Home, "HOME", -390.0f, kit::Tone::Neutral);
  // Handlers are bound by name, so the string has to match what the component registers; renaming
  // one side alone is not caught by the compiler.
  completeHome.bind(results, "HomeBtnFun");
  // The crash card's Home reports the same event, so leaving by either card counts as one kind of
  // exit.
  bindAnalytics(completeHome, "BackToMenuFromMissionResultEventLog");
  action(complete.body, "Restart", kit::Icon::Restart, "RETRY", 0.0f, kit::Tone::Primary).bind(results, "RestartBtnFun");
  Button& next = action(complete.body, "Next", kit::Icon::Play, "NEXT", 390.0f, kit::Tone::Accent);
  next.bind(results, "NextBtnFun");
  bindAnalytics(next, "NextFromMissionResultEventLog");
  // The controller gets the button's object with its pulse still off, as it does for the crash
  // card's retry.
  results.nextButton = &pulsing(next);
  // Both cards carry a default focus. That works because one card shows at a time, so there is one
  // candidate on screen.
  next.object().addComponent<DefaultFocus>();

  kit::Panel crash = kit::panel(canvas, "Crash", "CRASHED", kCard);
  results.crash = &crash.root;
  kit::icon(crash.body, "Wreck", kit::Icon::Close, {anchor::kCenter, {0.0f, 110.0f}, {200.0f, 200.0f}}, palette::kCancel);
  kit::label(crash.body, "Message", "You hit a hurdle. No coins this time.", {anchor::kCenter, {0.0f, -50.0f}, {1000.0f, 80.0f}});
  summary.timeTexts.push_back(&kit::label(crash.body, "Time", "TIME 0:00.0", {anchor::kCenter, {0.0f, -125.0f}, {600.0f, 50.0f}},
                                          kit::type::kBody, palette::kTextMuted, TextAnchor::MiddleCenter, true));
  // With two buttons instead of three the row is centred on -200 and 200, which leaves 70 units
  // between them.
  Button& crashHome = action(crash.body, "Home", kit::Icon::Home, "HOME", -200.0f, kit::Tone::Neutral);
  crashHome.bind(results, "HomeBtnFun");
  bindAnalytics(crashHome, "BackToMenuFromMissionResultEventLog");
  Button& retry = action(crash.body, "Restart", kit::Icon::Restart, "RETRY", 200.0f, kit::Tone::Accent);
  retry.bind(results, "RestartBtnFun");
  results.restart = &pulsing(retry);
  retry.object().addComponent<DefaultFocus>();

  // Sits on the controller's object, so it does not depend on which card is visible.
  addPayoutSound(root);

  // Beside the result's card, above its veil: our other games.
  addSelfPromoTile(scene, canvas, {anchor::kRight, {-40.0f, 0.0f}, {300.0f, 380.0f}});
  addFullscreenPromo(scene, canvas, {anchor::kLeft, {40.0f, 0.0f}, {300.0f, 110.0f}});

  // Added after the cards and the promotions, since the dialog has to lie on top of them.
  RateDialog rate = addRateDialog(scene, &canvas);
  // The buttons are found by path, and a dialog without that child is simply left unbound. A child
  // that is found must carry a Button, as that result is not checked. The binding is added to the
  // button, so the dialog's own handlers stay.
  if (Object* submit = rate.root.find("Body/Submit")) submit->getComponent<Button>()->bind(results, "RateUsNow");
  if (Object* close = rate.root.find("Body/Close")) close->getComponent<Button>()->bind(results, "RateLater");

  results.loading = addLoadingScreen(scene, &canvas).overlay;
}

}  // namespace scenes
