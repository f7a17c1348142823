#include "game/promotion/promo_handler.h"

#include "game/services/RateUs.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/net/http.h"

using sp::Log;

namespace promo {
namespace {

std::string& base() {
  static std::string b;
  return b;
}

}  // namespace

void setPromoBase(std::string b) { base() = std::move(b); }
const std::string& promoBase() { return base(); }

std::string joinUrl(const std::string& b, const std::string& name) {
  if (b.empty()) return name;
  return b.back() == '/' ? b + name : b + "/" + name;
}

const std::string& ownIdentifier() { return sp::engine().app().identifier; }

void AppItem::Print(MediaKind kind) const {
  if (kind == MediaKind::Videos) {
    Log::info("Title: " + text(AppTitle) + ", icon url: " + text(VideoURL) + ", ImageURL: " + text(ImageURL) +
              ", id: " + text(Id) + ", IsFullScreen: " + text(IsFullScreen));
  } else {
    Log::info("Title: " + text(AppTitle) + ", icon url: " + text(IconUrl) + ", id: " + text(Id));
  }
}

void Descriptor::Print() const {
  Log::info("Version: " + std::to_string(Version) + ", AppsCount: " + std::to_string(AppsCount));
}

AppItem PromotionHandler::parseItem(const sp::JsonValue& node, MediaKind kind) {
  AppItem item;
  item.AppTitle = node.member("AppTitle").asString();
  item.Id = node.member("Id").asString();
  if (kind == MediaKind::Videos) {
    item.VideoURL = node.member("VideoURL").asString();
    item.ImageURL = node.member("ImageURL").asString();
    item.IsFullScreen = node.member("IsFullScreen").asString();
  } else {
    item.IconUrl = node.member("IconUrl").asString();
  }
  return item;
}

std::optional<Descriptor> PromotionHandler::parseResponse(const std::string& json, const HandlerNames& names) {
  std::string why;
  auto fail = [&](const std::string& reason) -> std::optional<Descriptor> {
    if (names.logsParseDescription) Log::info(reason);
    Log::error(std::string(names.prefix) + "Json parse error");
    return std::nullopt;
  };
  const auto root = sp::JsonValue::parse(json, &why);
  if (!root) return fail(why);
  if (!root->isObject()) return fail("the descriptor is not a JSON object");
  Descriptor desc;
  desc.Version = root->member(KEY_VERSION).asInt().value_or(0);
  const std::string listKey = std::string(KEY_APPLIST) + KEY_ANDROID;
  if (root->has(listKey)) {
    const sp::JsonValue& list = root->member(listKey);
    if (!list.isArray()) return fail(listKey + " is not an array");
    for (const sp::JsonValue& node : list.items()) {
      if (!node.isObject()) return fail("an app of " + listKey + " is not an object");
      desc.Items.push_back(parseItem(node, names.kind));
    }
  }
  desc.AppsCount = static_cast<int32_t>(desc.Items.size());
  return desc;
}

void PromotionHandler::info(const std::string& line) const {
  if (logOn) Log::info(names_.prefix + line);
}

void PromotionHandler::logError(const std::string& line) const { Log::error(names_.prefix + line); }

void PromotionHandler::applyPromoBase() {
  if (!promoBase().empty()) configFileUrl = joinUrl(promoBase(), names_.baseName);
}

void PromotionHandler::commonStart() {
  if (fileExists(names_.descriptorFile)) {
    sp::DataDir& dir = *sp::engine().dataDir();
    _currentDesc = parseResponse(dir.read(names_.descriptorFile).value_or(std::string()), names_);
  }
  if (_currentDesc) {
    startRoutine("updateUI", updateUI(false));
  } else {
    // No cache, or one that does not parse: the first-run path, whose download replaces it.
    checkForUpdates();
  }
  info("data path: " + pathOf(names_.descriptorFile));
}

void PromotionHandler::checkForUpdates() {
  updatesChecked_ = true;
  startRoutine("DownloadJsonDescriptor", DownloadJsonDescriptor());
}

sp::Routine PromotionHandler::DownloadJsonDescriptor() {
  if (names_.kind == MediaKind::Videos && configFileUrl.empty()) co_return;
  auto request = sp::HttpRequest::get(configFileUrl);
  co_await sp::waitFor(request);
  if (request->succeeded()) {
    info("Descriptor downloaded");
    co_await updateDescriptor(request->text());
  } else {
    logError("WWW error: " + request->error());
  }
}

sp::Routine PromotionHandler::updateDescriptor(std::string responseJson) {
  std::optional<Descriptor> downloaded = parseResponse(responseJson, names_);
  if (!downloaded) {
    logError("Error parsing downloaded descriptor file");
    co_return;
  }
  sp::DataDir* dir = sp::engine().dataDir();
  if (!dir) co_return;
  bool forceReplace = false;
  if (dir->exists(names_.descriptorFile)) {
    // With a file but no descriptor in use (it did not parse, or another instance wrote it
    // meanwhile) there is nothing to compare with: the download is taken.
    if (_currentDesc) {
      if (_currentDesc->Version >= downloaded->Version) {
        info("Downloaded version is not new.");
        co_return;
      }
      for (int i = downloaded->AppsCount; i < _currentDesc->AppsCount; ++i) {
        if (names_.videoPrefix) dir->remove(videoName(names_, i));
        dir->remove(pictureName(names_, i));
      }
    }
    forceReplace = true;
  } else {
    info("First time file load");
  }
  if (!dir->write(names_.descriptorFile, responseJson)) {
    logError("cannot write " + std::string(names_.descriptorFile) + ": " + dir->error());
    co_return;
  }
  _currentDesc = std::move(downloaded);
  co_await updateUI(forceReplace);
}

void PromotionHandler::checkAfterPresentation(bool forceReplace) {
  if (!forceReplace && !updatesChecked_) checkForUpdates();
}

sp::Routine PromotionHandler::downloadTo(std::string url, std::string file, std::shared_ptr<bool> result,
                                         bool logUrl) {
  *result = false;
  auto request = sp::HttpRequest::get(url);
  co_await sp::waitFor(request);
  if (logUrl) Log::info(url);
  if (!request->succeeded()) {
    logError("WWW error: " + request->error());
    co_return;
  }
  sp::DataDir* dir = sp::engine().dataDir();
  if (!dir || !dir->write(file, request->text())) {
    logError("cannot write " + file + (dir ? ": " + dir->error() : std::string()));
    co_return;
  }
  *result = true;
}

sp::Routine PromotionHandler::downloadImage(int index, std::shared_ptr<bool> out) {
  const AppItem& item = _currentDesc->Items[static_cast<size_t>(index)];
  std::string url = text(names_.kind == MediaKind::Videos ? item.ImageURL : item.IconUrl);
  co_await downloadTo(std::move(url), pictureName(names_, index), std::move(out));
}

sp::Routine PromotionHandler::pictureLoop(bool forceReplace, std::string failText,
                                          std::function<bool(const AppItem&)> only) {
  for (int i = 0; _currentDesc && i < _currentDesc->AppsCount; ++i) {
    if (only && !only(_currentDesc->Items[static_cast<size_t>(i)])) continue;
    if (!forceReplace && fileExists(pictureName(names_, i))) continue;
    RoutineWithData<bool> data(*this, [this, i](std::shared_ptr<bool> out) { return downloadImage(i, std::move(out)); });
    co_await data.routine();
    if (!data.result()) logError(failText);
  }
}

std::function<void()> PromotionHandler::getBtnAction(const std::string& id) const {
  // The identifier comes from a download: it is percent-encoded into the query.
  return [url = RateUs::storePageUrl(id)] { sp::engine().app().openURL(url); };
}

std::optional<int> PromotionHandler::pick(const std::function<bool(const AppItem&)>& allowed) {
  std::vector<int> candidates;
  for (int i = 0; _currentDesc && i < _currentDesc->AppsCount; ++i)
    if (allowed(_currentDesc->Items[static_cast<size_t>(i)])) candidates.push_back(i);
  if (candidates.empty()) {
    if (!warnedNoPick_) Log::warning(std::string(names_.prefix) + "no app to show");
    warnedNoPick_ = true;
    return std::nullopt;
  }
  const int k = sp::engine().random().range(0, static_cast<int>(candidates.size()));
  return candidates[static_cast<size_t>(k)];
}

}  // namespace promo
