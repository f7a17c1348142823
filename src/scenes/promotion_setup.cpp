/*
 * Builds the promotion pieces of several screens: an app list, a small video with a full-screen
 * player, picture tiles and a full-screen window. Each piece pairs a handler on a scene root of
 * its own with widgets placed elsewhere, and the handler gets its descriptor address and pointers
 * to those widgets during the build. The widgets start empty, clear or hidden, and the handlers
 * work on them from then on. Buttons that go through the ad facade look it up when clicked, not
 * when the screen is built.
 */
#include "scenes/promotion_setup.h"

#include <algorithm>
#include <string>

#include "game/ads/AdsLoader.h"
#include "game/promotion/FullscreenCrossPromotionHandler.h"
#include "game/promotion/ItemView.h"
#include "game/promotion/MoreAppsHandler.h"
#include "game/promotion/MoreAppsScrollController.h"
#include "game/promotion/NativeAdsHandler.h"
#include "game/promotion/SelfCrossPromotionHandler.h"
#include "game/promotion/VideoCrossPromotionHandler.h"
#include "platform/core/engine.h"
#include "platform/media/video_player.h"
#include "platform/ui/canvas.h"
#include "platform/ui/focus_marks.h"

using namespace sp;
using kit::Place;
namespace anchor = kit::anchor;
namespace palette = kit::palette;

namespace scenes {
namespace {

constexpr Vec2 kListCard{1100.0f, 900.0f};
constexpr Vec2 kRow{900.0f, 150.0f};
// Rows are 150 high, so a step of 170 leaves a gap of 20; four steps make the list 680 high.
constexpr float kRowStep = 170.0f;
constexpr int kVisibleRows = 4;
// Higher than the orders 10 and 20 that the settings and rating dialogs use for canvases of their
// own.
constexpr int kPromoCanvasOrder = 50;

// Plain concatenation: the base must end in a slash and the name must not begin with one.
std::string sceneUrl(const char* name) { return std::string(kPromoServer) + name; }

// A row of the list: picture, name, and an INSTALL button to the store page.
Prefab rowTemplate() {
  // The function captures nothing and builds one complete row in the object it is given, so the
  // pointers in each ItemView refer to that row's own children. Across the 900 width the icon
  // takes 20 to 140, the name 170 to 610 and the button 640 to 880; widening one means moving its
  // neighbours.
  return Prefab{"Item", [](Object& row) {
                  kit::place(row, {anchor::kTop, {0.0f, 0.0f}, kRow});
                  kit::box(row, "Card", {anchor::kCenter, {0, 0}, kRow}, palette::kNavyLight, 24.0f);
                  auto& view = row.addComponent<Kestrel::MoreAppsPage::ItemView>();
                  view.icon = &kit::box(row, "Icon", {anchor::kLeft, {20.0f, 0.0f}, {120.0f, 120.0f}}, palette::kText, 20.0f);
                  view.appName = &kit::label(row, "AppName", "", {anchor::kLeft, {170.0f, 0.0f}, {440.0f, 100.0f}},
                                             kit::type::kBody, palette::kText, TextAnchor::MiddleLeft, true);
                  view.btn = &kit::button(row, "Install", "INSTALL", {anchor::kRight, {-20.0f, 0.0f}, {240.0f, 100.0f}},
                                          kit::Tone::Confirm);
                }};
}

// Where a promoted app's picture goes: a dark well with our pictogram, covered by the picture
// (clear until a presentation sets it).
Image& pictureSlot(Object& parent, const Place& place) {
  kit::box(parent, "Well", place, palette::kSlot, 18.0f);
  // The pictogram is a square of half the shorter side, moved so that it sits in the middle of the
  // well. A 1200 by 675 well hung at y -40 gives a side of 337.5 and a shift of 168.75, hence y
  // -208.75. The sign follows the anchor: down from a top edge, up from a bottom one. Only y is
  // shifted, which suits the horizontally centred places passed in here.
  const float side = std::min(place.size.x, place.size.y) * 0.5f;
  Place mark = place;
  mark.position.y -= (place.size.y - side) * 0.5f * (place.anchor.y > 0.5f ? 1.0f : -1.0f);
  mark.size = {side, side};
  kit::icon(parent, "Placeholder", kit::Icon::Apps, mark, palette::kLocked);
  Image& picture = kit::element(parent, "Picture", place).addComponent<Image>();
  // One transparent texel, made on the first call and shared by every slot, so setting a picture
  // must replace the sprite and not edit its texture.
  static const auto clear = makeSprite(std::make_shared<Texture>(Texture{1, 1, {0, 0, 0, 0}, "Clear", 1}));
  picture.sprite = clear;
  picture.raycastTarget = false;
  return picture;
}

// The handler's object: a root of its own, so that nothing it switches off takes the screen.
template <class Handler>
Handler& handlerRoot(Scene& scene, const char* name, const char* file) {
  Handler& h = scene.createObject(name).addComponent<Handler>();
  h.configFileUrl = sceneUrl(file);
  return h;
}

// Builds one promotion tile and its handler, which is named after the tile with "Handler"
// appended. The heights depend on each other: the picture starts 20 below the top and is 150
// shorter than the tile, so it ends 130 above the bottom, and the button reaches up to 110. A tile
// must therefore be well over 150 high. The caption begins 24 above the tile's top edge and ends 4
// short of the picture.
template <class Handler>
void addTile(Scene& scene, Object& canvas, const Place& place, const char* name, const char* file, const char* caption) {
  Handler& h = handlerRoot<Handler>(scene, (std::string(name) + "Handler").c_str(), file);
  Object& tile = kit::element(canvas, name, place);
  Image& card = kit::box(tile, "Card", {anchor::kCenter, {0, 0}, place.size}, palette::kPanel, 28.0f);
  card.outline = palette::kPanelEdge;
  card.outlineWidth = 3.0f;
  h.PromoImage = &pictureSlot(tile, {anchor::kTop, {0.0f, -20.0f}, {place.size.x - 40.0f, place.size.y - 150.0f}});
  kit::label(tile, "Caption", caption, {anchor::kTop, {0.0f, 24.0f}, {place.size.x, 40.0f}}, kit::type::kCaption,
             palette::kTextMuted);
  h.PlayBtn = &kit::iconTextButton(tile, "Play", kit::Icon::Play, "PLAY", {anchor::kBottom, {0.0f, 20.0f}, {place.size.x - 60.0f, 90.0f}},
                                   kit::Tone::Confirm);
}

}  // namespace

void addMoreAppsList(Scene& scene, Object& canvas, Button& moreAppsButton) {
  kit::Panel panel = kit::panel(canvas, "MoreAppsPanel", "MORE GAMES", kListCard, false, true);
  // The panel may come without a close button, so hiding it and the back key are wired only when
  // there is one.
  if (Button* close = kit::closeButtonOf(panel)) {
    close->bindSetActive(panel.root, false);
    panel.root.addComponent<BackCloses>().closeButton = close;
  }
  // Shifted 40 to the left to make room for the scroll buttons. In a body 1100 wide the list ends
  // 410 right of the centre, just where the 120-wide buttons begin.
  Object& viewport = kit::element(panel.body, "List", {anchor::kTop, {-40.0f, -150.0f}, {kRow.x, kRowStep * kVisibleRows}});
  Object& content = kit::element(viewport, "Content", {anchor::kTop, {0.0f, 0.0f}, {kRow.x, kRowStep * kVisibleRows}});

  MoreAppsHandler& handler = handlerRoot<MoreAppsHandler>(scene, "MoreAppsPage", "more-apps.json");
  // The list controller shares the handler's object, outside the panel, so hiding the panel does
  // not switch either of them off.
  auto& list = handler.object().addComponent<Kestrel::MoreAppsPage::MoreAppsScrollController>();
  list._itemTemplate = rowTemplate();
  list._fitter = &content;
  // Must agree with the viewport height above, which is computed from the same two constants.
  list.rowHeight = kRowStep;
  list.visibleRows = kVisibleRows;
  kit::button(panel.body, "Up", "UP", {anchor::kRight, {-20.0f, 170.0f}, {120.0f, 100.0f}}).bind(list, "ScrollUp");
  kit::button(panel.body, "Down", "DOWN", {anchor::kRight, {-20.0f, -290.0f}, {120.0f, 100.0f}}).bind(list, "ScrollDown");

  handler._moreAppsBtn = &moreAppsButton;
  moreAppsButton.bindSetActive(panel.root, true);
}

void addVideoPromo(Scene& scene, Object& canvas, const Place& smallPromo) {
  // Its own root and canvas: with no descriptor address the handler switches its whole tree off.
  Object& root = scene.createObject("CrossPromotionFullScreen");
  auto& handler = root.addComponent<VideoCrossPromotionHandler>();
  handler.configFileUrl = sceneUrl("video-promo.json");
  Canvas& c = root.addComponent<Canvas>();
  c.sortOrder = kPromoCanvasOrder;

  auto& small = root.createChild("SmallPlayer").addComponent<VideoPlayer>();
  small.isLooping = true;
  small.mute = true;
  auto& full = root.createChild("FullPlayer").addComponent<VideoPlayer>();
  full.unscaledTime = true;

  // The small promo belongs to the screen, under its panels; the handler shows it.
  Object& smallSurface = kit::element(canvas, "SmallPromo", smallPromo);
  RawImage& smallImage = smallSurface.addComponent<RawImage>();
  // The small image takes its player's texture here, while the full-screen image gets none during
  // the build.
  smallImage.texture = small.texture();
  // This button and the one on the full-screen surface get no binding here; the handler receives
  // only the images they sit beside.
  smallSurface.addComponent<Button>();
  kit::label(smallSurface, "Caption", "AD", {anchor::kTopLeft, {10.0f, -6.0f}, {60.0f, 36.0f}}, kit::type::kCaption, palette::kGold,
             TextAnchor::MiddleLeft, true);
  smallSurface.setActive(false);

  // The surface fills the screen (black where the picture is not); skip and close sit on it.
  Object& screen = kit::stretched(root, "FullScreenPromo");
  RawImage& fullImage = screen.addComponent<RawImage>();
  screen.addComponent<Button>();
  Button& skip = kit::button(screen, "Skip", "SKIP", {anchor::kBottomRight, {-50.0f, 50.0f}, {260.0f, 100.0f}}, kit::Tone::Neutral);
  Button& close = kit::iconButton(screen, "Close", kit::Icon::Close, {anchor::kTopRight, {-50.0f, -50.0f}, {110.0f, 110.0f}},
                                  kit::Tone::Cancel);
  skip.bind(handler, "StopFullScreenVideoPromo");
  close.bind(handler, "CloseFullScreenAd");
  // Both start hidden apart from their parent, so showing the full-screen surface alone offers
  // neither skip nor close.
  skip.object().setActive(false);
  close.object().setActive(false);
  // The back key closes it once it may be closed, and until then reaches no screen under it.
  screen.addComponent<BackCloses>().closeButton = &close;
  screen.setActive(false);

  handler.CrossPromoVideoPlayer = &small;
  handler.FullScreenPromoPlayer = &full;
  handler.PromoVideoImage = &smallImage;
  handler.FullScreenVideoPromoImage = &fullImage;
  handler.FullScreenPromoSkipButton = &skip;
  handler.FullScreenAdCloseButton = &close;

  // The play mark beside the small promo opens the full-screen promo through the ad facade.
  Button& watch = kit::iconButton(smallSurface, "Watch", kit::Icon::Video,
                                  {anchor::kRight, {70.0f, 0.0f}, {96.0f, 96.0f}}, kit::Tone::Gold);
  watch.setCallback("AdsLoader.ShowVideoCrosspromotion", [] {
    // Tested on every click because the facade may not exist; the click then does nothing.
    if (AdsLoader::instance) AdsLoader::instance->ShowVideoCrosspromotion();
  });
}

void addNativeAdsTile(Scene& scene, Object& canvas, const Place& place) {
  addTile<NativeAdsHandler>(scene, canvas, place, "NativeAds", "native-ads.json", "SPONSORED");
}

void addSelfPromoTile(Scene& scene, Object& canvas, const Place& place) {
  addTile<SelfCrossPromotionHandler>(scene, canvas, place, "SelfCrossPromo", "self-promo.json", "OUR GAMES");
}

void addFullscreenPromo(Scene& scene, Object& canvas, const Place& openButton) {
  // The handler sits on its own root and not on the window, so it stays active while the window is
  // hidden.
  auto& handler = handlerRoot<FullscreenCrossPromotionHandler>(scene, "FullscreenCrossPromotion", "fullscreen-promo.json");
  Object& layer = kit::canvas(scene, "FullscreenPromoCanvas", kPromoCanvasOrder);
  Object& window = kit::stretched(layer, "PromoWindow");
  // Added before the card so that the dimming lies behind it.
  Image& veil = kit::stretched(window, "Veil").addComponent<Image>();
  veil.color = palette::kDim;
  Object& card = kit::element(window, "Body", {anchor::kCenter, {0, 0}, {1300.0f, 900.0f}});
  kit::box(card, "Card", {anchor::kCenter, {0, 0}, {1300.0f, 900.0f}}, palette::kPanel, 36.0f).outline = palette::kPanelEdge;
  // The picture ends 715 below the card's top and the button starts at 730, which leaves 15
  // between them.
  handler.PromoImage = &pictureSlot(card, {anchor::kTop, {0.0f, -40.0f}, {1200.0f, 675.0f}});
  handler.PlayBtn = &kit::iconTextButton(card, "Play", kit::Icon::Play, "PLAY NOW", {anchor::kBottom, {0.0f, 40.0f}, {520.0f, 130.0f}},
                                         kit::Tone::Accent);
  // Positive offsets from the top right corner let the button stick out 30 beyond the card on both
  // sides.
  Button& close = kit::iconButton(card, "Close", kit::Icon::Close, {anchor::kTopRight, {30.0f, 30.0f}, {110.0f, 110.0f}},
                                  kit::Tone::Cancel);
  close.bind(handler, "CloseFullscreenCrosspormotion");
  window.addComponent<BackCloses>().closeButton = &close;
  handler.PromoWindow = &window;
  window.setActive(false);

  // This opener lives on the screen's canvas, not on the promotion layer, and reaches the window
  // only through the facade.
  kit::iconTextButton(canvas, "MoreGames", kit::Icon::Apps, "MORE GAMES", openButton, kit::Tone::Primary)
      .setCallback("AdsLoader.ShowFullScreenCrosspromotional", [] {
        if (AdsLoader::instance) AdsLoader::instance->ShowFullScreenCrosspromotional();
      });
}

}  // namespace scenes
