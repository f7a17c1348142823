/*
 * Builds small interfaces under one canvas, turns them into a 2D draw list, and checks the
 * vertices, colours and texture sizes that come out. The fixture keeps one drawer, font set and
 * null renderer for a whole test, so texture counts carry over from one frame to the next. A test
 * changes a component, calls frame() again and compares the new list or count with the earlier
 * one.
 */
#include <gtest/gtest.h>

#include "platform/media/image.h"
#include "platform/render/fonts.h"
#include "platform/render/null_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_drawer.h"
#include "platform/ui/widgets.h"
#include "support/engine_fixture.h"

namespace sp {
namespace {

class DrawerTest : public test::EngineTest {
 protected:
  DrawerTest() {
    scene();
    canvas = &engine().activeScene()->createObject("Canvas");
    canvas->addComponent<Canvas>();
  }
  Image& image(Object& parent, const char* name, Vec2 pos = {0, 0}) {
    Object& o = parent.createChild(name);
    auto& rt = o.addComponent<RectTransform>();
    rt.anchoredPosition = pos;
    rt.sizeDelta = {300, 300};
    return o.addComponent<Image>();
  }
  // Returns a fresh list per call, while the drawer behind it is the same one, so whatever it
  // remembers about uploaded pictures survives between calls.
  DrawList2D frame(Vec2 window = {1280, 720}) {
    DrawList2D list;
    drawer.draw(collectUi(engine(), window), window, list, fonts, renderer, 0.0);
    return list;
  }
  // 4 x 4 pixels of 4 bytes make the 64 bytes, all 255: opaque white, so tints show up unchanged.
  // Separate calls share no texture.
  static std::shared_ptr<Sprite> sprite() {
    auto t = std::make_shared<Texture>();
    t->width = t->height = 4;
    t->rgba.assign(64, 255);
    return makeSprite(t);
  }

  // The order matters: fonts is built from renderer, so renderer must be declared first and is
  // destroyed after it.
  NullRenderer renderer;
  Fonts fonts{renderer};
  CanvasDrawer drawer;
  Object* canvas = nullptr;
};

TEST_F(DrawerTest, PicturesUploadOnceFollowTheirVersionAndAreReleasedWhenGone) {
  Image& img = image(*canvas, "Picture");
  img.sprite = sprite();
  frame();
  // A baseline, not a fixed number: the later checks compare against it, whatever else the
  // renderer holds by then.
  const size_t uploaded = renderer.textureCount();
  frame();
  EXPECT_EQ(renderer.textureCount(), uploaded);  // drawn again, not uploaded again

  img.sprite->texture->width = 2;  // new pixels of another size
  img.sprite->texture->rgba.assign(2 * 4 * 4, 0);
  // The pixels change in place inside the same texture object; the raised version marks them as
  // new. The unchanged count below shows that the old upload is replaced, not kept beside the new
  // one.
  img.sprite->texture->version += 1;
  const DrawList2D list = frame();
  EXPECT_EQ(renderer.textureCount(), uploaded);
  ASSERT_FALSE(list.commands().empty());
  EXPECT_EQ(renderer.textureSize(list.commands().back().texture).width, 2);

  img.sprite.reset();  // the last reference to the picture
  frame();
  EXPECT_EQ(renderer.textureCount(), uploaded - 1);

  // A corrupt picture (pixels missing) is skipped, not handed to the renderer.
  img.sprite = sprite();
  // 10 bytes where 4 x 4 pixels need 64.
  img.sprite->texture->rgba.resize(10);
  EXPECT_NO_THROW(frame());
}

TEST_F(DrawerTest, GroupAlphaFadesAndButtonStatesTintTheirSubtree) {
  Object& panel = canvas->createChild("Panel");
  auto& group = panel.addComponent<CanvasGroup>();
  Image& back = image(panel, "Back");
  back.color = {1, 1, 1, 1};
  // Back is the only picture here, so vertex 0 is its own. at() throws on an empty list instead of
  // reading past its end.
  auto alphaOf = [](const DrawList2D& l) { return l.vertices().at(0).color[3]; };
  auto redOf = [](const DrawList2D& l) { return l.vertices().at(0).color[0]; };
  EXPECT_EQ(alphaOf(frame()), 255);
  group.alpha = 0.5f;
  // Half of 255 is 127.5, hence the tolerance of 1 for either rounding.
  EXPECT_NEAR(alphaOf(frame()), 128, 1);
  group.alpha = 0.0f;
  EXPECT_TRUE(frame().vertices().empty());  // nothing drawn at all
  group.alpha = 1.0f;

  Button& b = back.object().addComponent<Button>();
  b.setPressed(true);
  EXPECT_NEAR(redOf(frame()), 255 * b.pressedTint.r, 1);
  b.setPressed(false);
  b.interactable = false;
  EXPECT_NEAR(redOf(frame()), 255 * b.disabledTint.r, 1);
  b.interactable = true;
  group.interactable = false;  // a dead group greys its buttons too
  EXPECT_NEAR(redOf(frame()), 255 * b.disabledTint.r, 1);
}

// The corners of each quad drawn, in order: its top-left and bottom-right vertex.
std::vector<std::pair<Vec2, Vec2>> quads(const DrawList2D& list) {
  std::vector<std::pair<Vec2, Vec2>> out;
  const auto& v = list.vertices();
  // Four vertices make a quad, and i + 2 is the corner opposite i. Adding 3 to i, not subtracting
  // it from the size, keeps an empty list from wrapping around.
  for (size_t i = 0; i + 3 < v.size(); i += 4) out.push_back({v[i].position, v[i + 2].position});
  return out;
}

TEST_F(DrawerTest, APortraitWindowShowsTheInterfaceInABandBetweenBlackBars) {
  Object& full = canvas->createChild("Backdrop");
  full.addComponent<RectTransform>().fill();
  full.addComponent<Image>();
  EXPECT_EQ(quads(frame({800, 600})), (std::vector<std::pair<Vec2, Vec2>>{{{0, 0}, {800, 600}}}));  // 4:3: no bars
  const DrawList2D portrait = frame({600, 900});
  // A 4:3 band 600 wide is 450 high, which leaves (900 - 450) / 2 = 225 above and below. The bars
  // come after the backdrop, so the loop below starts at vertex 4.
  EXPECT_EQ(quads(portrait), (std::vector<std::pair<Vec2, Vec2>>{{{0, 225}, {600, 675}}, {{0, 0}, {600, 225}}, {{0, 675}, {600, 900}}}));
  for (size_t i = 4; i < portrait.vertices().size(); ++i)
    EXPECT_EQ(std::vector<uint8_t>(portrait.vertices()[i].color, portrait.vertices()[i].color + 4),
              (std::vector<uint8_t>{0, 0, 0, 255}));
}

}  // namespace
}  // namespace sp
