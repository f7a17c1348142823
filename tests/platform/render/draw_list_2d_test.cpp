/*
 * Checks the vertices, indices and draw commands that DrawList2D builds, without any renderer.
 * Shapes are appended in call order, and the transform, alpha and clip in force at the time of the
 * call are applied to them. Neighbouring shapes share a command as long as their texture and clip
 * allow it.
 */
#include "platform/render/draw_list_2d.h"

#include <gtest/gtest.h>

namespace sp {
namespace {

TEST(DrawList2D, ShapesShareOneCommandUntilTheTextureOrClipChanges) {
  DrawList2D list;
  const TextureId a{7}, b{8};
  list.rect({0, 0, 10, 10}, {});
  list.roundedRect({0, 0, 50, 20}, 6, {});
  list.image({0, 0, 8, 8}, a);
  list.circle({5, 5}, 3, {});  // untextured: joins the textured command
  list.image({0, 0, 8, 8}, a);
  ASSERT_EQ(list.commands().size(), 1u);
  // The command began with untextured shapes and took on texture a when the first image arrived.
  EXPECT_EQ(list.commands()[0].texture, a);
  list.image({0, 0, 8, 8}, b);
  list.pushClip({0, 0, 100, 100});
  list.rect({0, 0, 10, 10}, {});
  list.popClip();
  list.rect({0, 0, 10, 10}, {});
  // The four are: everything with a, the image with b, the clipped rectangle, and the rectangle
  // after the clip was popped.
  ASSERT_EQ(list.commands().size(), 4u);
  EXPECT_EQ(list.commands()[1].texture, b);
  EXPECT_TRUE(list.commands()[2].clipped);
  EXPECT_FALSE(list.commands()[3].clipped);
  uint32_t total = 0;
  for (const auto& c : list.commands()) {
    // Commands must cover the index buffer end to end, with no gap or overlap, so each starts
    // where the previous one stopped.
    EXPECT_EQ(c.firstIndex, total);
    total += c.indexCount;
  }
  EXPECT_EQ(total, list.indices().size());
}

TEST(DrawList2D, NestedClipsIntersect) {
  DrawList2D list;
  list.pushClip({0, 0, 100, 100});
  list.pushClip({50, 60, 100, 100});
  list.rect({0, 0, 1, 1}, {});
  // The second clip reaches to 150 and 160 but the first ends at 100, which leaves 50 by 40 from
  // (50, 60).
  EXPECT_EQ(list.commands().back().clip, (ScreenRect{50, 60, 50, 40}));
}

TEST(DrawList2D, TransformMovesVerticesButNotTheShapeFrame) {
  DrawList2D list;
  glm::mat3 m(1.0f);
  // glm stores columns, so index 2 is the third column, where a 2D translation lives.
  m[2] = glm::vec3(100, 50, 1);  // translate
  list.pushTransform(m);
  list.roundedRect({0, 0, 20, 10}, 4, {});
  list.popTransform();
  const auto& v = list.vertices();
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(v[0].position, Vec2(100, 50));
  EXPECT_EQ(v[2].position, Vec2(120, 60));
  // Local coordinates count from the shape's centre: the top left corner of a 20 by 10 shape is
  // (-10, -5), wherever the transform puts it.
  EXPECT_EQ(v[0].local, Vec2(-10, -5));
  EXPECT_EQ(v[0].shape, Vec4(10, 5, 4, 2));
}

TEST(DrawList2D, AlphaStackMultiplies) {
  DrawList2D list;
  list.pushAlpha(0.5f);
  list.pushAlpha(0.5f);
  list.rect({0, 0, 1, 1}, {1, 1, 1, 1});
  list.popAlpha();
  list.popAlpha();
  list.rect({0, 0, 1, 1}, {1, 1, 1, 1});
  // 0.5 times 0.5 is 0.25, and 0.25 of 255 is 63.75, stored as 64. A rectangle has four vertices,
  // so index 4 is the first of the one drawn after both pops.
  EXPECT_EQ(list.vertices()[0].color[3], 64);
  EXPECT_EQ(list.vertices()[4].color[3], 255);
}

// A fill and the part of the quad and of the texture that should remain.
struct FillCase {
  ImageFill fill;
  ScreenRect rect, uv;
};

TEST(DrawList2D, LinearFillsCropTheQuadAndItsTextureCoordinates) {
  const ScreenRect r{10, 20, 100, 40};
  // Origin 1 keeps the right end: 25 of 100 pixels from x = 10 + 75 = 85, with u from 0.75. For a
  // vertical fill origin 0 is the bottom, so half of 40 pixels starts at y = 40 and v at 0.5.
  const FillCase cases[] = {
      {{FillMethod::Horizontal, 0.25f, 0}, {10, 20, 25, 40}, {0, 0, 0.25f, 1}},
      {{FillMethod::Horizontal, 0.25f, 1}, {85, 20, 25, 40}, {0.75f, 0, 0.25f, 1}},
      {{FillMethod::Vertical, 0.5f, 0}, {10, 40, 100, 20}, {0, 0.5f, 1, 0.5f}},
      {{FillMethod::Vertical, 0.5f, 1}, {10, 20, 100, 20}, {0, 0, 1, 0.5f}},
  };
  for (const auto& c : cases) {
    DrawList2D list;
    list.filledImage(r, TextureId{3}, {}, c.fill);
    const auto& v = list.vertices();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0].position, Vec2(c.rect.x, c.rect.y));
    EXPECT_EQ(v[2].position, Vec2(c.rect.right(), c.rect.bottom()));
    EXPECT_NEAR(v[0].uv.x, c.uv.x, 1e-6f);
    EXPECT_NEAR(v[0].uv.y, c.uv.y, 1e-6f);
    EXPECT_NEAR(v[2].uv.x, c.uv.right(), 1e-6f);
    EXPECT_NEAR(v[2].uv.y, c.uv.bottom(), 1e-6f);
  }
  // An amount of zero must add nothing at all, not a quad without area.
  DrawList2D empty;
  empty.filledImage(r, TextureId{3}, {}, {FillMethod::Horizontal, 0.0f, 0});
  EXPECT_TRUE(empty.empty());
}

TEST(DrawList2D, RadialFillPassesAmountStartAndDirection) {
  DrawList2D list;
  list.filledImage({0, 0, 10, 10}, {}, {}, {FillMethod::Radial360, 1.7f, 2, false});
  const Vec4 extra = list.vertices()[0].extra;
  EXPECT_FLOAT_EQ(extra.x, 1.0f);  // clamped
  EXPECT_FLOAT_EQ(extra.y, -3.14159265f / 2);  // from the top (y down)
  EXPECT_FLOAT_EQ(extra.z, -1.0f);
}

}  // namespace
}  // namespace sp
