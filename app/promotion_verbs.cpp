/*
 * Registers a printer that reports the state of the promotion handlers as one JSON object. On each
 * call it looks the handlers up in the current engine and adds an entry under the class name of
 * each one found, so a missing key means that no such handler was found. The small helpers build
 * the parts the entries share, with null standing for a value that does not exist yet.
 */
#include "promotion_verbs.h"

#include "game/promotion/FullscreenCrossPromotionHandler.h"
#include "game/promotion/MoreAppsHandler.h"
#include "game/promotion/MoreAppsScrollController.h"
#include "game/promotion/NativeAdsHandler.h"
#include "game/promotion/SelfCrossPromotionHandler.h"
#include "game/promotion/VideoCrossPromotionHandler.h"
#include "platform/automation/driver.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/media/video_player.h"
#include "platform/ui/widgets.h"

using nlohmann::json;

namespace {

json descriptor(const promo::PromotionHandler& h) {
  json j{{"url", h.configFileUrl}};
  // Without a descriptor both keys stay in the output as null, which keeps "nothing loaded"
  // distinct from a count of 0.
  if (const auto& d = h.currentDescriptor()) {
    j["version"] = d->Version;
    j["apps"] = d->AppsCount;
  } else {
    j["version"] = nullptr;
    j["apps"] = nullptr;
  }
  return j;
}

// Being active in the hierarchy also depends on the parents, so a component under an inactive
// parent counts as not shown.
bool shown(const sp::Component* c) { return c && c->object().activeInHierarchy(); }

json player(const sp::VideoPlayer* p) {
  if (!p) return nullptr;
  return json{{"source", p->source},  {"playing", p->isPlaying()}, {"ended", p->ended()},
              {"time", p->time()},    {"frame", p->frame()},       {"frameCount", p->frameCount()},
              {"sound", p->hasSound()}};
}

json tile(const promo::TileHandler& h) {
  json j = descriptor(h);
  // The number is reported only while a pick exists; otherwise null keeps a leftover or initial
  // value from passing for one.
  j["picked"] = h.hasPick() ? json(h.randomNumberofApps) : json(nullptr);
  j["id"] = h.id;
  j["pictureShown"] = shown(h.PromoImage);
  return j;
}

}  // namespace

void addPromotionPrinter(sp::AutomationDriver& driver) {
  // The lambda captures nothing and finds the engine when it runs, so no handler pointer outlives
  // a scene change.
  driver.addPrinter("promotion", [] {
    sp::Engine& engine = sp::Engine::current();
    json out = json::object();
    if (auto* h = engine.findObjectOfType<MoreAppsHandler>()) {
      json j = descriptor(*h);
      j["buttonShown"] = shown(h->_moreAppsBtn);
      json rows = json::array();
      if (auto* list = h->getComponent<Kestrel::MoreAppsPage::MoreAppsScrollController>()) {
        for (sp::Object* row : list->rows())
          if (sp::Object* name = row->find("AppName")) rows.push_back(name->getComponent<sp::Text>()->text);
        j["firstRow"] = list->firstRow();
      }
      j["rows"] = rows;
      out["MoreAppsHandler"] = j;
    }
    if (auto* h = engine.findObjectOfType<NativeAdsHandler>()) out["NativeAdsHandler"] = tile(*h);
    if (auto* h = engine.findObjectOfType<SelfCrossPromotionHandler>()) out["SelfCrossPromotionHandler"] = tile(*h);
    if (auto* h = engine.findObjectOfType<FullscreenCrossPromotionHandler>()) {
      json j = tile(*h);
      j["windowShown"] = h->PromoWindow && h->PromoWindow->activeInHierarchy();
      out["FullscreenCrossPromotionHandler"] = j;
    }
    if (auto* h = engine.findObjectOfType<VideoCrossPromotionHandler>()) {
      json j = descriptor(*h);
      j["small"] = {{"shown", shown(h->PromoVideoImage)},
                    {"app", h->hasPick() ? json(h->randomNumberofApps) : json(nullptr)},
                    {"id", h->id},
                    {"player", player(h->CrossPromoVideoPlayer)}};
      // The picture counts as an end picture only when the image is visible, no full-screen video
      // is playing and, as checked below, a texture is set.
      const bool endPicture = h->FullScreenVideoPromoImage && !h->isFullScreenPlaying &&
                              shown(h->FullScreenVideoPromoImage);
      j["fullScreen"] = {{"shown", shown(h->FullScreenVideoPromoImage)},
                         {"app", h->fullScreenApp() >= 0 ? json(h->fullScreenApp()) : json(nullptr)},
                         {"playing", h->isFullScreenPlaying},
                         {"endPicture", endPicture && h->FullScreenTexture != nullptr},
                         {"skipShown", shown(h->FullScreenPromoSkipButton)},
                         {"closeShown", shown(h->FullScreenAdCloseButton)},
                         {"player", player(h->FullScreenPromoPlayer)}};
      out["VideoCrossPromotionHandler"] = j;
    }
    return out;
  });
}
