/*
 * Checks the arithmetic that turns a window size, anchors, pivots and scales into window
 * rectangles. The tests go from the outside in: first the scale and area of a canvas, then one
 * rectangle inside a given parent, then whole chains of objects under a canvas. Positions are
 * given with y up, while the resulting rectangles have y down from the top of the window.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/object.h"
#include "platform/core/rect_transform.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout.h"

namespace sp {
namespace {

// Failures are reported at these lines, not at the caller's, so the table-driven tests add a
// SCOPED_TRACE to tell which case broke.
void expectRect(const Rect& r, Rect want) {
  EXPECT_NEAR(r.x, want.x, 1e-3f);
  EXPECT_NEAR(r.y, want.y, 1e-3f);
  EXPECT_NEAR(r.width, want.width, 1e-3f);
  EXPECT_NEAR(r.height, want.height, 1e-3f);
}

// At 800x600 the scale is 800 / 1920, and 600 divided by it gives a canvas 1440 high. At 600x900
// the area is first cut to 600x450, so the canvas is again 1920x1440 and starts at y = (900 - 450)
// / 2 = 225.
TEST(CanvasScale, NeverSmallerThanTheReferenceAndLetterboxedBelowFourThirds) {
  struct Case {
    Vec2 window;
    float scale;
    Vec2 size;  // of the canvas, in reference pixels
    Rect area;  // of the window that it takes
  };
  const Case cases[] = {
      {{1920, 1080}, 1.0f, {1920, 1080}, {0, 0, 1920, 1080}},
      {{1280, 720}, 2.0f / 3.0f, {1920, 1080}, {0, 0, 1280, 720}},
      {{3840, 2160}, 2.0f, {1920, 1080}, {0, 0, 3840, 2160}},
      {{2520, 1080}, 1.0f, {2520, 1080}, {0, 0, 2520, 1080}},      // 21:9: wider
      {{800, 600}, 800.0f / 1920.0f, {1920, 1440}, {0, 0, 800, 600}},  // 4:3: taller
      {{600, 900}, 600.0f / 1920.0f, {1920, 1440}, {0, 225, 600, 450}},  // portrait: a 4:3 band
      {{1000, 1000}, 1000.0f / 1920.0f, {1920, 1440}, {0, 125, 1000, 750}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.window.x) + "x" + std::to_string(c.window.y));
    Canvas canvas;
    EXPECT_NEAR(canvas.scaleFactor(c.window), c.scale, 1e-4f);
    EXPECT_NEAR(canvas.size(c.window).x, c.size.x, 1e-2f);
    EXPECT_NEAR(canvas.size(c.window).y, c.size.y, 1e-2f);
    expectRect(viewArea(c.window), c.area);
    // The placed canvas must cover the same area that viewArea reports.
    const Placement p = placeCanvas(canvas, c.window);
    expectRect(p.windowRect(), c.area);
  }
  Canvas canvas;
  EXPECT_EQ(canvas.scaleFactor({0, 0}), 1.0f);  // a minimised window does not divide by zero
}

// For "moved up and right" the anchor is the parent's centre, (500, 250). Position (10, 20) moves
// the pivot to (510, 230), y being up, and half the size off that gives (410, 180). With stretched
// anchors the size is added to the anchored span: 800 - 40 = 760 and 400 - 20 = 380.
TEST(RectLayout, AnchorsPivotAndStretch) {
  const Rect parent{100, 50, 800, 400};
  struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Rect want;
  };
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {400, 200, 200, 100}},
      {"moved up and right", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {200, 100}, {410, 180, 200, 100}},
      {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {20, -10}, {100, 60}, {120, 60, 100, 60}},
      {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {-20, 10}, {100, 60}, {780, 380, 100, 60}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {120, 60, 760, 380}},
      {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {100, 50, 800, 80}},
      {"pivot off centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {200, 100}, {500, 150, 200, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RectTransform rt;
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    rt.anchoredPosition = c.position;
    rt.sizeDelta = c.size;
    expectRect(rt.layout(parent), c.want);
  }
}

class PlacementTest : public ::testing::Test {
 protected:
  // Must stay above canvas, which is initialised from it.
  Scene scene{"Test"};
  Object& canvas = scene.createObject("Canvas");
  PlacementTest() { canvas.addComponent<Canvas>(); }
  Object& element(Object& parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size) {
    Object& o = parent.createChild(name);
    auto& rt = o.addComponent<RectTransform>();
    // With both anchors equal nothing stretches, so sizeDelta is the plain size. Sharing the value
    // with the pivot pins a point of the element to the same point of its parent: {1, 1} puts
    // top-right on top-right.
    rt.anchorMin = rt.anchorMax = rt.pivot = anchor;
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return o;
  }
};

TEST_F(PlacementTest, ReferenceLayoutMapsToTheWindow) {
  Object& bar = element(canvas, "Bar", {0.5f, 1}, {0, 0}, {1920, 108});
  const auto p = placementOf(bar, {1280, 720});
  // Stops the test here when there is no placement, as the next line dereferences it.
  ASSERT_TRUE(p);
  // The scale is 1280 / 1920 = 2/3, so a height of 108 becomes 72.
  expectRect(p->windowRect(), {0, 0, 1280, 72});
  // An object without a RectTransform fills its parent.
  Object& plain = bar.createChild("Plain");
  expectRect(placementOf(plain, {1280, 720})->windowRect(), {0, 0, 1280, 72});
  // Not under a canvas: no placement.
  EXPECT_FALSE(placementOf(scene.createObject("Loose"), {1280, 720}));
}

TEST_F(PlacementTest, LocalScaleScalesAboutThePivotAndCarriesToChildren) {
  Object& panel = element(canvas, "Panel", {0.5f, 0.5f}, {0, 0}, {800, 400});
  Object& body = element(panel, "Body", {0.5f, 0.5f}, {0, 0}, {400, 200});
  Object& corner = element(body, "Corner", {1, 1}, {0, 0}, {40, 40});
  const Vec2 window{1920, 1080};
  // Body spans 760 to 1160 across and 440 to 640 down; a 40 pixel square in its top-right corner
  // starts at 1160 - 40 = 1120.
  expectRect(placementOf(corner, window)->windowRect(), {1120, 440, 40, 40});

  body.transform().setLocalScale({1.5f, 1.5f, 1.0f});  // a punch overshoot
  expectRect(placementOf(body, window)->windowRect(), {660, 390, 600, 300});
  // Body's right edge is now 660 + 600 = 1260 and the child has grown to 60, so it starts at 1200.
  expectRect(placementOf(corner, window)->windowRect(), {1200, 390, 60, 60});

  // A pivot at the bottom-left keeps that corner in place.
  auto& rt = *body.getComponent<RectTransform>();
  rt.pivot = {0, 0};
  // Puts the pivot at (960 - 200, 540 + 100) = (760, 640), where the unscaled body had its
  // bottom-left corner. Growing to 300 high from there moves the top to 340.
  rt.anchoredPosition = {-200, -100};
  expectRect(placementOf(body, window)->windowRect(), {760, 340, 600, 300});

  body.transform().setLocalScale({0, 0, 1});  // the first frame of a pop-in
  // Zero scale still yields a placement, only one without width.
  EXPECT_EQ(placementOf(corner, window)->windowRect().width, 0.0f);
}

}  // namespace
}  // namespace sp
