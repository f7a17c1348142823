// The video promos: which apps go where, the skip, the end picture, the close, and the mends
// (the video ends by itself; a missing video goes straight to its end picture).
#include "platform/core/object.h"
#include "platform/media/video_player.h"
#include "platform/ui/widgets.h"
#include "promo_fixture.h"

namespace promo::test {
namespace {

class VideoPromoTest : public PromoTest {
 protected:
  VideoPromoTest() { video_ = readFile(kMedia / "steps.mp4"); }

  std::string app(int i, const char* full) {
    const std::string n = std::to_string(i);
    serve("/v" + n + ".mp4", video_);
    serve("/i" + n + ".png", picture_);
    return R"({"AppTitle": "App)" + n + R"(", "VideoURL": ")" + url("/v" + n + ".mp4") + R"(", "ImageURL": ")" +
           url("/i" + n + ".png") + R"(", "Id": "com.example.app)" + n + R"(", "IsFullScreen": ")" + full + "\"}";
  }
  std::string descriptor(std::vector<std::string> apps) {
    std::string list;
    for (size_t i = 0; i < apps.size(); ++i) list += (i ? "," : "") + apps[i];
    return R"({"Version": 1, "AppsList-Android": [)" + list + "]}";
  }

  VideoCrossPromotionHandler& load(const std::string& configUrl) {
    VideoCrossPromotionHandler* made = nullptr;
    scene([&](sp::Scene& s) {
      sp::Object& root = s.createObject("CrossPromotionFullScreen");
      auto& h = root.addComponent<VideoCrossPromotionHandler>();
      made = &h;
      h.configFileUrl = configUrl;
      h.TimeToShowSkip = 1.0f;
      h.CrossPromoVideoPlayer = &root.createChild("Small").addComponent<sp::VideoPlayer>();
      h.CrossPromoVideoPlayer->isLooping = true;
      h.CrossPromoVideoPlayer->mute = true;
      h.FullScreenPromoPlayer = &root.createChild("Full").addComponent<sp::VideoPlayer>();
      sp::Object& small = root.createChild("SmallPromo");
      h.PromoVideoImage = &small.addComponent<sp::RawImage>();
      small.addComponent<sp::Button>();
      small.setActive(false);
      sp::Object& full = root.createChild("FullScreenPromo");
      h.FullScreenVideoPromoImage = &full.addComponent<sp::RawImage>();
      full.addComponent<sp::Button>();
      h.FullScreenPromoSkipButton = &full.createChild("Skip").addComponent<sp::Button>();
      h.FullScreenAdCloseButton = &full.createChild("Close").addComponent<sp::Button>();
      h.FullScreenPromoSkipButton->object().setActive(false);
      h.FullScreenAdCloseButton->object().setActive(false);
      full.setActive(false);
    });
    return *made;
  }
  static bool shown(sp::Component* c) { return c->object().activeSelf(); }
  void tap(sp::Component* surface) { surface->object().getComponent<sp::Button>()->click(); }

  std::string video_;
};

TEST_F(VideoPromoTest, FullScreenAppsGetEndPicturesAndEachPromoPicksOnlyItsOwnApps) {
  serve("/d.json", descriptor({app(0, "Yes"), app(1, "No"), app(2, "No")}));
  VideoCrossPromotionHandler& h = load(url("/d.json"));
  ASSERT_TRUE(until([&] { return shown(h.PromoVideoImage); }));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(hits("/v" + std::to_string(i) + ".mp4"), 1);
  EXPECT_EQ(hits("/i0.png"), 1);
  EXPECT_EQ(hits("/i1.png") + hits("/i2.png"), 0);
  EXPECT_NE(h.randomNumberofApps, 0);
  EXPECT_TRUE(h.CrossPromoVideoPlayer->isPlaying());
  for (int i = 0; i < 5; ++i) {
    h.PlayFullScreenPromoVideo();
    EXPECT_EQ(h.fullScreenApp(), 0);
  }
  tap(h.PromoVideoImage);
  EXPECT_EQ(engine().app().openedUrls().back(), "https://play.google.com/store/apps/details?id=" + h.id);
}

TEST_F(VideoPromoTest, SkipComesOnceAfterItsTimeThenTheVideoEndsOnItsPicture) {
  serve("/d.json", descriptor({app(0, "Yes")}));
  VideoCrossPromotionHandler& h = load(url("/d.json"));
  ASSERT_TRUE(until([&] { return exists("ImageCrossPromo_0.png") && h.currentDescriptor(); }));
  frames(2);
  h.PlayFullScreenPromoVideo();
  EXPECT_TRUE(h.isFullScreenPlaying);
  EXPECT_EQ(h.FullScreenVideoPromoImage->texture, h.FullScreenPromoPlayer->texture());
  int skipShownAt = -1;
  for (int f = 0; f < 400 && h.isFullScreenPlaying; ++f) {
    frames(1);
    if (skipShownAt < 0 && shown(h.FullScreenPromoSkipButton)) {
      skipShownAt = f;
      EXPECT_GT(h.FullScreenPromoPlayer->time(), h.TimeToShowSkip);
      EXPECT_TRUE(h.isSkipEnable);
    }
  }
  EXPECT_GE(skipShownAt, 0);
  // Ended by itself: end picture, close button, no skip; the surface stays and still taps through.
  EXPECT_FALSE(h.isFullScreenPlaying);
  EXPECT_TRUE(h.FullScreenPromoPlayer->ended() || !h.FullScreenPromoPlayer->isPlaying());
  EXPECT_FALSE(shown(h.FullScreenPromoSkipButton));
  EXPECT_TRUE(shown(h.FullScreenAdCloseButton));
  ASSERT_TRUE(h.FullScreenTexture);
  EXPECT_EQ(h.FullScreenVideoPromoImage->texture, h.FullScreenTexture);
  tap(h.FullScreenVideoPromoImage);
  EXPECT_EQ(engine().app().openedUrls().back(), "https://play.google.com/store/apps/details?id=com.example.app0");
  h.CloseFullScreenAd();
  EXPECT_FALSE(shown(h.FullScreenVideoPromoImage));
  EXPECT_FALSE(shown(h.FullScreenAdCloseButton));
}

TEST_F(VideoPromoTest, SkippingStopsAtOnceOnTheEndPicture) {
  serve("/d.json", descriptor({app(0, "Yes")}));
  VideoCrossPromotionHandler& h = load(url("/d.json"));
  ASSERT_TRUE(until([&] { return exists("ImageCrossPromo_0.png") && h.currentDescriptor(); }));
  frames(2);
  h.PlayFullScreenPromoVideo();
  frames(10);
  h.StopFullScreenVideoPromo();
  EXPECT_FALSE(h.FullScreenPromoPlayer->isPlaying());
  EXPECT_FALSE(h.isFullScreenPlaying);
  EXPECT_TRUE(shown(h.FullScreenAdCloseButton));
  EXPECT_EQ(h.FullScreenVideoPromoImage->texture, h.FullScreenTexture);
}

TEST_F(VideoPromoTest, AnAppWhoseVideoNeverArrivedGoesStraightToItsEndPicture) {
  std::string d = descriptor({app(0, "Yes")});
  serve("/v0.mp4", "", 500);
  serve("/d.json", d);
  VideoCrossPromotionHandler& h = load(url("/d.json"));
  ASSERT_TRUE(until([&] { return logged("SelfCrossPromo: Failded to load videos") == 1 && exists("ImageCrossPromo_0.png"); }));
  frames(3);
  EXPECT_FALSE(exists("VideoCrossPromo_0.mp4"));
  h.PlayFullScreenPromoVideo();
  EXPECT_FALSE(h.isFullScreenPlaying);
  EXPECT_TRUE(shown(h.FullScreenVideoPromoImage));
  EXPECT_TRUE(shown(h.FullScreenAdCloseButton));
  EXPECT_EQ(h.FullScreenVideoPromoImage->texture, h.FullScreenTexture);
}

TEST_F(VideoPromoTest, AVideoThatIsNotOneEndsTheShowingToo) {
  serve("/d.json", descriptor({app(0, "Maybe")}));
  serve("/v0.mp4", "this is not a video");
  VideoCrossPromotionHandler& h = load(url("/d.json"));
  ASSERT_TRUE(until([&] { return exists("VideoCrossPromo_0.mp4") && shown(h.PromoVideoImage); }));
  EXPECT_EQ(hits("/i0.png"), 0);  // neither "Yes" nor "No": both promos, no end picture
  h.PlayFullScreenPromoVideo();
  ASSERT_TRUE(until([&] { return !h.isFullScreenPlaying; }, 2000ms));
  EXPECT_TRUE(shown(h.FullScreenAdCloseButton));
  EXPECT_EQ(h.FullScreenTexture, nullptr);
}

TEST_F(VideoPromoTest, WithoutAQualifyingAppThereIsNoPickAndOneWarning) {
  serve("/d.json", descriptor({app(0, "Yes")}));
  VideoCrossPromotionHandler& h = load(url("/d.json"));
  ASSERT_TRUE(until([&] { return logged("SelfCrossPromo: no app to show") == 1; }));
  EXPECT_FALSE(shown(h.PromoVideoImage));
  EXPECT_FALSE(h.hasPick());

  serve("/d.json", descriptor({app(0, "No")}));
  VideoCrossPromotionHandler::_updatesChecked = false;
  sp::Log::clear();
  fs::remove(dir_ / "VideoCrossPromotion.json");
  VideoCrossPromotionHandler& g = load(url("/d.json"));
  ASSERT_TRUE(until([&] { return shown(g.PromoVideoImage); }));
  EXPECT_TRUE(g.hasPick());
  g.PlayFullScreenPromoVideo();
  g.PlayFullScreenPromoVideo();
  EXPECT_FALSE(shown(g.FullScreenVideoPromoImage));
  EXPECT_EQ(logged("SelfCrossPromo: no app to show"), 1);
}

TEST_F(VideoPromoTest, AnEmptyAddressSwitchesTheWholeTreeOff) {
  VideoCrossPromotionHandler& h = load("");
  frames(2);
  EXPECT_FALSE(h.object().activeInHierarchy());
  EXPECT_EQ(logged("VideoCrossPromotion Disabled."), 1);
  EXPECT_EQ(engine().findComponent("VideoCrossPromotionHandler"), nullptr);
  EXPECT_FALSE(exists("VideoCrossPromotion.json"));
}

TEST_F(VideoPromoTest, TheFullScreenWindowOpensTwiceAndClosesAfterItsDelay) {
  serve("/d.json", pictureDescriptor(1, 1));
  FullscreenCrossPromotionHandler* h = nullptr;
  scene([&](sp::Scene& s) {
    sp::Object& o = s.createObject("Fullscreen");
    h = &o.addComponent<FullscreenCrossPromotionHandler>();
    h->configFileUrl = url("/d.json");
    h->PromoWindow = &s.createObject("PromoWindow");
    h->PromoImage = &h->PromoWindow->createChild("Picture").addComponent<sp::Image>();
    h->PlayBtn = &h->PromoWindow->createChild("Play").addComponent<sp::Button>();
    h->PromoWindow->setActive(false);
  });
  ASSERT_TRUE(until([&] { return !h->id.empty(); }));
  EXPECT_TRUE(h->PromoImage->sprite);
  h->OpenPromotion();
  h->OpenPromotion();
  EXPECT_TRUE(h->PromoWindow->activeSelf());
  h->CloseFullscreenCrosspormotion();
  seconds(0.5);
  EXPECT_TRUE(h->PromoWindow->activeSelf());
  seconds(0.1);
  EXPECT_FALSE(h->PromoWindow->activeSelf());
  h->PlayBtn->click();
  EXPECT_EQ(engine().app().openedUrls().back(), "https://play.google.com/store/apps/details?id=com.example.app0");
}

}  // namespace
}  // namespace promo::test
