// The main menu: the title springs in, the side buttons slide in pair by pair (once the
// privacy notice has been accepted), coin total and free-coins offer top left, settings and
// exit top right. "MODES" leads to the mode selection through the menu's loading manager; the
// games service's leaderboards and achievements open from under Play. MORE APPS opens the list
// of our other games; a promo video of one of them plays bottom left.
#include <vector>

#include "game/common/scene_names.h"
#include "game/flow/LoadingManager.h"
#include "game/flow/MainMenuAnimationHolder.h"
#include "game/flow/MainMenuScript.h"
#include "game/flow/UIBubbleEffect.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene.h"
#include "platform/sdk/rewards_window.h"
#include "platform/ui/focus_marks.h"
#include "scenes/click_sound.h"
#include "scenes/kit/ui_kit.h"
#include "scenes/links.h"
#include "scenes/loading_screen.h"
#include "scenes/menu_dialogs.h"
#include "scenes/menu_scenery.h"
#include "scenes/promotion_setup.h"
#include "scenes/rate_dialog.h"
#include "scenes/rewards_window_setup.h"
#include "scenes/scenes.h"
#include "scenes/service_bindings.h"
#include "scenes/settings_panel.h"

using namespace sp;
using kit::Place;
namespace anchor = kit::anchor;
namespace palette = kit::palette;

namespace scenes {
namespace {

constexpr Vec2 kSideButton{460.0f, 110.0f};
constexpr float kSideInset = 70.0f;
constexpr float kSideRows[] = {40.0f, -100.0f, -240.0f};
constexpr float kOffscreen = 1000.0f;

// A slot holds an element's resting place; the element inside rests at anchored (0, 0) and is
// authored `from` away from it, where the entrance animation picks it up.
Object& slot(Object& parent, std::string name, const Place& rest, Vec2 from) {
  Object& s = kit::element(parent, name + "Slot", rest);
  Object& e = kit::element(s, std::move(name), {anchor::kCenter, from, rest.size});
  return e;
}

Object& sideSlot(Object& parent, std::string name, bool right, int row) {
  const Vec2 anchorPoint = right ? anchor::kRight : anchor::kLeft;
  const float x = right ? -kSideInset : kSideInset;
  return slot(parent, std::move(name), {anchorPoint, {x, kSideRows[row]}, kSideButton},
              {right ? kOffscreen : -kOffscreen, 0.0f});
}

Button& sideButton(Object& slotted, kit::Icon icon, std::string text, kit::Tone tone) {
  Button& b = kit::iconTextButton(slotted, "Button", icon, std::move(text), {anchor::kCenter, {0, 0}, kSideButton}, tone);
  return b;
}

}  // namespace

void buildMainMenu(Scene& scene) {
  Object& root = scene.createObject("MainMenu");
  auto& menu = root.addComponent<MainMenuScript>();
  menu.MusicButton = &addMenuSounds(root);
  addPayoutSound(root);

  Object& canvas = menuCanvas(scene);

  // ---- the animated menu ----
  Object& ui = kit::stretched(canvas, "Menu");
  auto& anim = scene.createObject("MainAnim").addComponent<MainMenuAnimationHolder>();
  anim.setEnabled(false);  // the menu enables it once the privacy notice is out of the way
  menu.MainAnim = &anim.object();

  Object& title = slot(ui, "Title", {anchor::kTop, {0.0f, -70.0f}, {1400.0f, 300.0f}}, {0.0f, 700.0f});
  Text& logo = kit::label(title, "Logo", "SKYPARK", {anchor::kTop, {0.0f, 0.0f}, {1400.0f, 200.0f}}, 170.0f,
                          palette::kGold, TextAnchor::MiddleCenter, true);
  logo.shadow = Color{0.0f, 0.0f, 0.0f, 0.5f};
  logo.shadowOffset = {0.0f, -8.0f};
  kit::label(title, "Subtitle", "STUNT PARKING", {anchor::kBottom, {0.0f, 20.0f}, {1000.0f, 80.0f}}, kit::type::kHeading,
             palette::kText, TextAnchor::MiddleCenter, true);

  // Play waits at its place rather than off-screen: the back key may close the first-launch
  // notice without accepting it, and the entrance then never runs.
  Object& playSlot = slot(ui, "Play", {anchor::kCenter, {0.0f, -40.0f}, {540.0f, 160.0f}}, {0.0f, 0.0f});
  Button& play = kit::iconTextButton(playSlot, "Button", kit::Icon::Play, "PLAY", {anchor::kCenter, {0, 0}, {540.0f, 160.0f}},
                                     kit::Tone::Accent);
  play.bind(menu, "Play");
  play.object().addComponent<DefaultFocus>();
  anim.headerObjects = {&title};

  // The games service's two screens, under Play between the side columns.
  Object& games = kit::element(ui, "Games", {anchor::kCenter, {0.0f, kSideRows[2]}, {860.0f, kSideButton.y}});
  bindGames(kit::iconTextButton(games, "Leaderboards", kit::Icon::Podium, "LEADERBOARD",
                                {anchor::kLeft, {35.0f, 0.0f}, {385.0f, kSideButton.y}}, kit::Tone::Primary),
            "ShowLeaderboardUI");
  bindGames(kit::iconTextButton(games, "Achievements", kit::Icon::Medal, "ACHIEVEMENTS",
                                {anchor::kRight, {-35.0f, 0.0f}, {385.0f, kSideButton.y}}, kit::Tone::Primary),
            "ShowAchievementsUI");

  // Left: the two coin offers and the modes; right: the links.
  Object& freeCoins = sideSlot(ui, "FreeCoins", false, 0);
  Object& doubleReward = sideSlot(ui, "DoubleReward", false, 1);
  Object& modes = sideSlot(ui, "Modes", false, 2);
  Object& rate = sideSlot(ui, "RateUs", true, 0);
  Object& moreApps = sideSlot(ui, "MoreApps", true, 1);
  Object& privacy = sideSlot(ui, "Privacy", true, 2);
  anim.objects_Left = {&freeCoins, &doubleReward, &modes};
  anim.objects_Right = {&rate, &moreApps, &privacy};

  Button& freeCoinsButton = sideButton(freeCoins, kit::Icon::Video, "FREE COINS", kit::Tone::Gold);
  sideButton(doubleReward, kit::Icon::Gift, "2X REWARD", kit::Tone::Confirm).bind(menu, "DoubleReward");
  Button& modesButton = sideButton(modes, kit::Icon::Trophy, "MODES", kit::Tone::Primary);
  sideButton(rate, kit::Icon::Star, "RATE US", kit::Tone::Primary).bind(menu, "RateUsFunc");
  Button& moreAppsButton = sideButton(moreApps, kit::Icon::Apps, "MORE APPS", kit::Tone::Primary);
  sideButton(privacy, kit::Icon::Shield, "PRIVACY", kit::Tone::Neutral).bind(menu, "PrivacyPolicyShowPanel");

  // ---- top bar ----
  kit::CoinBadge coins = kit::coinBadge(canvas, "Coins", {anchor::kTopLeft, {50.0f, -44.0f}, {340.0f, 96.0f}});
  menu.Earningtext = &coins.amount;
  Button& coinsVideo = kit::iconButton(canvas, "CoinsVideo", kit::Icon::Video, {anchor::kTopLeft, {410.0f, -44.0f}, {96.0f, 96.0f}},
                                       kit::Tone::Gold);
  Button& settings = kit::iconButton(canvas, "SettingsButton", kit::Icon::Gear, {anchor::kTopRight, {-50.0f, -40.0f}, {110.0f, 110.0f}});
  Button& exit = kit::iconButton(canvas, "ExitButton", kit::Icon::Close, {anchor::kTopRight, {-190.0f, -40.0f}, {110.0f, 110.0f}},
                                 kit::Tone::Cancel);

  // The first-launch hint points at Play and starts popping once the notice is accepted.
  Image& hand = kit::icon(canvas, "Hand", kit::Icon::Hand, {anchor::kCenter, {250.0f, -150.0f}, {130.0f, 130.0f}});
  auto& handPop = hand.object().addComponent<UIBubbleEffect>();
  handPop.StartScale = 1.0f;
  handPop.EndScale = 1.2f;
  handPop.ScaleTime = 0.8f;
  menu.HandImage = &hand.object();

  // Daily and timed prizes: a gift button left of exit and settings opens the claim window. It
  // sits with the top bar, under every overlay placed below.
  RewardsClaim prizes = addRewardsWindow(scene, canvas, {anchor::kTopRight, {-330.0f, -40.0f}, {110.0f, 110.0f}});
  if (Object* close = prizes.window.find("Body/Close")) prizes.window.addComponent<BackCloses>().closeButton = close->getComponent<Button>();
  prizes.component.dailyClaim->object().addComponent<DefaultFocus>();
  prizes.component.timedClaim->object().addComponent<DefaultFocus>();

  // A promo video of our other games, bottom left under the overlays.
  addVideoPromo(scene, canvas, {anchor::kBottomLeft, {70.0f, 30.0f}, {300.0f, 169.0f}});

  // ---- overlays, later ones on top ----
  menu.WatchVideo = &addWatchVideoOffer(canvas, menu, {&freeCoinsButton, &coinsVideo}).root;

  SettingsPanel panel = addSettingsPanel(scene, &canvas);
  menu.settingsPanel = &panel.root;
  openSettingsWith(panel, settings, menu);

  addRateDialog(scene, &canvas);

  // The maker's other apps: the list behind MORE APPS, and the video promos.
  addMoreAppsList(scene, canvas, moreAppsButton);

  kit::Dialog notice = kit::dialog(canvas, "PrivacyPolicy", "PRIVACY",
                                   "Skypark shows ads and counts plays to keep the game free. Please read and "
                                   "accept our privacy policy to continue.",
                                   {1200.0f, 640.0f});
  menu.privacyPolicyPanel = &notice.panel.root;
  kit::dialogButton(notice, "ReadPolicy", "READ POLICY", kit::Tone::Primary, 0, 2)
      .bind(menu, "PrivacyPolicy", {links::kPrivacyPolicy});
  Button& accept = kit::dialogButton(notice, "Accept", "ACCEPT", kit::Tone::Confirm, 1, 2);
  accept.bind(menu, "PrivacyPolicyHidePanel");
  accept.bindSetActive(notice.panel.root, false);
  accept.bind(handPop, "StartBubbleEffect");
  accept.object().addComponent<DefaultFocus>();

  ExitDialog exitDialog = addExitDialog(canvas);
  menu.exitPanel = &exitDialog.root;
  exit.bindSetActive(exitDialog.root, true);
  exit.bind(menu, "ExitFun");
  exitDialog.stay.bind(menu, "NoQuit");
  exitDialog.quit.bind(menu, "YesExit");

  LoadingScreen loading = addLoadingScreen(scene, &canvas);
  menu.Loading = loading.overlay;
  modesButton.bindSetActive(*loading.overlay, true);
  modesButton.bind(*loading.manager, "LoadLevel", {std::string(sceneNames::ModeSelection)});
}

}  // namespace scenes
