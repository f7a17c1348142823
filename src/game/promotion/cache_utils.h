#pragma once
// Where each promotion handler keeps its files: its descriptor and the pictures and videos of
// its apps, directly in the persistent data directory, named by app index. One table of
// names per handler; the helper classes (Utils, NativeAdsUtils, ...) read their table.
#include <memory>
#include <string>

namespace sp {
struct Sprite;
struct Texture;
}  // namespace sp

namespace promo {

enum class MediaKind { Pictures, Videos };

struct HandlerNames {
  const char* prefix;          // log prefix
  const char* descriptorFile;  // "Kestrel_MoreApps.json"
  const char* picturePrefix;   // picture of app i: prefix + i + ".png"
  const char* videoPrefix;     // video of app i: prefix + i + ".mp4"; nullptr: no videos
  const char* baseName;        // the descriptor's name under --promo-base
  MediaKind kind;
  bool logsParseDescription;   // the more-apps list also logs why a parse failed
};

inline constexpr HandlerNames kMoreApps{"MoreAppsPage: ", "Kestrel_MoreApps.json", "MoreAppIcon_", nullptr,
                                        "more-apps.json", MediaKind::Pictures, true};
inline constexpr HandlerNames kNativeAds{"NativeAds: ", "Kestrel_NativeAds.json", "NativeAds_", nullptr,
                                         "native-ads.json", MediaKind::Pictures, false};
inline constexpr HandlerNames kSelfPromo{"SelfCrossPromo: ", "Kestrel_SelfCrossPromo.json", "SelfCrossPromo_", nullptr,
                                         "self-promo.json", MediaKind::Pictures, false};
inline constexpr HandlerNames kVideoPromo{"SelfCrossPromo: ", "VideoCrossPromotion.json", "ImageCrossPromo_",
                                          "VideoCrossPromo_", "video-promo.json", MediaKind::Videos, false};
inline constexpr HandlerNames kFullscreenPromo{"SelfCrossPromo: ", "FullscreenCrossPromo.json",
                                               "FullscreenCrossPromotion", nullptr, "fullscreen-promo.json",
                                               MediaKind::Pictures, false};

// File names inside the data directory.
std::string pictureName(const HandlerNames& n, int index);
std::string videoName(const HandlerNames& n, int index);
// Full paths ("" without a data directory) and existence.
std::string pathOf(const std::string& name);
bool fileExists(const std::string& name);

// A picture file into a texture: none when missing; the 2 x 2 texture when it does not decode.
std::shared_ptr<sp::Texture> LoadPNG(const std::string& filePath);
// A copy of the texture as a sprite of the whole picture (centre pivot, 40 pixels per unit).
std::shared_ptr<sp::Sprite> SpriteFromTex2d(const std::shared_ptr<sp::Texture>& texture);

template <const HandlerNames& N>
struct CacheUtils {
  static constexpr const char* MORE_APPS_FILENAME = N.descriptorFile;
  static std::string GetSettingsFilePath() { return pathOf(N.descriptorFile); }
  static bool ConfigFileExists() { return fileExists(N.descriptorFile); }
  static std::string GetImagePath(int index) { return pathOf(pictureName(N, index)); }
  static std::shared_ptr<sp::Texture> LoadPNG(const std::string& filePath) { return promo::LoadPNG(filePath); }
  static std::shared_ptr<sp::Sprite> SpriteFromTex2d(const std::shared_ptr<sp::Texture>& t) {
    return promo::SpriteFromTex2d(t);
  }
  static std::shared_ptr<sp::Sprite> GetSprite(int index) { return SpriteFromTex2d(LoadPNG(GetImagePath(index))); }
  // The video handler's.
  static std::string GetVideoPath(int index) { return pathOf(videoName(N, index)); }
  static std::shared_ptr<sp::Texture> GetTexture(int index) { return LoadPNG(GetImagePath(index)); }
};

}  // namespace promo

namespace Kestrel::MoreAppsPage {
struct Utils : promo::CacheUtils<promo::kMoreApps> {};
}  // namespace Kestrel::MoreAppsPage
namespace Kestrel::SelfCrossPromo {
struct NativeAdsUtils : promo::CacheUtils<promo::kNativeAds> {};
struct SelfCrossPromoUtils : promo::CacheUtils<promo::kSelfPromo> {};
struct VideoCrossPromoUtils : promo::CacheUtils<promo::kVideoPromo> {};
}  // namespace Kestrel::SelfCrossPromo
struct FullscreenCrossPromoUtils : promo::CacheUtils<promo::kFullscreenPromo> {};
