/*
 * Fetches the media a descriptor names and drives two separate players. updateUI() downloads what
 * is not current, then picks one app for the menu and starts its video. PlayFullScreenPromoVideo()
 * makes its own pick and sets isFullScreenPlaying, which lets update() watch the player. The
 * showing ends in StopFullScreenVideoPromo(), directly or through VideoCompleted(), and
 * CloseFullScreenAd() then hides the surface.
 */
#include "game/promotion/VideoCrossPromotionHandler.h"

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/operations.h"
#include "platform/media/video_player.h"
#include "platform/ui/widgets.h"

using namespace sp;
using Kestrel::SelfCrossPromo::VideoCrossPromoUtils;

namespace {
SP_OPERATIONS(VideoCrossPromotionHandler, PlayFullScreenPromoVideo, StopFullScreenVideoPromo, VideoCompleted,
              CloseFullScreenAd);

bool fullScreenOnly(const promo::AppItem& a) { return promo::text(a.IsFullScreen) == "Yes"; }
// This test and the next overlap on purpose of their conditions: "Yes" passes only for full
// screen, "No" only for the menu, and a value that is neither passes both.
bool smallAllowed(const promo::AppItem& a) { return promo::text(a.IsFullScreen) != "Yes"; }
bool fullScreenAllowed(const promo::AppItem& a) { return promo::text(a.IsFullScreen) != "No"; }

void show(Component* c, bool on) {
  if (c) c->object().setActive(on);
}

Object* topmost(Object& o) {
  Object* top = &o;
  while (top->parent()) top = top->parent();
  return top;
}
}  // namespace

void VideoCrossPromotionHandler::start() {
  applyPromoBase();
  if (configFileUrl.empty()) {
    // Without an address the root of the whole object tree is switched off, not just this object,
    // and commonStart() is not reached, so a cached descriptor is not used either.
    topmost(object())->setActive(false);
    Log::info("VideoCrossPromotion Disabled.");
    return;
  }
  commonStart();
}

sp::Routine VideoCrossPromotionHandler::DownloadVideo(int index, std::shared_ptr<bool> out) {
  std::string url = promo::text(_currentDesc->Items[static_cast<size_t>(index)].VideoURL);
  co_await downloadTo(std::move(url), promo::videoName(names(), index), std::move(out), true);
}

sp::Routine VideoCrossPromotionHandler::updateUI(bool forceReplace) {
  if (!_currentDesc) {
    logError("desciptor is NULL");
    co_return;
  }
  for (int i = 0; _currentDesc && i < _currentDesc->AppsCount; ++i) {
    if (!forceReplace && haveVideo(i)) continue;
    promo::RoutineWithData<bool> data(*this, [this, i](std::shared_ptr<bool> o) { return DownloadVideo(i, std::move(o)); });
    co_await data.routine();
    // A failed video does not stop the loop; haveVideo() is asked again before a video is played.
    if (!data.result()) logError("Failded to load videos");
  }
  // Pictures are fetched only for apps marked "Yes"; the menu promo needs none, as it plays a
  // video.
  co_await pictureLoop(forceReplace, "Failded to load image", fullScreenOnly);

  const auto k = pick(smallAllowed);
  hasPick_ = k.has_value();
  if (k) {
    randomNumberofApps = *k;
    id = promo::text(_currentDesc->Items[static_cast<size_t>(*k)].Id);
    show(PromoVideoImage, true);
    if (CrossPromoVideoPlayer && haveVideo(*k)) {
      CrossPromoVideoPlayer->source = VideoCrossPromoUtils::GetVideoPath(*k);
      CrossPromoVideoPlayer->play();
    }
    if (PromoVideoImage)
      if (auto* b = PromoVideoImage->object().getComponent<Button>()) b->setCallback("StorePage", getBtnAction(id));
  }
  checkAfterPresentation(forceReplace);
}

// Without a descriptor or an allowed app this returns before changing anything, so fullScreenApp()
// still names the earlier showing.
void VideoCrossPromotionHandler::PlayFullScreenPromoVideo() {
  if (!_currentDesc) return;
  const auto k = pick(fullScreenAllowed);
  if (!k) return;
  fullScreenApp_ = *k;
  const std::string appId = promo::text(_currentDesc->Items[static_cast<size_t>(*k)].Id);
  if (FullScreenVideoPromoImage) {
    if (auto* b = FullScreenVideoPromoImage->object().getComponent<Button>())
      b->setCallback("StorePage", getBtnAction(appId));
  }
  show(FullScreenVideoPromoImage, true);
  // Loaded before playback because StopFullScreenVideoPromo() puts it on the surface, also in the
  // branch below that skips the video. It is null when no current picture exists.
  FullScreenTexture = havePicture(*k) ? VideoCrossPromoUtils::GetTexture(*k) : nullptr;
  if (!haveVideo(*k) || !FullScreenPromoPlayer) {
    // Its video never arrived: straight to the end picture and the close button.
    StopFullScreenVideoPromo();
    return;
  }
  FullScreenPromoPlayer->source = VideoCrossPromoUtils::GetVideoPath(*k);
  if (FullScreenVideoPromoImage) FullScreenVideoPromoImage->texture = FullScreenPromoPlayer->texture();
  FullScreenPromoPlayer->play();
  isSkipEnable = false;
  isFullScreenPlaying = true;
}

void VideoCrossPromotionHandler::update() {
  if (!isFullScreenPlaying || !FullScreenPromoPlayer) return;
  // isSkipEnable makes this happen once per showing: with a limit of 5, the first update whose
  // player time is above 5 shows the button.
  if (FullScreenPromoPlayer->time() > TimeToShowSkip && !isSkipEnable) {
    isSkipEnable = true;
    show(FullScreenPromoSkipButton, true);
  }
  // The player stops at its last picture and says so: that is the end of the showing.
  if (FullScreenPromoPlayer->ended()) VideoCompleted();
}

void VideoCrossPromotionHandler::VideoCompleted() {
  isSkipEnable = false;
  // Cleared so that the next update() returns early and the end is handled once.
  isFullScreenPlaying = false;
  show(FullScreenPromoSkipButton, false);
  show(FullScreenAdCloseButton, true);
  StopFullScreenVideoPromo();
}

void VideoCrossPromotionHandler::StopFullScreenVideoPromo() {
  if (FullScreenPromoPlayer) FullScreenPromoPlayer->stop();
  isFullScreenPlaying = false;
  show(FullScreenPromoSkipButton, false);
  show(FullScreenAdCloseButton, true);
  // Takes the player's texture off the surface and puts the end picture there.
  if (FullScreenVideoPromoImage) FullScreenVideoPromoImage->texture = FullScreenTexture;
}

void VideoCrossPromotionHandler::CloseFullScreenAd() {
  show(FullScreenVideoPromoImage, false);
  show(FullScreenAdCloseButton, false);
}
