#pragma once
// The one mechanism behind the five promotion handlers: the descriptor (parse, cache file,
// version rule, trimming), the media downloads, the store action and the picks. A handler is a
// PromotionHandler with its table of names (cache_utils.h) and its own presentation (updateUI).
//
// Cycle: start -> cached descriptor? updateUI(false) : checkForUpdates()
//        checkForUpdates -> DownloadJsonDescriptor -> update step -> updateUI(forceReplace)
//        updateUI(false) ends with checkForUpdates() once per handler class and process.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/promotion/cache_utils.h"
#include "game/promotion/media_record.h"
#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/core/json_parse.h"

namespace promo {

// One app object of a descriptor. A key missing from the object stays absent (nullopt).
struct AppItem {
  std::optional<std::string> AppTitle;
  std::optional<std::string> IconUrl;
  std::optional<std::string> Id;
  // The video handler's apps.
  std::optional<std::string> VideoURL;
  std::optional<std::string> ImageURL;
  std::optional<std::string> IsFullScreen;

  void Print(MediaKind kind) const;
};

struct Descriptor {
  int32_t AppsCount = 0;
  int32_t Version = 0;
  std::vector<AppItem> Items;

  void Print() const;
};

// Text of an optional string ("" when absent).
inline const std::string& text(const std::optional<std::string>& s) {
  static const std::string kNone;
  return s ? *s : kNone;
}

// The descriptor base (--promo-base): when set, a handler's descriptor URL is the base joined
// with its fixed name, whatever the scene says.
void setPromoBase(std::string base);
const std::string& promoBase();
std::string joinUrl(const std::string& base, const std::string& name);

// Runs a routine that produces values into a slot and keeps the last one: wait on routine(),
// then read result().
template <class T>
class RoutineWithData {
 public:
  using Target = std::function<sp::Routine(std::shared_ptr<T>)>;
  RoutineWithData(sp::Component& owner, Target target)
      : result_(std::make_shared<T>()), done_(std::make_shared<bool>(false)), target_(std::move(target)) {
    owner.startRoutine(Run(target_, result_, done_));
  }
  sp::WaitUntil routine() const {
    return sp::WaitUntil{[done = done_] { return *done; }};
  }
  const T& result() const { return *result_; }

 private:
  static sp::Routine Run(Target target, std::shared_ptr<T> result, std::shared_ptr<bool> done) {
    co_await target(result);
    *done = true;
  }
  std::shared_ptr<T> result_;
  std::shared_ptr<bool> done_;
  Target target_;
};

class PromotionHandler : public sp::Component {
 public:
  static constexpr const char* KEY_VERSION = "Version";
  static constexpr const char* KEY_APPLIST = "AppsList";
  static constexpr const char* KEY_IOS = "-iOS";
  static constexpr const char* KEY_ANDROID = "-Android";

  bool logOn = false;
  std::string configFileUrl;

  const std::optional<Descriptor>& currentDescriptor() const { return _currentDesc; }
  // Whether the last presentation picked an app for the tile (or the small video promo).
  bool hasPick() const { return hasPick_; }
  const HandlerNames& names() const { return names_; }

  // Catalogue text is bounded as it is read: a longer title is cut at a character, a longer id
  // or URL leaves its app out.
  static constexpr size_t kMaxTitleBytes = 120;
  static constexpr size_t kMaxIdBytes = 256;
  static constexpr size_t kMaxUrlBytes = 2048;

  // The app of one list entry; nullopt with `refused` naming the field ("Id is 300 bytes, above
  // 256") when it is left out.
  static std::optional<AppItem> parseItem(const nlohmann::json& node, MediaKind kind, std::string& refused);
  // The descriptor in `json`, or nullopt after "Json parse error" with the handler's prefix.
  static std::optional<Descriptor> parseResponse(const std::string& json, const HandlerNames& names);

 protected:
  PromotionHandler(const HandlerNames& names, bool& updatesChecked)
      : names_(names), updatesChecked_(updatesChecked), media_(names) {}

  // The handler's URL from --promo-base, when given.
  void applyPromoBase();
  // The common start: the cached descriptor and updateUI(false), or the first-run download.
  void commonStart();
  void checkForUpdates();
  sp::Routine DownloadJsonDescriptor();
  // The update step (updateMoreAppsPage / updateNativeAds).
  sp::Routine updateDescriptor(std::string responseJson);
  virtual sp::Routine updateUI(bool forceReplace) = 0;
  // The shared tail of updateUI.
  void checkAfterPresentation(bool forceReplace);

  // Fetches url into the data-directory file `file` for the descriptor in use; result true when
  // written (and recorded as that descriptor's).
  sp::Routine downloadTo(std::string url, std::string file, std::shared_ptr<bool> result, bool logUrl = false);
  // The picture loop of updateUI: every app whose picture is missing (or all when forceReplace)
  // is fetched in turn, `only` filtering the apps that have a picture at all.
  sp::Routine pictureLoop(bool forceReplace, std::string failText, std::function<bool(const AppItem&)> only = {});
  // The media download of app index's picture, into out.
  sp::Routine downloadImage(int index, std::shared_ptr<bool> out);
  // Whether app index's picture (video) on disk is the one the descriptor in use names: fetched
  // from its address for its version (media_record.h). Only such files are shown.
  bool havePicture(int index) const;
  bool haveVideo(int index) const;
  std::string pictureUrl(int index) const;

  // The store page of `id`, as a click action.
  std::function<void()> getBtnAction(const std::string& id) const;

  // Uniformly one of the apps that `allowed` accepts; nullopt (warned once) when none does.
  std::optional<int> pick(const std::function<bool(const AppItem&)>& allowed);

  void info(const std::string& text) const;
  void logError(const std::string& text) const;

  std::optional<Descriptor> _currentDesc;
  bool hasPick_ = false;

 private:
  const HandlerNames& names_;
  bool& updatesChecked_;
  MediaRecord media_;
  bool warnedNoPick_ = false;
};

// The running app's own package identifier.
const std::string& ownIdentifier();

}  // namespace promo
