// The UI's drawing primitives: partial fills cover the share of the quad they should, texture regions
// map onto the quad, and draws batch as long as the texture allows.
#include "engine/render/screen_canvas.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// Adds up the triangles, each as half the cross product of two of its edges. The absolute value
// makes the winding irrelevant, but triangles that overlap are counted twice.
float Area(const std::vector<QuadVertex>& v) {
  float area = 0;
  for (size_t i = 0; i + 2 < v.size(); i += 3) {
    const Vector2 a(v[i].position), b(v[i + 1].position), c(v[i + 2].position);
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

struct Extent {
  // Starts inside out, so that the first vertex replaces both corners. With no vertices at all,
  // `lo` stays above `hi`.
  Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
};

Extent ExtentOf(const std::vector<QuadVertex>& v) {
  Extent e;
  for (const QuadVertex& q : v) {
    e.lo = glm::min(e.lo, Vector2(q.position));
    e.hi = glm::max(e.hi, Vector2(q.position));
  }
  return e;
}

// Spans x from 100 to 300 and y from 50 to 150; the expected rectangles below are parts of it.
const Rect kBox(100, 50, 200, 100);

TEST(ScreenCanvasTest, LinearFillsCoverTheirShareFromTheirOrigin) {
  struct Case {
    FillMethod method;
    int origin;
    float amount;
    Rect covered;
  };
  // Origin 0 fills from the low edge and origin 1 from the high one. A quarter of the width 200 is
  // 50, so origin 1 covers x from 250 to 300; a tenth of the height 100 is 10, so it covers y from
  // 140 to 150.
  const Case cases[] = {
      {FillMethod::Horizontal, 0, 0.25f, Rect(100, 50, 50, 100)},
      {FillMethod::Horizontal, 1, 0.25f, Rect(250, 50, 50, 100)},
      {FillMethod::Vertical, 0, 0.5f, Rect(100, 50, 200, 50)},
      {FillMethod::Vertical, 1, 0.1f, Rect(100, 140, 200, 10)},
      {FillMethod::Horizontal, 0, 1.5f, kBox},  // clamped to whole
  };
  for (const Case& c : cases) {
    // Vertices pile up in a canvas, so each case needs a new one for its extent to be its own.
    ScreenCanvas canvas;
    QuadStyle style;
    style.fillMethod = c.method;
    style.fillOrigin = c.origin;
    style.fillAmount = c.amount;
    canvas.DrawQuad(kBox, style);
    const Extent e = ExtentOf(canvas.Vertices());
    EXPECT_NEAR(e.lo.x, c.covered.x, 1e-3f);
    EXPECT_NEAR(e.lo.y, c.covered.y, 1e-3f);
    EXPECT_NEAR(e.hi.x, c.covered.XMax(), 1e-3f);
    EXPECT_NEAR(e.hi.y, c.covered.YMax(), 1e-3f);
  }
}

TEST(ScreenCanvasTest, RadialFillSweepsItsShareOfTheTurn) {
  constexpr float kPi = 3.14159265f;
  for (int origin = 0; origin < 4; ++origin) {
    for (float amount : {0.1f, 0.25f, 0.5f, 0.75f, 0.8f}) {
      for (bool clockwise : {true, false}) {
        ScreenCanvas canvas;
        QuadStyle style;
        style.fillMethod = FillMethod::Radial360;
        style.fillOrigin = origin;
        style.fillAmount = amount;
        style.fillClockwise = clockwise;
        canvas.DrawQuad(Rect(0, 0, 100, 100), style);
        const std::string what = "origin " + std::to_string(origin) + " amount " + std::to_string(amount) +
                                 (clockwise ? " clockwise" : " counter-clockwise");
        // Whole quarter turns from an edge's middle cover that share of the square exactly.
        if (amount == 0.25f || amount == 0.5f || amount == 0.75f) {
          // The square's area is 10000, so a quarter must give 2500. Other shares are not
          // proportional: a tenth of the turn is 36 degrees and cuts a triangle of 50 * 50 *
          // tan(36°) / 2, about 908 and not 1000.
          EXPECT_NEAR(Area(canvas.Vertices()), 10000 * amount, 0.5f) << what;
        }
        // Every corner of the fill lies within the swept angle, measured from the origin's side.
        const float start = (origin - 1) * kPi / 2;
        // `start` is the direction of the origin's side: -90 degrees (bottom) for 0, 0 (right) for
        // 1, 90 (top) for 2 and 180 (left) for 3.
        for (const QuadVertex& v : canvas.Vertices()) {
          const Vector2 d = Vector2(v.position) - Vector2(50, 50);
          // The centre of the fan has no direction, so its angle would be noise.
          if (glm::length(d) < 1e-3f) continue;
          // Angles from atan2 grow counter-clockwise, so a clockwise sweep is negated to make the
          // turn count upwards in both cases.
          float turned = (clockwise ? -1.0f : 1.0f) * (std::atan2(d.y, d.x) - start);
          // The difference can be as low as -2 pi, and fmod keeps the sign of its input, so two
          // whole turns are added first to get a result from 0 up to 2 pi.
          turned = std::fmod(turned + 4 * kPi, 2 * kPi);
          // A vertex on the starting edge may round to just below zero and wrap to nearly a whole
          // turn; it counts as not turned at all.
          if (turned > 2 * kPi - 1e-3f) turned = 0;
          EXPECT_LE(turned, 2 * kPi * amount + 1e-3f) << what;
        }
      }
    }
  }
  // A quarter from the top, clockwise, is the top-right quarter.
  ScreenCanvas canvas;
  QuadStyle style;
  style.fillMethod = FillMethod::Radial360;
  style.fillOrigin = 2;
  style.fillAmount = 0.25f;
  canvas.DrawQuad(Rect(0, 0, 100, 100), style);
  const Extent e = ExtentOf(canvas.Vertices());
  // The square's centre is (50, 50), so no vertex may lie to the left of it or below it.
  EXPECT_NEAR(e.lo.x, 50, 1e-3f);
  EXPECT_NEAR(e.lo.y, 50, 1e-3f);
}

TEST(ScreenCanvasTest, NothingIsDrawnForAnEmptyFillOrAnInvisibleColour) {
  ScreenCanvas canvas;
  QuadStyle style;
  style.fillAmount = 0;
  canvas.DrawQuad(kBox, style);
  // The fill is made whole again so that the zero alpha alone must stop this quad. The third quad
  // has a visible colour but no width.
  style.fillAmount = 1;
  style.color = {1, 1, 1, 0};
  canvas.DrawQuad(kBox, style);
  canvas.DrawQuad(Rect(0, 0, 0, 10), QuadStyle{});
  EXPECT_TRUE(canvas.IsEmpty());
}

TEST(ScreenCanvasTest, SpriteRegionMapsOntoTheQuadAndFollowsTheFill) {
  ScreenCanvas canvas;
  QuadStyle style;
  style.texture = Texture::White();
  style.uvMin = {0.5f, 0};
  style.uvMax = {1, 0.5f};
  style.fillAmount = 0.5f;
  canvas.DrawQuad(kBox, style);
  // Each starts at the opposite end of the 0 to 1 range, so the first vertex can replace it.
  float maxU = 0, minU = 1;
  for (const QuadVertex& v : canvas.Vertices()) {
    maxU = std::max(maxU, v.uv.x);
    minU = std::min(minU, v.uv.x);
  }
  EXPECT_FLOAT_EQ(minU, 0.5f);
  // The region runs from u = 0.5 to 1, so its first half ends at 0.75. Squeezing the whole region
  // into the half quad would give 1.
  EXPECT_FLOAT_EQ(maxU, 0.75f) << "half filled shows half the region";
}

TEST(ScreenCanvasTest, PlainQuadsJoinTheTexturedBatchAroundThem) {
  ScreenCanvas canvas;
  auto a = Texture::Create("A", Image(2, 2, Color::White()));
  auto b = Texture::Create("B", Image(2, 2, Color::White()));
  // This rectangle comes before any texture is known, yet it must end up in the batch of the
  // sprite that follows.
  canvas.DrawRect(kBox, {1, 0, 0});
  canvas.DrawSprite(kBox, {a});
  canvas.DrawRoundedRect(kBox, 8, {0, 1, 0});
  canvas.DrawSprite(kBox, {a});
  ASSERT_EQ(canvas.Batches().size(), 1u);
  EXPECT_EQ(canvas.Batches()[0].texture, a);
  // A second texture cannot join the first batch, so a new one starts here and the plain rectangle
  // after it joins that one.
  canvas.DrawSprite(kBox, {b});
  canvas.DrawRect(kBox, {0, 0, 1});
  ASSERT_EQ(canvas.Batches().size(), 2u);
  EXPECT_EQ(canvas.Batches()[1].texture, b);
  // The count is in vertices: the sprite and the rectangle have 6 each.
  EXPECT_EQ(canvas.Batches()[1].count, 12u);
  canvas.Clear();
  EXPECT_TRUE(canvas.Batches().empty());
}

TEST(ScreenCanvasTest, TransformPlacesWhatIsDrawnAfterIt) {
  ScreenCanvas canvas;
  canvas.SetTransform(glm::translate(Matrix4(1), Vector3(10, 20, 0)));
  canvas.DrawRect(Rect(0, 0, 5, 5), {1, 1, 1});
  // The first rectangle must keep its place after this reset, so the transform has to be applied
  // when a quad is drawn and not when the canvas is shown.
  canvas.ResetTransform();
  canvas.DrawRect(Rect(0, 0, 5, 5), {1, 1, 1});
  const auto& v = canvas.Vertices();
  // An unrounded rectangle is 6 vertices stored in drawing order, so the first six belong to the
  // moved one.
  const Extent moved = ExtentOf({v.begin(), v.begin() + 6}), plain = ExtentOf({v.begin() + 6, v.end()});
  EXPECT_EQ(moved.lo, Vector2(10, 20));
  EXPECT_EQ(plain.lo, Vector2(0, 0));
}

}  // namespace
