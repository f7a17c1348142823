/*
 * Turns the ad service's state into canvas objects. sync compares that state with what it last
 * built and destroys or builds only what differs. Input goes the other way: the close button
 * reaches AdScreen::Close, which only tells the service, and the card goes at the next sync that
 * finds the shown ad changed. forget must run when one of these objects is destroyed elsewhere, or
 * sync would use a dead pointer.
 */
#include "platform/sdk/ad_overlay.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/operations.h"
#include "platform/core/rect_transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/focus_marks.h"
#include "platform/ui/widgets.h"

namespace sp {
namespace {
constexpr int kSortOrder = 1000;  // above every game canvas
// Canvas units per density-independent pixel: a 320 by 50 banner becomes a strip of 640 by 100.
constexpr float kDpToReference = 2.0f;

const char* displayName(AdNetwork n) {
  switch (n) {
    case AdNetwork::AdMob: return "AdMob";
    case AdNetwork::AppLovin: return "AppLovin";
    case AdNetwork::IronSource: return "ironSource";
    case AdNetwork::Vireo: return "Vireo Ads";
  }
  return "?";
}

// The anchor doubles as the pivot, so position is the offset between the same corner of parent and
// child: {1, 1} with {-80, -80} puts the child's top-right corner 80 units in from the parent's.
RectTransform& placeAt(Object& o, Vec2 anchor, Vec2 position, Vec2 size) {
  auto& rt = o.addComponent<RectTransform>();
  rt.anchorMin = rt.anchorMax = rt.pivot = anchor;
  rt.anchoredPosition = position;
  rt.sizeDelta = size;
  return rt;
}

Text& textAt(Object& parent, std::string name, std::string text, Vec2 position, float size) {
  Object& o = parent.createChild(std::move(name));
  placeAt(o, {0.5f, 0.5f}, position, {1600.0f, size * 1.6f});
  Text& t = o.addComponent<Text>();
  t.text = std::move(text);
  t.fontSize = size;
  return t;
}

Vec2 anchorOf(BannerSpot spot) {
  switch (spot) {
    case BannerSpot::Top: return {0.5f, 1.0f};
    case BannerSpot::TopLeft: return {0.0f, 1.0f};
    case BannerSpot::TopRight: return {1.0f, 1.0f};
    case BannerSpot::Bottom: return {0.5f, 0.0f};
    case BannerSpot::BottomLeft: return {0.0f, 0.0f};
    case BannerSpot::BottomRight: return {1.0f, 0.0f};
    case BannerSpot::Center: return {0.5f, 0.5f};
  }
  return {0.5f, 0.0f};
}

// Two absent banners are equal. Past the first line both are present or both absent, so testing a
// alone guards both dereferences.
bool sameBanner(const std::optional<BannerState>& a, const std::optional<BannerState>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || (a->visible == b->visible && a->spot == b->spot && a->width == b->width && a->height == b->height);
}
}  // namespace

void AdScreen::Close() { AdService::current().closeShowing(); }

void AdScreen::update() {
  if (!countdown) return;
  const float left = AdService::current().remaining();
  // Rounded up, so 4.2 seconds left reads 5 and the count does not show 0 before the closing text.
  countdown->text = left > 0.0f ? "Ends in " + std::to_string(static_cast<int>(std::ceil(left))) : "Thanks for watching";
}

SP_OPERATIONS(AdScreen, Close);

Object& AdOverlay::buildScreen(Engine& engine, const AdService::Showing& showing) {
  Object& root = engine.persistentScene().createObject("AdScreen");
  Canvas& canvas = root.addComponent<Canvas>();
  canvas.sortOrder = kSortOrder;
  Object& card = root.createChild("Card");
  card.addComponent<RectTransform>().fill();
  card.addComponent<Image>().color = Color::rgb(0x101010, 0.96f);  // blocks the game behind
  AdScreen& screen = root.addComponent<AdScreen>();
  textAt(card, "Title", std::string(displayName(showing.network)) + " " + showing.label, {0.0f, 120.0f}, 72.0f);
  textAt(card, "Notice", "Simulated advertisement", {0.0f, 20.0f}, 36.0f);
  // The component keeps a pointer to this text; both sit under root and so go together.
  screen.countdown = &textAt(card, "Countdown", "", {0.0f, -100.0f}, 48.0f);
  Object& close = card.createChild("Close");
  placeAt(close, {1.0f, 1.0f}, {-80.0f, -80.0f}, {96.0f, 96.0f});
  close.addComponent<Image>().color = Color::rgb(0x444444);
  Button& closeButton = close.addComponent<Button>();
  closeButton.bind(screen, "Close");
  textAt(close, "Label", "X", {0.0f, 0.0f}, 48.0f);
  // As a network's own full-screen ad takes the back key: it closes the ad, and no screen under
  // it sees the press.
  card.addComponent<BackCloses>().closeButton = &closeButton;
  return root;
}

Object& AdOverlay::buildBanner(Engine& engine, AdNetwork network, const BannerState& banner) {
  Object& root = engine.persistentScene().createObject(std::string("AdBanner_") + adNetworkName(network));
  // One below the card, so a full-screen ad covers the banners.
  root.addComponent<Canvas>().sortOrder = kSortOrder - 1;
  Object& strip = root.createChild("Strip");
  placeAt(strip, anchorOf(banner.spot), {0.0f, 0.0f},
          {static_cast<float>(banner.width) * kDpToReference, static_cast<float>(banner.height) * kDpToReference});
  strip.addComponent<Image>().color = Color::rgb(0xf2f2f2);
  Text& t = textAt(strip, "Label", std::string(displayName(network)) + " banner", {0.0f, 0.0f}, 32.0f);
  t.color = Color::rgb(0x202020);
  return root;
}

void AdOverlay::sync(Engine& engine) {
  const auto& showing = service_.showing();
  const long want = showing ? showing->id : -1;
  // An ad that directly follows another has a new id, so its card replaces the old one within this
  // call.
  if (screen_ && want != screenFor_) {
    engine.destroy(*screen_);
    screen_ = nullptr;
  }
  if (showing && !screen_) screen_ = &buildScreen(engine, *showing);
  screenFor_ = want;

  for (AdNetwork n : kAdNetworks) {
    const size_t i = static_cast<size_t>(n);
    const auto& banner = service_.banner(n);
    // The second test catches a strip that forget has cleared: the banner state is unchanged, yet
    // a visible banner without an object must be built again.
    if (sameBanner(banner, shownBanners_[i]) && (banners_[i] != nullptr) == (banner && banner->visible)) continue;
    if (banners_[i]) engine.destroy(*banners_[i]);
    banners_[i] = banner && banner->visible ? &buildBanner(engine, n, *banner) : nullptr;
    shownBanners_[i] = banner;
  }
}

// Clearing the pointer is enough: the next sync finds it missing and rebuilds what the service
// still shows.
void AdOverlay::forget(Object& object) {
  if (screen_ == &object) screen_ = nullptr;
  for (Object*& b : banners_)
    if (b == &object) b = nullptr;
}

}  // namespace sp
