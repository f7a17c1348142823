// The more-apps list: scene entries, descriptor rows, the running app left out, failed pictures.
#include "game/promotion/ItemLoader.h"
#include "game/promotion/ItemView.h"
#include "game/promotion/MoreAppsScrollController.h"
#include "platform/core/object.h"
#include "platform/ui/widgets.h"
#include "promo_fixture.h"

namespace promo::test {
namespace {

using namespace Kestrel::MoreAppsPage;

// Builds a list with its handler, optional scene entries and button, and reads the rows back by
// title. list_ points into the scene made by the latest load(), so pointers to rows taken before
// another load must not be used after it.
class MoreAppsTest : public PromoTest {
 protected:
  MoreAppsHandler& load(const std::string& path, std::vector<ItemElement> entries = {}) {
    MoreAppsHandler* made = nullptr;
    scene([&](sp::Scene& s) {
      sp::Object& o = s.createObject("MoreApps");
      made = &o.addComponent<MoreAppsHandler>();
      made->configFileUrl = url(path);
      list_ = &o.addComponent<MoreAppsScrollController>();
      // Two visible rows are fewer than the three apps some tests serve, which is what makes
      // scrolling possible.
      list_->visibleRows = 2;
      list_->_fitter = &s.createObject("Content");
      // The callback gives a row its title, picture and button and ties them to the ItemView;
      // rows() relies on appName being set here.
      list_->_itemTemplate = {"Row", [](sp::Object& row) {
                                auto& v = row.addComponent<ItemView>();
                                v.appName = &row.createChild("AppName").addComponent<sp::Text>();
                                v.icon = &row.createChild("Icon").addComponent<sp::Image>();
                                v.btn = &row.createChild("Btn").addComponent<sp::Button>();
                              }};
      // Without entries there is no ItemLoader at all, so the rows can come from the descriptor
      // alone.
      if (!entries.empty()) o.addComponent<ItemLoader>().AndroidApps = entries;
      made->_moreAppsBtn = &s.createObject("MoreAppsButton").addComponent<sp::Button>();
    });
    return *made;
  }
  // Titles in list order, including rows scrolled out of view, since those are inactive but still
  // in the list.
  std::vector<std::string> rows() const {
    std::vector<std::string> out;
    for (sp::Object* r : list_->rows()) out.push_back(r->getComponent<ItemView>()->appName->text);
    return out;
  }
  bool buttonShown(const MoreAppsHandler& h) const { return h._moreAppsBtn->object().activeSelf(); }

  MoreAppsScrollController* list_ = nullptr;
};

TEST_F(MoreAppsTest, SceneEntriesListAllButThisAppAndShowTheButton) {
  const std::string self = engine().app().identifier;
  // No route is set for this path, so the server answers 404 and the scene entries remain the sole
  // source of rows.
  MoreAppsHandler& h = load("/none.json", {{nullptr, "Ours", self}, {nullptr, "Other", "com.example.other"}});
  frames(2);
  EXPECT_EQ(rows(), std::vector<std::string>{"Other"});
  EXPECT_TRUE(buttonShown(h));

  // With the running app as the single entry, leaving it out empties the list, and an empty list
  // must not offer its button.
  MoreAppsHandler& only = load("/none.json", {{nullptr, "Ours", self}});
  frames(2);
  EXPECT_TRUE(rows().empty());
  EXPECT_FALSE(buttonShown(only));
}

TEST_F(MoreAppsTest, WithoutEntriesTheButtonWaitsForTheFirstRow) {
  serve("/d.json", pictureDescriptor(1, 2));
  MoreAppsHandler& h = load("/d.json");
  frames(1);
  // A single frame has passed and no row exists yet, so the button must still be hidden.
  EXPECT_FALSE(buttonShown(h));
  ASSERT_TRUE(until([&] { return buttonShown(h); }));
  EXPECT_EQ(rows(), (std::vector<std::string>{"App0", "App1"}));
  list_->rows()[1]->getComponent<ItemView>()->btn->click();
  EXPECT_EQ(engine().app().openedUrls().back(), "https://play.google.com/store/apps/details?id=com.example.app1");
}

TEST_F(MoreAppsTest, AFailedSecondPictureGivesRowsForTheFirstAndThird) {
  serve("/d.json", pictureDescriptor(1, 3));
  // Has to follow pictureDescriptor(), which sets a good answer for the same path; the later call
  // replaces it.
  serve("/p1.png", "", 404);
  MoreAppsHandler& h = load("/d.json", {{nullptr, "Scene entry", "com.example.entry"}});
  // Two rows cannot come from the single scene entry, so this waits for the downloaded ones. They
  // replace the entry instead of joining it.
  ASSERT_TRUE(until([&] { return rows().size() == 2 && h.currentDescriptor(); }));
  settle();
  EXPECT_EQ(rows(), (std::vector<std::string>{"App0", "App2"}));
  EXPECT_EQ(logged("MoreAppsPage: Failded to load image"), 1);
}

TEST_F(MoreAppsTest, ADescriptorListingThisAppStillClearsTheSceneEntries) {
  serve("/d.json", R"({"Version": 1, "AppsList-Android": [{"AppTitle": "Us", "IconUrl": ")" + url("/p0.png") +
                       R"(", "Id": ")" + engine().app().identifier + "\"}]}");
  serve("/p0.png", picture_);
  MoreAppsHandler& h = load("/d.json", {{nullptr, "Scene entry", "com.example.entry"}});
  // An empty list could also be seen before the scene entry is added, so the saved icon is
  // required too: it shows that the download got as far as its picture.
  ASSERT_TRUE(until([&] { return exists("MoreAppIcon_0.png") && rows().empty(); }));
  EXPECT_TRUE(buttonShown(h));  // shown by the scene entry, never hidden again
}

TEST_F(MoreAppsTest, TheListScrollsByWholeRows) {
  serve("/d.json", pictureDescriptor(1, 3));
  load("/d.json");
  ASSERT_TRUE(until([&] { return rows().size() == 3; }));
  auto visible = [&] {
    std::vector<bool> v;
    for (sp::Object* r : list_->rows()) v.push_back(r->activeSelf());
    return v;
  };
  EXPECT_EQ(visible(), (std::vector<bool>{true, true, false}));
  list_->ScrollDown();
  // With three rows and two visible, the first row can be at most 3 - 2 = 1, so the second call
  // leaves it there.
  list_->ScrollDown();  // no further than the last row
  EXPECT_EQ(visible(), (std::vector<bool>{false, true, true}));
  list_->ScrollUp();
  EXPECT_EQ(list_->firstRow(), 0);
}

TEST_F(MoreAppsTest, ACachedDescriptorThatDoesNotParseLogsWhyAndIsReplaced) {
  write("Kestrel_MoreApps.json", "not json at all");
  serve("/d.json", pictureDescriptor(1, 1));
  load("/d.json");
  ASSERT_TRUE(until([&] { return rows().size() == 1; }));
  EXPECT_EQ(logged("MoreAppsPage: Json parse error"), 1);
  // The list also logs the reader's own description, on the line before.
  const auto& lines = sp::Log::lines();
  // Starts at 1 because each match looks at the line before it.
  for (size_t i = 1; i < lines.size(); ++i)
    if (lines[i].text == "MoreAppsPage: Json parse error") {
      EXPECT_NE(lines[i - 1].text.find("parse"), std::string::npos);
    }
}

}  // namespace
}  // namespace promo::test
