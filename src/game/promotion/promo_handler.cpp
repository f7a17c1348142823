/*
 * Holds the download and cache flow the promotion handlers share. commonStart() uses a cached
 * descriptor if it parses and otherwise goes to checkForUpdates(). That downloads a descriptor,
 * and updateDescriptor() stores it when it is new and runs the handler's updateUI() with it. The
 * handlers fetch media through downloadTo(), which records each file in media_, so havePicture()
 * and haveVideo() can tell whether it belongs to the descriptor in use. Apps are addressed by
 * their index in Items throughout, and the index is also part of the media file names.
 */
#include "game/promotion/promo_handler.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "game/services/RateUs.h"
#include "platform/core/engine.h"
#include "platform/core/json_parse.h"
#include "platform/core/log.h"
#include "platform/net/http.h"

using sp::Log;

namespace promo {
namespace {

// A local static is built on first use, so the base can be set from code that runs before other
// globals are ready.
std::string& base() {
  static std::string b;
  return b;
}

}  // namespace

void setPromoBase(std::string b) { base() = std::move(b); }
const std::string& promoBase() { return base(); }

std::string joinUrl(const std::string& b, const std::string& name) {
  // An empty base gives the bare name; otherwise exactly one slash is added when the base does not
  // end in one.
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

namespace {

using nlohmann::json;

// A whole number within 32 bits, or a string holding one.
std::optional<int32_t> asInt(const json& v) {
  // Unsigned comes first because the JSON library also reports unsigned values as integers, and a
  // very large one would not fit the int64_t read below.
  if (v.is_number_unsigned()) {
    if (v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return v.get<int32_t>();
  } else if (v.is_number_integer()) {
    const int64_t n = v.get<int64_t>();
    if (n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max())
      return static_cast<int32_t>(n);
  } else if (v.is_number_float()) {
    const double d = v.get<double>();
    // 3.0 is taken as 3 and 3.5 is refused. The range is tested before the cast, since casting a
    // double that does not fit is undefined.
    if (std::floor(d) == d && d >= std::numeric_limits<int32_t>::min() && d <= std::numeric_limits<int32_t>::max())
      return static_cast<int32_t>(d);
  } else if (v.is_string()) {
    const std::string& t = v.get_ref<const std::string&>();
    int32_t out = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), out);
    // The whole string has to be used up: "12" gives 12, while "12a" stops at the letter and is
    // refused, as is a leading space or plus sign.
    if (r.ec == std::errc() && r.ptr == t.data() + t.size() && !t.empty()) return out;
  }
  return std::nullopt;
}

// The text of a string member; absent when missing or not a string.
std::optional<std::string> member(const json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// At most max bytes of UTF-8 text (which the parser has checked), ending on a whole character.
std::string cutAtCharacter(std::string text, size_t max) {
  if (text.size() <= max) return text;
  // Steps back while the first byte to be dropped is a continuation byte. With max 4 and "abc"
  // followed by a two-byte letter, text[4] is that letter's second byte, so n becomes 3 and the
  // letter goes as a whole.
  size_t n = max;
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  text.resize(n);
  return text;
}

}  // namespace

// A title that is too long is shortened, but any other text that is too long refuses the app,
// since a cut address or identifier would point elsewhere. Missing members are left absent and do
// not refuse it. On refusal the reason is put in refused.
std::optional<AppItem> PromotionHandler::parseItem(const nlohmann::json& node, MediaKind kind, std::string& refused) {
  AppItem item;
  item.AppTitle = member(node, "AppTitle");
  if (item.AppTitle) item.AppTitle = cutAtCharacter(std::move(*item.AppTitle), kMaxTitleBytes);
  struct Bounded {
    const char* key;
    std::optional<std::string>* field;
    size_t max;
  };
  // The table holds pointers into item, so the loop below fills the fields directly. Which members
  // are read depends on kind.
  std::vector<Bounded> bounded{{"Id", &item.Id, kMaxIdBytes}};
  if (kind == MediaKind::Videos)
    bounded.insert(bounded.end(), {{"VideoURL", &item.VideoURL, kMaxUrlBytes},
                                   {"ImageURL", &item.ImageURL, kMaxUrlBytes},
                                   {"IsFullScreen", &item.IsFullScreen, kMaxIdBytes}});
  else
    bounded.push_back({"IconUrl", &item.IconUrl, kMaxUrlBytes});
  for (const Bounded& b : bounded) {
    *b.field = member(node, b.key);
    if (*b.field && (*b.field)->size() > b.max) {
      refused = std::string(b.key) + " is " + std::to_string((*b.field)->size()) + " bytes, above " + std::to_string(b.max);
      return std::nullopt;
    }
  }
  return item;
}

// Returns nothing when the text as a whole is unusable: bad JSON, a root that is no object, a list
// that is no array, or an entry that is no object. An app that parseItem() refuses costs only that
// app, and a missing list gives a descriptor without apps.
std::optional<Descriptor> PromotionHandler::parseResponse(const std::string& text, const HandlerNames& names) {
  auto fail = [&](const std::string& reason) -> std::optional<Descriptor> {
    if (names.logsParseDescription) Log::info(reason);
    Log::error(std::string(names.prefix) + "Json parse error");
    return std::nullopt;
  };
  json root;
  try {
    root = sp::parseJson(text);
  } catch (const sp::JsonParseError& e) {
    return fail(e.what());
  }
  if (!root.is_object()) return fail("the descriptor is not a JSON object");
  Descriptor desc;
  // A version that is present but not a whole 32-bit number counts as 0.
  if (const auto version = root.find(KEY_VERSION); version != root.end()) desc.Version = asInt(*version).value_or(0);
  const std::string listKey = std::string(KEY_APPLIST) + KEY_ANDROID;
  if (const auto list = root.find(listKey); list != root.end()) {
    if (!list->is_array()) return fail(listKey + " is not an array");
    for (size_t i = 0; i < list->size(); ++i) {
      const json& node = (*list)[i];
      if (!node.is_object()) return fail("an app of " + listKey + " is not an object");
      std::string refused;
      if (auto item = parseItem(node, names.kind, refused))
        desc.Items.push_back(std::move(*item));
      else
        Log::warning(std::string(names.prefix) + listKey + "[" + std::to_string(i) + "]." + refused + ": the app is left out");
    }
  }
  // Counted from the accepted apps, not from the JSON. If the second of three is left out, the
  // count is 2 and the third app gets index 1, which is also the index in its file names.
  desc.AppsCount = static_cast<int32_t>(desc.Items.size());
  return desc;
}

void PromotionHandler::info(const std::string& line) const {
  if (logOn) Log::info(names_.prefix + line);
}

void PromotionHandler::logError(const std::string& line) const { Log::error(names_.prefix + line); }

// Has to run before commonStart(), because the download reads configFileUrl. Without a base the
// address already set stays.
void PromotionHandler::applyPromoBase() {
  if (!promoBase().empty()) configFileUrl = joinUrl(promoBase(), names_.baseName);
}

void PromotionHandler::commonStart() {
  // Loaded before any updateUI(), which asks the record what has to be fetched.
  media_.load();
  if (fileExists(names_.descriptorFile)) {
    // fileExists() is true only when there is a data directory, so the pointer is not null here.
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
  // Set before the download has a result, so checkAfterPresentation() does not start another one
  // after a failure.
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

// Parses first and writes afterwards, so a download that does not parse leaves the cached file and
// the descriptor in use as they were.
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
      // Only a higher version replaces the one in use: with 5 in use, a downloaded 5 or 4 ends
      // here.
      if (_currentDesc->Version >= downloaded->Version) {
        info("Downloaded version is not new.");
        co_return;
      }
      // Removes the media of indexes the new list no longer has: going from 5 apps to 3 removes
      // files 3 and 4. Lower indexes are left for updateUI() to overwrite.
      for (int i = downloaded->AppsCount; i < _currentDesc->AppsCount; ++i) {
        if (names_.videoPrefix) dir->remove(videoName(names_, i));
        dir->remove(pictureName(names_, i));
      }
    }
    // The files on disk may belong to other apps under the same indexes, so updateUI() is told to
    // fetch them all again.
    forceReplace = true;
  } else {
    info("First time file load");
  }
  // The text is stored as received and before _currentDesc changes; if the write fails, the old
  // descriptor stays in use.
  if (!dir->write(names_.descriptorFile, responseJson)) {
    logError("cannot write " + std::string(names_.descriptorFile) + ": " + dir->error());
    co_return;
  }
  _currentDesc = std::move(downloaded);
  co_await updateUI(forceReplace);
}

void PromotionHandler::checkAfterPresentation(bool forceReplace) {
  // With forceReplace the descriptor has just come from a download, so asking again would gain
  // nothing.
  if (!forceReplace && !updatesChecked_) checkForUpdates();
}

// The strings are taken by value because the routine outlives the call that starts it. The caller
// reads result once the routine has ended, and it stays false on every early return.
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
  // Recorded only after the file is written, so the record does not claim a file that failed to
  // arrive. The version is that of the descriptor in use at this moment.
  if (_currentDesc) media_.fetched(file, _currentDesc->Version, url);
  *result = true;
}

std::string PromotionHandler::pictureUrl(int index) const {
  // Needs a descriptor and an index below AppsCount; it checks neither.
  const AppItem& item = _currentDesc->Items[static_cast<size_t>(index)];
  return text(names_.kind == MediaKind::Videos ? item.ImageURL : item.IconUrl);
}

bool PromotionHandler::havePicture(int index) const {
  // The && keeps pictureUrl() from being called without a descriptor.
  return _currentDesc && media_.current(pictureName(names_, index), _currentDesc->Version, pictureUrl(index));
}

bool PromotionHandler::haveVideo(int index) const {
  return _currentDesc && media_.current(videoName(names_, index), _currentDesc->Version,
                                        text(_currentDesc->Items[static_cast<size_t>(index)].VideoURL));
}

sp::Routine PromotionHandler::downloadImage(int index, std::shared_ptr<bool> out) {
  co_await downloadTo(pictureUrl(index), pictureName(names_, index), std::move(out));
}

// Fetches pictures one after another, skipping apps the filter turns down and, unless forceReplace
// is set, pictures that are current. An empty filter accepts every app. A failure is logged and
// the loop goes on.
sp::Routine PromotionHandler::pictureLoop(bool forceReplace, std::string failText,
                                          std::function<bool(const AppItem&)> only) {
  for (int i = 0; _currentDesc && i < _currentDesc->AppsCount; ++i) {
    if (only && !only(_currentDesc->Items[static_cast<size_t>(i)])) continue;
    if (!forceReplace && havePicture(i)) continue;
    RoutineWithData<bool> data(*this, [this, i](std::shared_ptr<bool> out) { return downloadImage(i, std::move(out)); });
    co_await data.routine();
    if (!data.result()) logError(failText);
  }
}

// The address is built now and kept in the callback, which therefore needs neither this handler
// nor its descriptor when the tap comes.
std::function<void()> PromotionHandler::getBtnAction(const std::string& id) const {
  // The identifier comes from a download: it is percent-encoded into the query.
  return [url = RateUs::storePageUrl(id)] { sp::engine().app().openURL(url); };
}

// Collects the indexes of the allowed apps first and draws among those, so the result is an index
// into Items and not a place in the shorter list. With apps 1 and 4 allowed, a draw of 1 returns
// 4. No descriptor counts as no candidates.
std::optional<int> PromotionHandler::pick(const std::function<bool(const AppItem&)>& allowed) {
  std::vector<int> candidates;
  for (int i = 0; _currentDesc && i < _currentDesc->AppsCount; ++i)
    if (allowed(_currentDesc->Items[static_cast<size_t>(i)])) candidates.push_back(i);
  if (candidates.empty()) {
    // Warns once per handler object, since a pick can be asked for again and again.
    if (!warnedNoPick_) Log::warning(std::string(names_.prefix) + "no app to show");
    warnedNoPick_ = true;
    return std::nullopt;
  }
  const int k = sp::engine().random().range(0, static_cast<int>(candidates.size()));
  return candidates[static_cast<size_t>(k)];
}

}  // namespace promo
