#pragma once
// Stand-in for the engine vendor's video-ad SDK ("Vireo Ads"): supported on phones only,
// initialised with a game identifier, ad placement zones that are each ready or not, and a show
// result of finished, skipped or failed.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/sdk/ad_slot.h"

namespace sp {

enum class ShowResult { Failed, Skipped, Finished };
const char* showResultName(ShowResult result);

struct ShowOptions {
  std::function<void(ShowResult)> resultCallback;
};

class VireoAdsSdk {
 public:
  explicit VireoAdsSdk(AdService& service);

  // The game's queries; like every call, they go into the record.
  bool isSupported() const;
  bool isInitialized() const;
  bool isShowing() const;
  void Initialize(const std::string& gameId, bool testMode);
  // An empty zone is the default zone.
  bool IsReady(const std::string& zone = "") const;
  void Show(const std::string& zone, ShowOptions options);

 private:
  bool supported() const;
  std::string zoneOf(const std::string& zone) const;
  bool ready(const std::string& zone) const;
  AdSlot& slot(const std::string& zone);
  void loadZones();

  AdService& service_;
  bool initializing_ = false;
  bool initialized_ = false;
  bool showing_ = false;
  std::map<std::string, std::unique_ptr<AdSlot>, std::less<>> zones_;
};

}  // namespace sp
