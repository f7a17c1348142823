// The shared descriptor cycle, on the native-ad tile: versions, trimming, first runs, failed
// requests, and what is kept between scenes.
#include <nlohmann/json.hpp>

#include "platform/core/object.h"
#include "platform/media/image.h"
#include "platform/ui/widgets.h"
#include "promo_fixture.h"

namespace promo::test {
namespace {

constexpr const char* kFile = "Kestrel_NativeAds.json";
// Maps each picture's file name to the descriptor version and address it was fetched for. Pictures
// are reused or fetched again according to this record, not merely because the files exist.
constexpr const char* kRecord = "Kestrel_NativeAds.media.json";

class DescriptorCacheTest : public PromoTest {
 protected:
  // A scene holding one native-ad tile that fetches `path`.
  NativeAdsHandler& load(const std::string& path) {
    // Filled in by the scene callback, which has to run before scene() returns for the dereference
    // at the end to be valid.
    NativeAdsHandler* made = nullptr;
    scene([&](sp::Scene& s) {
      sp::Object& o = s.createObject("Tile");
      made = &o.addComponent<NativeAdsHandler>();
      made->configFileUrl = url(path);
      made->logOn = true;
      made->PromoImage = &o.createChild("Picture").addComponent<sp::Image>();
      made->PlayBtn = &o.createChild("Play").addComponent<sp::Button>();
    });
    return *made;
  }
  // Cached descriptor and pictures, as a past run left them: fetched for its version from the
  // addresses pictureDescriptor names (unless recorded is false, as before the record existed).
  void cache(const std::string& descriptor, int pictures, const std::string& bytes = {}, bool recorded = true) {
    write(kFile, descriptor);
    nlohmann::json record = nlohmann::json::object();
    for (int i = 0; i < pictures; ++i) {
      const std::string name = "NativeAds_" + std::to_string(i) + ".png";
      // Empty bytes stand for the picture the server hands out, so a test passes its own bytes
      // only when it must tell a stale file from a fetched one.
      write(name, bytes.empty() ? picture_ : bytes);
      // The version is read back from the descriptor, so record and descriptor agree: for
      // pictureDescriptor(1, 2), NativeAds_0.png is recorded with Version 1 and the address of
      // /p0.png.
      record[name] = {{"Version", nlohmann::json::parse(descriptor)["Version"]}, {"Url", url("/p" + std::to_string(i) + ".png")}};
    }
    if (recorded) write(kRecord, record.dump());
  }
  // Whether every picture of n has the served bytes, each fetched once.
  void expectRefetched(int n) {
    // Hits add up over the whole test, so calling this again after another load also proves that
    // the later load fetched nothing.
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(file("NativeAds_" + std::to_string(i) + ".png"), picture_) << i;
      EXPECT_EQ(hits("/p" + std::to_string(i) + ".png"), 1) << i;
    }
  }
};

TEST_F(DescriptorCacheTest, ADownloadReplacesTheCacheOnlyWhenItsVersionIsHigher) {
  struct Case {
    const char* name;
    std::string served;
    bool replaces;
  };
  const std::string cached = pictureDescriptor(5, 2);
  // Against a cached version 5, an equal, a lower and an absent version must all be turned down.
  // Two of these list three pictures where the cache has two, so a wrong replacement would show in
  // the stored descriptor.
  const Case cases[] = {
      {"same", pictureDescriptor(5, 3), false},
      {"lower", pictureDescriptor(4, 3), false},
      {"missing", R"({"AppsList-Android": []})", false},
      {"higher", pictureDescriptor(6, 2), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The flag is static and outlives the scene; left set by the previous case, it would keep this
    // load from checking for an update.
    NativeAdsHandler::_updatesChecked = false;
    sp::Log::clear();
    cache(cached, 2);
    serve("/d.json", c.served);
    // The server's counts are not reset between cases, so fetches of this picture are measured as
    // a difference.
    const int before = hits("/p0.png");
    NativeAdsHandler& h = load("/d.json");
    ASSERT_TRUE(until([&] { return NativeAdsHandler::_updatesChecked; }));
    if (c.replaces) {
      // Forced: both pictures fetched again although their files exist.
      ASSERT_TRUE(until([&] { return hits("/p1.png") == 1 && h.currentDescriptor()->Version == 6; }));
      EXPECT_EQ(file(kFile), c.served);
      EXPECT_EQ(hits("/p0.png"), before + 1);
    } else {
      // The flag does not tell how the check ended, so this branch waits for the log line that
      // reports a refusal. The log was cleared for this case, which makes 1 the right count.
      ASSERT_TRUE(until([&] { return logged("NativeAds: Downloaded version is not new.") == 1; }));
      EXPECT_EQ(file(kFile), cached);
      EXPECT_EQ(h.currentDescriptor()->Version, 5);
      EXPECT_EQ(hits("/p0.png"), before);  // cached pictures reused, nothing fetched
    }
  }
}

TEST_F(DescriptorCacheTest, ANewerShorterDescriptorTrimsTheCacheAndRefetchesEveryPicture) {
  // Going from five pictures to three leaves indices 0 to 2 in use; files 3 and 4 must go, while
  // file 2 guards against trimming one too many.
  cache(pictureDescriptor(1, 5), 5);
  const std::string newer = pictureDescriptor(2, 3);
  serve("/d.json", newer);
  load("/d.json");
  // Three hits may not mean three saved files, since the server counts a request before it
  // answers. The descriptor, however, must already be stored by the time its pictures are
  // requested.
  ASSERT_TRUE(until([&] { return hits("/p0.png") + hits("/p1.png") + hits("/p2.png") == 3; }));
  EXPECT_EQ(file(kFile), newer);
  EXPECT_FALSE(exists("NativeAds_3.png"));
  EXPECT_FALSE(exists("NativeAds_4.png"));
  EXPECT_TRUE(exists("NativeAds_2.png"));
  EXPECT_EQ(hits("/p3.png"), 0);
}

TEST_F(DescriptorCacheTest, ANewerLongerDescriptorDeletesNothingAndFetchesEveryIndex) {
  cache(pictureDescriptor(1, 2), 2);
  serve("/d.json", pictureDescriptor(2, 4));
  load("/d.json");
  ASSERT_TRUE(until([&] { return hits("/p0.png") + hits("/p1.png") + hits("/p2.png") + hits("/p3.png") == 4; }));
  // The fourth request is counted before its bytes are sent, so the file needs a wait of its own.
  ASSERT_TRUE(until([&] { return exists("NativeAds_3.png"); }));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(file("NativeAds_" + std::to_string(i) + ".png"), picture_);
}

TEST_F(DescriptorCacheTest, AFirstRunWithoutNetworkWritesNothingAndTheNextStartTriesAgain) {
  // The device reports no connection, so the load has to end in an error without leaving a
  // descriptor behind. A file written here would make the next start take the cached path.
  engine().app().reachability = sp::Reachability::NotReachable;
  load("/d.json");
  ASSERT_TRUE(until([&] { return loggedStarting("NativeAds: WWW error: "); }));
  EXPECT_FALSE(exists(kFile));

  engine().app().reachability = sp::Reachability::ViaLocalArea;
  const std::string served = pictureDescriptor(1, 1);
  serve("/d.json", served);
  // _updatesChecked is not reset before this load: with no cached descriptor, the fetch must
  // happen whatever the flag says.
  NativeAdsHandler& again = load("/d.json");  // a later scene: the first-run path again
  ASSERT_TRUE(until([&] { return !again.id.empty(); }));
  EXPECT_EQ(file(kFile), served);
  // The log is not cleared between the two loads, so a count of 1 means that the offline attempt
  // did not report a loaded file.
  EXPECT_EQ(logged("NativeAds: First time file load"), 1);
  EXPECT_EQ(again.id, "com.example.app0");
}

TEST_F(DescriptorCacheTest, AFirstDescriptorWithoutAListIsStoredAndFetchesNothing) {
  // A descriptor with no list at all is valid and counts as zero apps, unlike one whose list has
  // the wrong type, which is a parse error.
  serve("/d.json", R"({"Version": 3})");
  NativeAdsHandler& h = load("/d.json");
  ASSERT_TRUE(until([&] { return exists(kFile); }));
  // The file exists as soon as the descriptor is stored; the extra frames give a repeated warning
  // time to show up.
  settle();
  ASSERT_TRUE(h.currentDescriptor());
  EXPECT_EQ(h.currentDescriptor()->AppsCount, 0);
  EXPECT_EQ(logged("NativeAds: no app to show"), 1);  // warned once, the tile left as it was
  EXPECT_FALSE(h.hasPick()) << "printed as \"picked\": null";
}

// A new descriptor was written but its media downloads were cut short (a quit, a scene change,
// a kill): the old version's pictures left in place are not the new one's, and are fetched.
TEST_F(DescriptorCacheTest, PicturesOfAnOlderVersionAreFetchedAgainUnderTheNewOne) {
  // Bytes that differ from the served picture and do not decode, so a stale file kept by mistake
  // shows both in the file comparison and in the sprite's size.
  const std::string broken(500, '\x5a');
  cache(pictureDescriptor(1, 3), 3, broken);
  const std::string newer = pictureDescriptor(2, 3);
  // Overwrites the descriptor alone. The record written by cache() still says version 1 while the
  // descriptor says 2, which is the state an interrupted update leaves.
  write(kFile, newer);
  // The server offers the same version 2, so the download is refused as not new. The pictures must
  // therefore be fetched because of the record, not because of a newer descriptor.
  serve("/d.json", newer);
  NativeAdsHandler& h = load("/d.json");
  ASSERT_TRUE(until([&] { return hits("/p0.png") + hits("/p1.png") + hits("/p2.png") == 3 && !h.id.empty(); }));
  ASSERT_TRUE(until([&] { return logged("NativeAds: Downloaded version is not new.") == 1; }));
  expectRefetched(3);
  ASSERT_TRUE(h.PromoImage->sprite);
  EXPECT_GT(h.PromoImage->sprite->texture->width, 2) << "the served picture, not the 2 x 2 of one that does not decode";

  // The next start finds them the descriptor's own, and fetches nothing.
  NativeAdsHandler::_updatesChecked = false;
  load("/d.json");
  // The second request for the descriptor shows that the new check has reached the server; the
  // frames after it leave time for any picture request that should not come.
  ASSERT_TRUE(until([&] { return hits("/d.json") == 2; }));
  settle();
  expectRefetched(3);
}

// A cache from before the record: its pictures are fetched once, then kept.
TEST_F(DescriptorCacheTest, AnOldCacheWithoutTheRecordFetchesItsPicturesOnce) {
  // With recorded false the files exist but nothing says which version they belong to, so they
  // cannot be taken as current.
  cache(pictureDescriptor(1, 2), 2, "old bytes", false);
  serve("/d.json", pictureDescriptor(1, 2));
  load("/d.json");
  ASSERT_TRUE(until([&] { return hits("/p0.png") + hits("/p1.png") == 2; }));
  settle();
  EXPECT_EQ(file(kFile), pictureDescriptor(1, 2)) << "the descriptor itself is kept";
  expectRefetched(2);
  // Allows a second check, as in a new process. By now the record has been written, so the hit
  // counts must stay at one.
  NativeAdsHandler::_updatesChecked = false;
  load("/d.json");
  settle();
  expectRefetched(2);
}

TEST_F(DescriptorCacheTest, ACachedClassChecksForUpdatesOncePerProcess) {
  cache(pictureDescriptor(1, 1), 1);
  serve("/d.json", pictureDescriptor(1, 1));
  load("/d.json");
  ASSERT_TRUE(until([&] { return logged("NativeAds: Downloaded version is not new.") == 1; }));
  // The flag is deliberately left set, so these two loads stand for later scenes of the same
  // process and must work from the cache alone.
  load("/d.json");
  load("/d.json");
  settle();
  EXPECT_EQ(hits("/d.json"), 1);
  EXPECT_EQ(hits("/p0.png"), 0);
}

TEST_F(DescriptorCacheTest, FailedRequestsLeaveTheCacheByteForByte) {
  const std::string cached = pictureDescriptor(1, 2);
  serve("/500", "{}", 500);
  // Nothing is expected to listen on this port, which gives a refused connection instead of an
  // HTTP status.
  const std::string refused = "http://127.0.0.1:1/d.json";
  // Covers two error statuses, a refused connection, a body shorter than announced and a body that
  // stops arriving. The last one ends through the transport's stall limit, so the wait below has
  // to be longer than that.
  for (const std::string& target : {url("/404"), url("/500"), refused, url("/cut"), url("/stall")}) {
    SCOPED_TRACE(target);
    NativeAdsHandler::_updatesChecked = false;
    // Without this, the error logged for the previous target would satisfy the wait at once.
    sp::Log::clear();
    cache(cached, 2);
    NativeAdsHandler* h = nullptr;
    // Builds its own scene because load() puts the test server's address before the path, which
    // would spoil the refused address.
    scene([&](sp::Scene& s) {
      h = &s.createObject("Tile").addComponent<NativeAdsHandler>();
      h->configFileUrl = target;
    });
    ASSERT_TRUE(until([&] { return loggedStarting("NativeAds: WWW error: "); }, 6000ms));
    EXPECT_EQ(file(kFile), cached);
    EXPECT_EQ(file("NativeAds_0.png"), picture_);
    EXPECT_EQ(file("NativeAds_1.png"), picture_);
  }
}

TEST_F(DescriptorCacheTest, AMediaDownloadCutShortWritesNoFile) {
  std::string d = pictureDescriptor(1, 2);
  const std::string p1 = url("/p1.png");
  // Points the second picture at the truncated answer and leaves the first one intact, so one
  // download succeeds while the other fails.
  d.replace(d.find(p1), p1.size(), url("/cut"));
  serve("/d.json", d);
  load("/d.json");
  // logged() compares whole lines, so the spelling here has to match the logged message exactly.
  ASSERT_TRUE(until([&] { return logged("NativeAds: Failded to load image") == 1; }));
  EXPECT_TRUE(exists("NativeAds_0.png"));
  EXPECT_FALSE(exists("NativeAds_1.png"));
}

TEST_F(DescriptorCacheTest, ACachedDescriptorThatDoesNotParseIsReplacedByTheDownload) {
  // The text claims version 9, above the served 1, but breaks off inside the list. If that number
  // were still compared, the download would be refused and the broken file kept for good.
  write(kFile, "{\"Version\": 9, \"AppsList-Android\": [");
  const std::string served = pictureDescriptor(1, 1);
  serve("/d.json", served);
  NativeAdsHandler& h = load("/d.json");
  ASSERT_TRUE(until([&] { return exists("NativeAds_0.png"); }));
  EXPECT_EQ(logged("NativeAds: Json parse error"), 1);
  EXPECT_EQ(file(kFile), served);
  ASSERT_TRUE(h.currentDescriptor());
  EXPECT_EQ(h.currentDescriptor()->Version, 1);
}

TEST_F(DescriptorCacheTest, ADownloadThatDoesNotParseChangesNothing) {
  const std::string cached = pictureDescriptor(1, 1);
  cache(cached, 1);
  // Version 7 is above the cached 1, so only the malformed list can stop the replacement. Parsing
  // has to succeed before anything is written.
  serve("/d.json", R"({"Version": 7, "AppsList-Android": {"not": "a list"}})");
  load("/d.json");
  ASSERT_TRUE(until([&] { return logged("NativeAds: Error parsing downloaded descriptor file") == 1; }));
  EXPECT_EQ(logged("NativeAds: Json parse error"), 1);
  EXPECT_EQ(file(kFile), cached);
}

TEST_F(DescriptorCacheTest, TheStoreAddressEncodesTheDownloadedIdentifier) {
  // The identifier holds characters with a meaning in an address. Unencoded, the ampersand would
  // begin another query parameter and the hash a fragment; encoded they become %26 and %23, and
  // the equals sign %3D.
  serve("/d.json", R"({"Version": 1, "AppsList-Android": [{"AppTitle": "X", "IconUrl": ")" + url("/p0.png") +
                       R"(", "Id": "com.x&referrer=evil#top"}]})");
  serve("/p0.png", picture_);
  NativeAdsHandler& h = load("/d.json");
  ASSERT_TRUE(until([&] { return h.id == "com.x&referrer=evil#top"; }));
  h.PlayBtn->click();
  ASSERT_EQ(engine().app().openedUrls().size(), 1u);
  EXPECT_EQ(engine().app().openedUrls()[0],
            "https://play.google.com/store/apps/details?id=com.x%26referrer%3Devil%23top");
}

TEST_F(DescriptorCacheTest, ATileThatPicksThisAppHidesItsPictureButOpensItsOwnPage) {
  // The only app on offer is the running one, so the pick cannot fall on another entry.
  serve("/d.json", R"({"Version": 1, "AppsList-Android": [{"IconUrl": ")" + url("/p0.png") + R"(", "Id": ")" +
                       engine().app().identifier + "\"}]}");
  serve("/p0.png", picture_);
  NativeAdsHandler& h = load("/d.json");
  ASSERT_TRUE(until([&] { return !h.id.empty(); }));
  EXPECT_FALSE(h.PromoImage->object().activeSelf());
  h.PlayBtn->click();
  EXPECT_EQ(engine().app().openedUrls().back(),
            "https://play.google.com/store/apps/details?id=" + engine().app().identifier);
}

}  // namespace
}  // namespace promo::test

namespace promo::test {
namespace {

// Catalogue text is bounded as it is read: a long title is cut at a whole character, an id or
// address beyond its bound leaves only that app out, with a warning naming the field.
TEST(DescriptorParse, EveryCatalogueStringIsBoundedAtReadTime) {
  // The log is shared by the whole process and this test uses no fixture, so earlier lines would
  // otherwise end up in the warnings compared below.
  sp::Log::clear();
  // Each repeat adds 6 bytes, so the title ends at 4000002 bytes, far above the bound.
  std::string title;
  while (title.size() < 4'000'000) title += "Tug\xC3\xA9 ";  // "Tugé " with a two-byte é
  const auto app = [](const std::string& t, const std::string& icon, const std::string& id) {
    return R"({"AppTitle": ")" + t + R"(", "IconUrl": ")" + icon + R"(", "Id": ")" + id + "\"}";
  };
  // The prefix has 19 bytes, which with 5000 more gives the 5019 named in the expected warning.
  const std::string longUrl = "http://example.com/" + std::string(5000, 'a');
  const std::string json = R"({"Version": 2, "AppsList-Android": [)" + app(title, "http://e/0.png", "com.a") + "," +
                           app("B", longUrl, "com.b") + "," + app("C", "http://e/2.png", std::string(300, 'c')) + "," +
                           app("D", "http://e/3.png", "com.d") + "]}";
  const auto d = PromotionHandler::parseResponse(json, kMoreApps);
  ASSERT_TRUE(d);
  // Of the four apps, index 1 fails on its address and index 2 on its id. The last app therefore
  // moves up to Items[1], while the warnings keep the positions from the catalogue.
  ASSERT_EQ(d->AppsCount, 2);
  const std::string& cut = *d->Items[0].AppTitle;
  EXPECT_LE(cut.size(), PromotionHandler::kMaxTitleBytes);
  // The characters here take one or two bytes, so backing up to a whole one costs one byte at
  // most.
  EXPECT_GE(cut.size(), PromotionHandler::kMaxTitleBytes - 1);
  EXPECT_EQ(title.rfind(cut, 0), 0u);
  EXPECT_NE(static_cast<unsigned char>(cut.back()), 0xC3) << "not half an é";
  EXPECT_EQ(*d->Items[1].Id, "com.d");
  std::vector<std::string> warnings;
  for (const auto& l : sp::Log::lines())
    if (l.level == sp::LogLevel::Warning) warnings.push_back(l.text);
  // Comparing the full list also proves that shortening the title logs no warning.
  EXPECT_EQ(warnings, (std::vector<std::string>{
                          "MoreAppsPage: AppsList-Android[1].IconUrl is 5019 bytes, above 2048: the app is left out",
                          "MoreAppsPage: AppsList-Android[2].Id is 300 bytes, above 256: the app is left out"}));
}

}  // namespace
}  // namespace promo::test
