/*
 * Draws small canvases through the real CanvasDrawer into a NullRenderer, then checks the textures
 * the renderer holds and the vertex colours in the draw list. Each frame collects the UI anew,
 * while the drawer and renderer live as long as the fixture. That shared state is what lets the
 * tests see whether a picture is reused, replaced or released between frames.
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
  // Returns a fresh list each time, so a test sees the output of one frame only; uploaded textures
  // carry over in the drawer and renderer.
  DrawList2D frame() {
    DrawList2D list;
    drawer.draw(collectUi(engine(), screen), screen, list, fonts, renderer, 0.0);
    return list;
  }
  // A 4 x 4 opaque white picture: 4 * 4 pixels of 4 bytes make the 64. The caller gets the only
  // reference, which the release check relies on.
  static std::shared_ptr<Sprite> sprite() {
    auto t = std::make_shared<Texture>();
    t->width = t->height = 4;
    t->rgba.assign(64, 255);
    return makeSprite(t);
  }

  const Vec2 screen{1280, 720};
  NullRenderer renderer;
  // Built from the renderer, so it must stay declared after it: members are initialised in
  // declaration order.
  Fonts fonts{renderer};
  CanvasDrawer drawer;
  Object* canvas = nullptr;
};

TEST_F(DrawerTest, PicturesUploadOnceFollowTheirVersionAndAreReleasedWhenGone) {
  Image& img = image(*canvas, "Picture");
  img.sprite = sprite();
  frame();
  // Taken as a baseline; the later checks compare with it and do not assume that the picture is
  // the only texture.
  const size_t uploaded = renderer.textureCount();
  frame();
  EXPECT_EQ(renderer.textureCount(), uploaded);  // drawn again, not uploaded again

  img.sprite->texture->width = 2;  // new pixels of another size
  img.sprite->texture->rgba.assign(2 * 4 * 4, 0);
  // The version tells the drawer that the pixels changed. The count then stays the same because
  // the new upload takes the old one's place.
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
  img.sprite->texture->rgba.resize(10);
  EXPECT_NO_THROW(frame());
}

TEST_F(DrawerTest, GroupAlphaFadesAndButtonStatesTintTheirSubtree) {
  Object& panel = canvas->createChild("Panel");
  auto& group = panel.addComponent<CanvasGroup>();
  Image& back = image(panel, "Back");
  back.color = {1, 1, 1, 1};
  // These read the first vertex with at(), which throws on an empty list, so the fully transparent
  // case below checks for emptiness instead.
  auto alphaOf = [](const DrawList2D& l) { return l.vertices().at(0).color[3]; };
  auto redOf = [](const DrawList2D& l) { return l.vertices().at(0).color[0]; };
  EXPECT_EQ(alphaOf(frame()), 255);
  group.alpha = 0.5f;
  // 255 * 0.5 is 127.5, so the tolerance of 1 accepts rounding either way.
  EXPECT_NEAR(alphaOf(frame()), 128, 1);
  group.alpha = 0.0f;
  EXPECT_TRUE(frame().vertices().empty());  // nothing drawn at all
  group.alpha = 1.0f;

  Button& b = back.object().addComponent<Button>();
  b.setPressed(true);
  // The image is white, so the red channel is the tint alone.
  EXPECT_NEAR(redOf(frame()), 255 * b.pressedTint.r, 1);
  b.setPressed(false);
  b.interactable = false;
  EXPECT_NEAR(redOf(frame()), 255 * b.disabledTint.r, 1);
  b.interactable = true;
  group.interactable = false;  // a dead group greys its buttons too
  EXPECT_NEAR(redOf(frame()), 255 * b.disabledTint.r, 1);
}

}  // namespace
}  // namespace sp
