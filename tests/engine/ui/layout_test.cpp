// Canvas scaling from the 1080 x 1920 reference and rectangle layout through anchors, pivots, sizes,
// positions and the scales of parents.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/ui/ui_test_support.h"

using namespace engine;
using ui_testing::PointerLog;
using ui_testing::UiTest;

namespace {

// Checks where rectangles land on the screen, in pixels, when they are laid out in reference
// units. Each test sets the screen size, rectangle fields, parents or scales, then compares the
// result with numbers worked out by hand, to within a thousandth of a pixel. On the fixture's 540
// x 960 screen a reference unit is half a pixel, so 100 units come out as 50. No test here runs a
// frame: the rectangles are read straight after a change, so layout has to follow the fields at
// once.
void ExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.width, expected.width, 1e-3f);
  EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

TEST_F(UiTest, TheReferenceFitsEveryScreen) {
  struct Case {
    int width, height;
    float scale;
    Vector2 canvasSize;  // reference units
  };
  // The scale is the smaller of width / 1080 and height / 1920, and the canvas gains units along
  // the other axis. For 1920 x 1080 the ratios are 1.778 and 0.5625, so the canvas is 1920 /
  // 0.5625 = 3413.333 units wide and 1920 high.
  const Case cases[] = {
      {1080, 1920, 1, {1080, 1920}}, {540, 960, 0.5f, {1080, 1920}}, {720, 1280, 2.0f / 3, {1080, 1920}},
      {1080, 2400, 1, {1080, 2400}}, {1440, 1920, 1, {1440, 1920}},  {1920, 1080, 0.5625f, {3413.333f, 1920}},
  };
  for (const Case& c : cases) {
    Screen::width = c.width;
    Screen::height = c.height;
    EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-6f) << c.width << "x" << c.height;
    ExpectRect(canvas->CanvasRect(), {0, 0, c.canvasSize.x, c.canvasSize.y});
    RectTransform& full = runtime.CreateObject("Full").AddComponent<RectTransform>();
    full.GetTransform().SetParent(&canvas->GetTransform());
    full.FillParent();
    ExpectRect(full.WorldRect(), {0, 0, static_cast<float>(c.width), static_cast<float>(c.height)});
  }
}

TEST_F(UiTest, AnchorsPivotSizeAndPositionPlaceTheRectangle) {
  struct Case {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Rect pixels;  // on 540 x 960: half the reference units
  };
  // Each size is the span between the anchors plus sizeDelta, and anchoredPosition moves the pivot
  // from its anchor point. For "top centre" the pivot sits at (540, 1920 - 50) units, so the left
  // edge is 540 - 300 = 240 and the bottom 1870 - 150 = 1720, which halve to 120 and 860. For
  // "margins" the width is 1080 - 100 = 980 units, or 490 pixels.
  const Case cases[] = {
      {"corner", {0, 0}, {0, 0}, {0, 0}, {200, 100}, {10, 20}, {5, 10, 100, 50}},
      {"whole", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 540, 960}},
      {"margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-100, -200}, {0, 0}, {25, 50, 490, 860}},
      {"top centre", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {600, 150}, {0, -50}, {120, 860, 300, 75}},
      {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {-40, 80}, {0, 30}, {10, 15, 520, 40}},
      {"centred pivot off centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0}, {100, 100}, {0, 0}, {220, 480, 50, 50}},
  };
  for (const Case& c : cases) {
    RectTransform& rect = runtime.CreateObject(c.what).AddComponent<RectTransform>();
    rect.GetTransform().SetParent(&canvas->GetTransform());
    rect.anchorMin = c.anchorMin;
    rect.anchorMax = c.anchorMax;
    rect.pivot = c.pivot;
    rect.sizeDelta = c.sizeDelta;
    rect.anchoredPosition = c.anchoredPosition;
    SCOPED_TRACE(c.what);
    ExpectRect(rect.WorldRect(), c.pixels);
    const Rect& p = c.pixels;
    // The screen position of a rectangle is its pivot, not its corner or centre: for "top centre"
    // that is (120 + 150, 860 + 75).
    const Vector2 pivotPixels(p.x + p.width * c.pivot.x, p.y + p.height * c.pivot.y);
    EXPECT_NEAR(glm::length(rect.ScreenPosition() - pivotPixels), 0, 1e-3f);
  }
}

TEST_F(UiTest, ParentsPlaceAndScaleTheirChildren) {
  SceneObject& panel = Box("Panel", 100, 100, 400, 400);
  RectTransform& child = runtime.CreateObject("Child").AddComponent<RectTransform>();
  child.sizeDelta = {100, 50};
  SceneObject& group = runtime.CreateObject("Group");  // no rectangle of its own: passes its parent's on
  group.GetTransform().SetParent(&panel.GetTransform());
  child.GetTransform().SetParent(&group.GetTransform());
  // The panel covers 50 to 250 pixels on both axes, so its centre is 150. The child is 50 x 25
  // pixels around that point, hence 125 and 137.5.
  ExpectRect(child.WorldRect(), {125, 137.5f, 50, 25});
  ExpectRect(child.LocalRect(), {-50, -25, 100, 50});

  panel.GetTransform().SetLocalScale({2, 2, 1});  // about the panel's pivot, its lower-left corner
  ExpectRect(panel.GetComponent<RectTransform>()->WorldRect(), {50, 50, 400, 400});
  // Scaling about (50, 50) moves the child's centre from 150 to 250 and doubles its size to 100 x
  // 50.
  ExpectRect(child.WorldRect(), {200, 225, 100, 50});
  child.GetTransform().SetLocalScale({0.5f, -1, 1});  // mirrored: still a proper rectangle
  ExpectRect(child.WorldRect(), {225, 225, 50, 50});

  child.SetScreenPosition({300, 100});
  EXPECT_NEAR(glm::length(child.ScreenPosition() - Vector2(300, 100)), 0, 1e-3f);
  EXPECT_NEAR(child.WorldRect().Center().x, 300, 1e-3f);

  // Outside every canvas, layout is in screen pixels.
  RectTransform& loose = runtime.CreateObject("Loose").AddComponent<RectTransform>();
  // With anchors and pivot at zero, position and size should come through unscaled, even on the
  // half-size screen.
  loose.anchorMin = loose.anchorMax = loose.pivot = {0, 0};
  loose.sizeDelta = {100, 50};
  loose.anchoredPosition = {10, 10};
  ExpectRect(loose.WorldRect(), {10, 10, 100, 50});
  EXPECT_EQ(loose.GetCanvas(), nullptr);
  EXPECT_EQ(child.GetCanvas(), canvas);
}

TEST_F(UiTest, TheTopmostEnabledCanvasCoversTheScreenWhateverLiesAboveIt) {
  // A holder box with a canvas in it that fills it, and a leaf box in that canvas.
  SceneObject& holder = Box("Holder", 100, 100, 400, 400);
  SceneObject& inner = runtime.CreateObject("Inner");
  inner.GetTransform().SetParent(&holder.GetTransform());
  inner.AddComponent<RectTransform>().FillParent();
  Canvas& innerCanvas = inner.AddComponent<Canvas>();
  const RectTransform& leaf = *Box("Leaf", 0, 0, 100, 100, &inner).GetComponent<RectTransform>();
  holder.GetTransform().SetLocalScale({2, 2, 1});

  struct Case {
    const char* what;
    bool outerOn, innerOn, holderInCanvas;
    Rect leaf;
  };
  const Case cases[] = {
      {"inside the outer canvas, the inner one is one more box", true, true, true, {50, 50, 100, 100}},
      {"the outer canvas off: the inner one is the root, whatever places the holder",
       false,
       true,
       true,
       {0, 0, 50, 50}},
      {"no canvas above: the inner one is the root", true, true, false, {0, 0, 50, 50}},
      {"no canvas at all: the holder's pixels", true, false, false, {100, 100, 200, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All three settings are made again in every round, because the canvases and the holder are
    // shared by the rows.
    canvas->SetEnabled(c.outerOn);
    innerCanvas.SetEnabled(c.innerOn);
    holder.GetTransform().SetParent(c.holderInCanvas ? &canvas->Owner().GetTransform() : nullptr);
    ExpectRect(leaf.WorldRect(), c.leaf);
    // The outer canvas wins only if it is on and the holder hangs under it; otherwise the inner
    // one counts if it is on.
    EXPECT_EQ(leaf.GetCanvas(), c.holderInCanvas && c.outerOn ? canvas : (c.innerOn ? &innerCanvas : nullptr));
  }
}

}  // namespace
