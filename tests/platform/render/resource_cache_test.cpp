#include "platform/render/resource_cache.h"

#include <gtest/gtest.h>

#include "platform/media/image.h"
#include "platform/render/null_renderer.h"

namespace sp {
namespace {

// A code-made picture's pixels go once the renderer has them, and are painted again only when
// they are wanted again; a decoded picture has no painter and keeps its pixels.
TEST(ResourceCache, PaintedPixelsGoOnceUploadedAndComeBackWhenWantedAgain) {
  NullRenderer renderer({64, 64});
  ResourceCache cache(renderer);
  int painted = 0;
  auto art = std::make_shared<Texture>();
  art->width = art->height = 8;
  art->painter = [&painted](Texture& t) {
    ++painted;
    t.rgba.assign(8 * 8 * 4, 200);
  };
  const TextureId id = cache.textureFor(art);
  ASSERT_TRUE(id);
  EXPECT_EQ(painted, 1);
  EXPECT_TRUE(art->rgba.empty());
  EXPECT_EQ(renderer.textureSize(id).width, 8);

  EXPECT_EQ(cache.textureFor(art), id);  // drawn again: nothing painted
  EXPECT_EQ(painted, 1);
  ++art->version;
  EXPECT_EQ(cache.textureFor(art), id);  // a new version: painted and sent again
  EXPECT_EQ(painted, 2);
  EXPECT_TRUE(art->rgba.empty());
  art->paint();  // wanted by someone else
  EXPECT_EQ(art->rgba.size(), 8u * 8u * 4u);

  auto decoded = std::make_shared<Texture>();
  decoded->width = decoded->height = 2;
  decoded->rgba.assign(2 * 2 * 4, 255);
  ASSERT_TRUE(cache.textureFor(decoded));
  EXPECT_EQ(decoded->rgba.size(), 2u * 2u * 4u);
}

}  // namespace
}  // namespace sp
