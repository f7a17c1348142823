// The level selection (registered as "Level Selection" and, for the mode selection's Carrier
// button, "LevelSelection"): fifteen level tiles in a 5 x 3 grid, Play below, Back, the coin
// total, the free-coins offer and settings along the top.
#include <string>

#include "game/flow/BubbleFast.h"
#include "game/garage/LevelSelection.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene.h"
#include "platform/ui/focus_marks.h"
#include "scenes/click_sound.h"
#include "scenes/kit/ui_kit.h"
#include "scenes/loading_screen.h"
#include "scenes/menu_dialogs.h"
#include "scenes/menu_scenery.h"
#include "scenes/promotion_setup.h"
#include "scenes/scenes.h"
#include "scenes/settings_panel.h"

using namespace sp;
namespace anchor = kit::anchor;
namespace palette = kit::palette;

namespace scenes {
namespace {
// The layout in buildLevelSelection has this count built in: 15 tiles over 5 columns make 3 rows,
// and the grid height (3.0f) and the centring terms (2.0f and 1.0f) are written out for that
// shape. Change either number and those must change too, or the tiles sit off centre.
constexpr int kLevels = 15;
constexpr int kColumns = 5;
constexpr Vec2 kTile{180.0f, 180.0f};
// Distance between tile centres, not the gap: 250 - 180 leaves 70 pixels between columns, and 220
// - 180 leaves 40 between rows.
constexpr Vec2 kStep{250.0f, 220.0f};
}  // namespace

void buildLevelSelection(Scene& scene) {
  Object& root = scene.createObject("LevelSelection");
  auto& levels = root.addComponent<LevelSelection>();
  levels.MusicButton = &addMenuSounds(root);
  addPayoutSound(root);
  levels.NewSprite = kit::newLevelSprite();

  Object& canvas = menuCanvas(scene);

  kit::label(canvas, "Title", "SELECT LEVEL", {anchor::kTop, {0.0f, -50.0f}, {900.0f, 120.0f}}, kit::type::kHeading + 12.0f,
             palette::kText, TextAnchor::MiddleCenter, true)
      .shadow = Color{0.0f, 0.0f, 0.0f, 0.45f};
  Button& back = kit::iconButton(canvas, "Back", kit::Icon::Back, {anchor::kTopLeft, {50.0f, -40.0f}, {110.0f, 110.0f}});
  back.bind(levels, "Back");
  kit::CoinBadge coins = kit::coinBadge(canvas, "Coins", {anchor::kTopRight, {-190.0f, -47.0f}, {340.0f, 96.0f}});
  levels.Earningtext = &coins.amount;
  // Offsets run from the right edge, since the anchor is also the pivot. The badge starts 190 in
  // and is 340 wide, so it ends at 530, and 550 leaves a gap of 20.
  Button& coinsVideo = kit::iconButton(canvas, "CoinsVideo", kit::Icon::Video, {anchor::kTopRight, {-550.0f, -47.0f}, {96.0f, 96.0f}},
                                       kit::Tone::Gold);
  Button& settings = kit::iconButton(canvas, "SettingsButton", kit::Icon::Gear, {anchor::kTopRight, {-50.0f, -40.0f}, {110.0f, 110.0f}});

  Object& grid = kit::element(canvas, "Levels", {anchor::kCenter, {0.0f, 0.0f}, {kStep.x * kColumns, kStep.y * 3.0f}});
  for (int i = 0; i < kLevels; ++i) {
    const int col = i % kColumns, row = i / kColumns;
    // Column 2 and row 1 are the middle, and +y is up, so row 0 gets the positive offset. Tile 0
    // lands at (-500, 220), tile 7 at (0, 0) and tile 14 at (500, -220).
    const Vec2 at{(static_cast<float>(col) - 2.0f) * kStep.x, (1.0f - static_cast<float>(row)) * kStep.y};
    Button& tile = kit::levelButton(grid, "Level" + std::to_string(i + 1), i + 1, {anchor::kCenter, at, kTile});
    tile.bind(levels, "LoadLevel", {i + 1});
    // Room for "NEW" as well as the number.
    tile.object().child(0)->getComponent<Text>()->fontSize = kTile.y * 0.36f;
    tile.object().addComponent<BubbleFast>().setEnabled(false);
    // Pushed in loop order, so index i holds the button of level i + 1, the same number that its
    // LoadLevel binding passes.
    levels.levelsHolder.push_back(&tile);
  }

  addNativeAdsTile(scene, canvas, {anchor::kBottomRight, {-40.0f, 150.0f}, {300.0f, 300.0f}});
  Button& play = kit::iconTextButton(canvas, "Play", kit::Icon::Play, "PLAY", {anchor::kBottom, {0.0f, 40.0f}, {480.0f, 130.0f}},
                                     kit::Tone::Accent);
  play.bind(levels, "PlayGame");
  play.object().addComponent<DefaultFocus>();

  levels.WatchVideo = &addWatchVideoOffer(canvas, levels, {&coinsVideo}).root;

  SettingsPanel panel = addSettingsPanel(scene, &canvas);
  levels.settingsPanel = &panel.root;
  openSettingsWith(panel, settings, levels);

  // Added last so that it lies over the tiles, the offer and the settings panel. It starts hidden.
  LoadingScreen loading = addLoadingScreen(scene, &canvas);
  levels.loading = loading.overlay;
}

}  // namespace scenes
