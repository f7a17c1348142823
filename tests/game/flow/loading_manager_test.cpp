/*
 * Checks the loading screen at two levels: the percent text through static functions alone, and
 * the LoadingManager component inside an engine whose time the test advances by frames and
 * seconds. The gated load goes from LoadLevel to a full bar and changes scene only after
 * SwitchScene. The image strip is followed through one whole cycle and its restart.
 */
#include "game/flow/LoadingManager.h"
#include "support/engine_fixture.h"

namespace sp {
namespace {

TEST(LoadingProgress, TextIsPercentRoundedHalfToEven) {
  struct Case {
    float engine;
    const char* text;
  };
  // The expected texts fit an engine value divided by 0.9 and clamped to 0..1: 0.405 gives 0.45,
  // 0.9 gives 1, while 1.0 would pass 100 % and -0.5 would fall below 0.
  for (const Case& c : {Case{0.0f, "0 %"}, Case{0.405f, "45 %"}, Case{0.45f, "50 %"}, Case{0.9f, "100 %"},
                        Case{1.0f, "100 %"}, Case{-0.5f, "0 %"}}) {
    EXPECT_EQ(LoadingManager::progressText(LoadingManager::progressValue(c.engine)), c.text) << c.engine;
  }
  // Halves (exact in binary) go to the even neighbour.
  EXPECT_EQ(LoadingManager::progressText(0.125f), "12 %");
  // 37.5 goes up to 38 but 62.5 goes down to 62; rounding halves up would give 63.
  EXPECT_EQ(LoadingManager::progressText(0.375f), "38 %");
  EXPECT_EQ(LoadingManager::progressText(0.625f), "62 %");
}

class LoadingManagerTest : public test::EngineTest {};

TEST_F(LoadingManagerTest, GatedLoadShowsContinueAtOneHundredPercentAndNeverSwitchesWithoutIt) {
  engine().registerScene("Next", [](Scene& s) { s.createObject("NextRoot"); });
  LoadingManager* mgr = nullptr;
  Object* button = nullptr;
  Object* indicator = nullptr;
  Text* text = nullptr;
  scene([&](Scene& s) {
    Object& o = s.createObject("LM");
    mgr = &o.addComponent<LoadingManager>();
    text = mgr->loadingText = &o.createChild("Text").addComponent<Text>();
    mgr->loadingBar = &o.createChild("Bar").addComponent<Slider>();
    indicator = mgr->loadingimage = &o.createChild("Indicator");
    button = &o.createChild("Continue");
    mgr->LoadButton = &button->addComponent<Button>();
    // Hidden at the start, so finding it active later proves that the load showed it.
    button->setActive(false);
  });
  frames(1);
  ASSERT_EQ(LoadingManager::instance, mgr);
  mgr->LoadLevel("Next");
  EXPECT_EQ(text->text, "0 %");
  // Time alone must not switch the scene, however long the load has been complete.
  seconds(30);
  EXPECT_EQ(engine().activeScene()->name(), "Test");
  EXPECT_EQ(text->text, "100 %");
  EXPECT_TRUE(button->activeSelf());
  EXPECT_FALSE(indicator->activeSelf());
  mgr->SwitchScene();
  // The switch is done by the next frame. The new scene holds only NextRoot, so the static
  // instance must be null and not point at the old manager.
  frames(1);
  EXPECT_EQ(engine().activeScene()->name(), "Next");
  EXPECT_EQ(LoadingManager::instance, nullptr);
}

TEST_F(LoadingManagerTest, ImageStripRestartsEveryTwoSeconds) {
  LoadingManager* mgr = nullptr;
  std::vector<Object*> frameObjs;
  scene([&](Scene& s) {
    Object& o = s.createObject("LM");
    mgr = &o.addComponent<LoadingManager>();
    for (int i = 0; i < 3; ++i) {
      frameObjs.push_back(&o.createChild("F" + std::to_string(i)));
      mgr->loadingImages.push_back(&frameObjs.back()->addComponent<Image>());
    }
  });
  auto visible = [&] {
    int n = 0;
    for (Object* f : frameObjs) n += f->activeSelf();
    return n;
  };
  seconds(0.1);  // StartLoading ran at 0.02 s: everything hidden
  EXPECT_EQ(visible(), 0);
  // At 0.6 s one image shows and at 1.6 s all three do: they add up, none replaces the one before.
  seconds(0.5);
  EXPECT_EQ(visible(), 1);
  seconds(1.0);
  EXPECT_EQ(visible(), 3);
  seconds(0.5);  // 2.1 s: restarted at 2.02 s
  EXPECT_EQ(visible(), 0);
}

}  // namespace
}  // namespace sp
