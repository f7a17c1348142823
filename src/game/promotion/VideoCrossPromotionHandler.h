#pragma once
// Promotion by video: a small muted promo playing in the menu (an app not marked for full
// screen; a tap opens its store page), and a full-screen promo that the ad facade starts
// (PlayFullScreenPromoVideo): skip after TimeToShowSkip seconds, then the app's end picture
// with a close button; a tap on the surface opens the app's store page.
#include <memory>
#include <string>

#include "game/promotion/promo_handler.h"

namespace sp {
class Button;
class RawImage;
class VideoPlayer;
struct Texture;
}  // namespace sp

class VideoCrossPromotionHandler : public promo::PromotionHandler {
  SP_COMPONENT(VideoCrossPromotionHandler)
 public:
  using AppItem = promo::AppItem;
  using VideoCrossPromoDescriptor = promo::Descriptor;
  static inline bool _updatesChecked = false;

  sp::VideoPlayer* CrossPromoVideoPlayer = nullptr;
  sp::VideoPlayer* FullScreenPromoPlayer = nullptr;
  sp::RawImage* FullScreenVideoPromoImage = nullptr;  // with a Button on its object
  float TimeToShowSkip = 5.0f;
  sp::RawImage* PromoVideoImage = nullptr;  // with a Button on its object
  sp::Button* FullScreenPromoSkipButton = nullptr;
  sp::Button* FullScreenAdCloseButton = nullptr;

  int randomNumberofApps = 0;
  std::string id;
  bool isSkipEnable = false;
  bool isFullScreenPlaying = false;
  std::shared_ptr<sp::Texture> FullScreenTexture;

  VideoCrossPromotionHandler() : PromotionHandler(promo::kVideoPromo, _updatesChecked) {}

  void PlayFullScreenPromoVideo();
  void StopFullScreenVideoPromo();
  void VideoCompleted();
  void CloseFullScreenAd();

  // The app shown full screen last, -1 before the first showing.
  int fullScreenApp() const { return fullScreenApp_; }

 protected:
  void start() override;
  void update() override;
  sp::Routine updateUI(bool forceReplace) override;

 private:
  sp::Routine DownloadVideo(int index, std::shared_ptr<bool> out);
  int fullScreenApp_ = -1;
};
