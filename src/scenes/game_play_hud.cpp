/*
 * Assembles the whole game HUD on one canvas and fills the pointers of its UIManager, which runs
 * the flow from then on. The player starts in the showroom bar; its Drive button hides the bar and
 * the level card and switches on the driving controls, and later the complete, failed, pause or
 * exit panel takes over. The order in addGamePlayHud matters, because several builders use what
 * earlier ones made: the controls and the level card come before the showroom bar, the coin sound
 * before the complete panel, and the two video buttons before the offer they open.
 */
#include "scenes/game_play_hud.h"

#include "game/gameplay/CoinCountUp.h"
#include "game/gameplay/UIManager.h"
#include "game/garage/PurchaseReport.h"
#include "game/garage/VehicleShowroom.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene.h"
#include "platform/ui/focus_marks.h"
#include "scenes/click_sound.h"
#include "scenes/drive_hud.h"
#include "scenes/kit/ui_kit.h"
#include "scenes/loading_screen.h"
#include "scenes/menu_dialogs.h"
#include "scenes/service_bindings.h"
#include "scenes/settings_panel.h"
#include "scenes/showroom_card.h"

using namespace sp;
namespace anchor = kit::anchor;
namespace palette = kit::palette;

namespace scenes {
namespace {

void addLevelCard(Object& canvas, const LevelCard& card) {
  // addGamePlayHud finds this object by its name to hand it to the showroom bar, so the two
  // strings must stay the same.
  Object& root = kit::element(canvas, "LevelCard", {anchor::kTop, {0.0f, -40.0f}, {1000.0f, 250.0f}});
  Image& back = root.addComponent<Image>();
  back.color = Color{palette::kNight.r, palette::kNight.g, palette::kNight.b, 0.72f};
  back.cornerRadius = 36.0f;
  back.raycastTarget = false;
  kit::label(root, "Level", "LEVEL " + std::to_string(card.number), {anchor::kTop, {0.0f, -20.0f}, {900.0f, 60.0f}},
             kit::type::kCaption, palette::kGold, TextAnchor::MiddleCenter, true);
  kit::label(root, "Name", card.name, {anchor::kTop, {0.0f, -80.0f}, {900.0f, 70.0f}}, kit::type::kHeading,
             palette::kText, TextAnchor::MiddleCenter, true);
  Text& intro = kit::label(root, "Intro", card.intro, {anchor::kBottom, {0.0f, 20.0f}, {900.0f, 90.0f}},
                           kit::type::kCaption, palette::kTextMuted);
  // The level's text may be longer than one line of 900 units, unlike the number and the name
  // above it.
  intro.wrap = true;
}

// Browsing, buying and choosing the vehicle; Drive hands it over and brings up the controls,
// and from then on the keys drive instead of moving the menu focus.
ShowroomCard& addShowroomBar(Object& canvas, UIManager& hud, VehicleShowroom& showroom, Object& levelCard, int level) {
  // Everything for browsing hangs under this one object, so Drive can remove it in a single step.
  Object& bar = kit::stretched(canvas, "Showroom");
  // A little above the middle, clear of the vehicle's card below.
  kit::iconButton(bar, "Previous", kit::Icon::Left, {anchor::kLeft, {80.0f, 60.0f}, {150.0f, 150.0f}})
      .bind(showroom, "PreviousVehicle");
  kit::iconButton(bar, "Next", kit::Icon::Right, {anchor::kRight, {-80.0f, 60.0f}, {150.0f, 150.0f}})
      .bind(showroom, "NextVehicle");
  ShowroomCard& card = addShowroomCard(bar, showroom);

  // Buy and Drive occupy exactly the same place. The showroom gets both objects, as buyButton and
  // playButton, to show the one that fits the selected vehicle.
  Button& buy = kit::iconTextButton(bar, "Buy", kit::Icon::Cart, "BUY", {anchor::kBottom, {0.0f, 70.0f}, {520.0f, 140.0f}},
                                    kit::Tone::Gold);
  buy.bind(showroom, "BuyVehicle");
  PurchaseReport& purchases = canvas.addComponent<PurchaseReport>();
  // Names and prices are parallel lists in the order of the showroom's vehicles, so one index
  // serves both. The vehicles and prices must therefore be set before the HUD is built.
  for (const vehicle::VehicleTemplate& t : showroom.spawnableVehicles) purchases.ItemNames.push_back(t.name);
  purchases.ItemPrices = showroom.vehiclesPrice;
  // A pointer, not a value, so the report follows the selection as the player browses. The
  // showroom has to outlive it.
  purchases.shownIndex = &showroom.selectedIndex;
  buy.bind(purchases, "CheckPurchase");
  buy.object().addComponent<DefaultFocus>();
  showroom.buyButton = &buy.object();
  // The price is written on the button's own caption. Neither the child nor its Text is checked,
  // so the kit must go on naming it "Label".
  showroom.PriceTextPanel = buy.object().find("Label")->getComponent<Text>();

  Button& drive = kit::iconTextButton(bar, "Drive", kit::Icon::Play, "DRIVE",
                                      {anchor::kBottom, {0.0f, 70.0f}, {520.0f, 140.0f}}, kit::Tone::Accent);
  // One press runs the whole handover. The choice of vehicle is bound ahead of the start of the
  // drive, which relies on it.
  drive.bind(showroom, "SelectVehicle");
  drive.bind(hud, "StartDrive");
  drive.bindSetActive(bar, false);
  drive.bindSetActive(levelCard, false);
  // Dereferences hud.controls, so addDrivingControls must already have run.
  drive.bindSetActive(hud.controls->object(), true);
  bindAnalytics(drive, "MissionOrLevelStartedEventLog", {level});
  drive.object().addComponent<DefaultFocus>();
  // A child of the canvas and not of the bar, because the bar goes inactive on Drive and would
  // take the key handling with it. It stays off until then, so the keys still move the menu focus
  // in the showroom.
  Object& driving = kit::stretched(canvas, "Driving");
  driving.addComponent<KeysPlayGame>();
  driving.setActive(false);
  drive.bindSetActive(driving, true);
  showroom.playButton = &drive.object();
  return card;
}

// The complete and failed panels wait above the screen; the run slides them in.
RectTransform& parkedPanel(Object& canvas, std::string name, std::string title, Vec2 size) {
  kit::Panel p = kit::panel(canvas, std::move(name), std::move(title), size, true);
  RectTransform& rect = kit::rectOf(p.root);
  // The HUD keeps the returned rect and moves the panel by it, so it is the position that hides a
  // panel here, not its active state.
  rect.anchoredPosition = {0.0f, kParkedPanelY};
  return rect;
}

void addCompletePanel(Object& canvas, UIManager& hud, AudioSource& tick) {
  RectTransform& rect = parkedPanel(canvas, "Complete", "PARKED!", {900.0f, 560.0f});
  // The kit's panel must have a child named "Body"; the result is used unchecked. The failed panel
  // relies on the same name.
  Object& body = *rect.object().find("Body");
  // Spaced 190 apart at a width of 170, which leaves 20 between them; the middle star sits at 90
  // instead of 50.
  for (int i = 0; i < 3; ++i)
    kit::starIcon(body, "Star" + std::to_string(i + 1), {anchor::kCenter, {(i - 1) * 190.0f, 50.0f + (i == 1 ? 40.0f : 0.0f)}, {170.0f, 170.0f}});
  kit::label(body, "Message", "Perfect parking!", {anchor::kBottom, {0.0f, 150.0f}, {800.0f, 60.0f}}, kit::type::kBody);
  // The reward counts up as the panel comes in.
  auto& count = body.addComponent<CoinCountUp>();
  count.panel = &rect;
  // Must be the height that parkedPanel used, as the count tells by it whether the panel is still
  // parked or coming in.
  count.parkedY = kParkedPanelY;
  count.text = &kit::coinBadge(body, "Reward", {anchor::kBottom, {0.0f, 40.0f}, {340.0f, 96.0f}}, "+0").amount;
  count.tick = &tick;
  hud.gameComplete = &rect;
}

void addFailedPanel(Object& canvas, UIManager& hud) {
  RectTransform& rect = parkedPanel(canvas, "Failed", "FAILED", {1000.0f, 560.0f});
  Object& body = *rect.object().find("Body");
  kit::label(body, "Message", "Your vehicle is wrecked.", {anchor::kCenter, {0.0f, 50.0f}, {860.0f, 80.0f}}, kit::type::kBody);
  kit::iconTextButton(body, "Restart", kit::Icon::Restart, "RESTART", {anchor::kBottom, {-220.0f, 70.0f}, {400.0f, 116.0f}},
                      kit::Tone::Accent)
      .bind(hud, "RestartFun");
  kit::iconTextButton(body, "Home", kit::Icon::Home, "HOME", {anchor::kBottom, {220.0f, 70.0f}, {400.0f, 116.0f}},
                      kit::Tone::Neutral)
      .bind(hud, "MenuFun");
  // The HUD moves this panel through its rect, just like the complete one.
  hud.gameFailed = &rect;
}

// The opener is built by the caller, as it belongs to the canvas and stays outside the panel it
// opens.
void addPauseMenu(Scene& scene, Object& canvas, UIManager& hud, Button& opener) {
  kit::Panel p = kit::panel(canvas, "PauseMenu", "PAUSED", {900.0f, 760.0f});
  hud.pauseMenu = &p.root;
  opener.bind(hud, "pauseFunction");
  bindAnalytics(opener, "PauseEventLog");
  // Five parallel arrays, read with one index: entry 1 is RestartFun, RESTART, its icon, its tone
  // and its object name. A new button needs an entry in each, and a higher loop count.
  const char* ops[] = {"ResumeFun", "RestartFun", "MenuFun"};
  const char* texts[] = {"RESUME", "RESTART", "HOME"};
  const kit::Icon icons[] = {kit::Icon::Play, kit::Icon::Restart, kit::Icon::Home};
  const kit::Tone tones[] = {kit::Tone::Confirm, kit::Tone::Accent, kit::Tone::Neutral};
  const char* names[] = {"Resume", "Restart", "Home"};
  for (int i = 0; i < 3; ++i) {
    Button& b = kit::iconTextButton(p.body, names[i], icons[i], texts[i],
                                    {anchor::kTop, {0.0f, -150.0f - i * 140.0f}, {560.0f, 116.0f}}, tones[i]);
    b.bind(hud, ops[i]);
    // Converted to std::string so that the text is compared; == on two char pointers would compare
    // addresses.
    if (std::string(ops[i]) == "MenuFun") bindAnalytics(b, "BackToMenuFromPauseEventLog");
  }
  // Continues the column of the loop: -150, -290 and -430 are taken, and another step of 140 gives
  // -570.
  Button& settings = kit::iconTextButton(p.body, "Settings", kit::Icon::Gear, "SETTINGS",
                                         {anchor::kTop, {0.0f, -570.0f}, {560.0f, 116.0f}}, kit::Tone::Primary);
  SettingsPanel panel = addSettingsPanel(scene, &canvas);
  settings.bindSetActive(panel.root, true);
  // The pause menu stays under it, so the back key returns there, still paused.
  panel.root.addComponent<BackCloses>().closeButton = &panel.ok;
}

void addExit(Object& canvas, UIManager& hud) {
  kit::Dialog d = kit::dialog(canvas, "Exit", "LEAVE LEVEL?", "Your progress in this level will be lost.", {1000.0f, 560.0f});
  // The last two numbers are the button's place and the number of buttons in the row, so both
  // change if a third is added.
  kit::dialogButton(d, "Stay", "STAY", kit::Tone::Confirm, 0, 2).bind(hud, "No");
  kit::dialogButton(d, "Leave", "LEAVE", kit::Tone::Cancel, 1, 2).bind(hud, "Yes");
  hud.exitpanel = &d.panel.root;
}

}  // namespace

UIManager& addGamePlayHud(Scene& scene, VehicleShowroom& showroom, const LevelCard& card, const DriveSetup& drive) {
  Object& canvas = kit::canvas(scene, "HUD");
  // Created first, because nearly every builder below stores a pointer in it.
  UIManager& hud = canvas.addComponent<UIManager>();

  Object& sounds = canvas.createChild("Sounds");
  // The click and the level's music share the object that "Music" switches.
  hud.musicSource = &addMenuSounds(sounds, Mood::Drive);
  // A sibling of the click and music object, not a child of it, so switching the music off leaves
  // the effects alone.
  AudioSource& effects = sounds.createChild("Effects").addComponent<AudioSource>();
  effects.playOnAwake = false;
  hud.soundSource = &effects;
  // Kept for addCompletePanel further down, whose reward count ticks with it.
  AudioSource& coinTick = addDrivingSounds(effects.object());
  addPayoutSound(sounds);

  addDrivingControls(canvas, hud);
  // The parking marker: a gold ring that fills round a "P" while the vehicle stands aligned.
  Object& marker = kit::element(canvas, "ParkingMarker", {anchor::kCenter, {0.0f, 280.0f}, {190.0f, 190.0f}});
  Image& ring = marker.addComponent<Image>();
  ring.color = palette::kGold;
  // Half of 190, which makes the image a disc. The 140 unit hole on top of it leaves a ring 25
  // units wide.
  ring.cornerRadius = 95.0f;
  ring.filled = true;
  ring.fillMethod = Image::FillMethod::Radial360;
  ring.fillAmount = 0.0f;
  ring.raycastTarget = false;
  kit::box(marker, "Hole", {anchor::kCenter, {0.0f, 0.0f}, {140.0f, 140.0f}}, palette::kDim, 70.0f);
  kit::label(marker, "Label", "P", {anchor::kCenter, {0.0f, 0.0f}, {140.0f, 140.0f}}, kit::type::kTitle, palette::kGold,
             TextAnchor::MiddleCenter, true);
  // Hidden until the vehicle is being parked; the HUD reaches it through the ring's pointer.
  marker.setActive(false);
  hud.parkignImage = &ring;

  addDriveReadouts(canvas, drive);
  addLevelCard(canvas, card);
  // Needs two earlier steps: addDrivingControls for hud.controls, and addLevelCard, whose object
  // is looked up here and dereferenced unchecked.
  ShowroomCard& vehicleCard = addShowroomBar(canvas, hud, showroom, *canvas.find("LevelCard"), card.number);

  kit::CoinBadge coins = kit::coinBadge(canvas, "Coins", {anchor::kTopLeft, {50.0f, -44.0f}, {340.0f, 96.0f}});
  hud.Earningtext = &coins.amount;
  // The HUD and the showroom write to the same text, so the player sees one balance while buying
  // and while driving.
  showroom.totalEarning = &coins.amount;
  // Placed at 410: the coin badge covers 50 to 390, and 20 units are left between them.
  Button& coinsVideo =
      kit::iconButton(canvas, "CoinsVideo", kit::Icon::Video, {anchor::kTopLeft, {410.0f, -44.0f}, {96.0f, 96.0f}}, kit::Tone::Gold);
  // Made here without an action; addPauseMenu binds it.
  Button& pause = kit::iconButton(canvas, "Pause", kit::Icon::Pause, {anchor::kTopRight, {-50.0f, -40.0f}, {110.0f, 110.0f}});

  addCompletePanel(canvas, hud, coinTick);
  addFailedPanel(canvas, hud);
  addPauseMenu(scene, canvas, hud, pause);
  addExit(canvas, hud);
  // The returned button is the second way to the video offer, so this dialog has to exist before
  // the next line passes it on.
  Button& getCoins = addInsufficientCoins(canvas, showroom, vehicleCard);
  hud.WatchvideoPanel = &addWatchVideoOffer(canvas, hud, {&coinsVideo, &getCoins}).root;
  // Comes last, so that the loading screen can cover everything built before it.
  hud.loading = addLoadingScreen(scene, &canvas).overlay;
  return hud;
}

}  // namespace scenes
