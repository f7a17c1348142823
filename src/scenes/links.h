#pragma once
// The outward addresses that the menus' link buttons pass to their operations. The rate link
// of the mode selection is built from the app's own identifier (RateUs::storePageUrl).
namespace scenes::links {

inline constexpr const char* kMoreApps = "https://play.google.com/store/apps/developer?id=Skypark+Games";
inline constexpr const char* kPrivacyPolicy = "https://skypark-games.example/privacy-policy";

}  // namespace scenes::links
