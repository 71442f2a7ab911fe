// The jump arc between two markers: its points along the way, and the sideways position kept.
#include "game/player/jumping_way.h"

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

using namespace engine;

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(JumpingWayTest, ArcRisesByTheHeightAboveTheLineBetweenTheMarkers) {
  struct Case {
    Vector3 start;
    Vector3 end;
    float height;
    float t;
    Vector3 point;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 10}, 2, 0, {0, 0, 0}},
      {{0, 0, 0}, {0, 0, 10}, 2, 0.25f, {0, 1.5f, 2.5f}},
      {{0, 0, 0}, {0, 0, 10}, 2, 0.5f, {0, 2, 5}},
      {{0, 0, 0}, {0, 0, 10}, 2, 1, {0, 0, 10}},
      // Different take-off and landing heights blend linearly under the bump.
      {{0, 0, 0}, {0, 4, 10}, 2, 0.5f, {0, 4, 5}},
      // Past the end the line stays at the landing marker and the bump turns negative: -0.96 × h.
      {{0, 0, 0}, {0, 0, 10}, 2, 1.2f, {0, -1.92f, 10}},
      {{0, 0, 0}, {0, 0, 10}, 2, -0.5f, {0, -6, 0}},
      {{1, 2, 3}, {3, 2, 7}, 0, 0.5f, {2, 2, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "t " << c.t << ", end y " << c.end.y);
    ExpectNear(JumpingWay::Parabola3(c.start, c.end, c.height, c.t), c.point);
  }
}

TEST(JumpingWayTest, KeepsTheRunnersSidewaysPositionAndReadsTheMarkersAtEveryCall) {
  Runtime runtime;
  SceneObject& start = runtime.CreateObject("Start");
  SceneObject& end = runtime.CreateObject("End");
  end.GetTransform().SetPosition({4, 0, 10});
  JumpingWay& way = runtime.CreateObject("Pad").AddComponent<JumpingWay>();
  way.startPoint = Ref<Transform>(start.GetTransform());
  way.endPoint = Ref<Transform>(end.GetTransform());

  for (float t : {0.0f, 0.3f, 0.5f, 1.0f, 1.4f}) {
    SCOPED_TRACE(t);
    const Vector3 p = way.GetPositionByJumpingWay({3, 9, 9}, t);
    const Vector3 arc = JumpingWay::Parabola3({0, 0, 0}, {4, 0, 10}, 2, t);
    EXPECT_EQ(p, Vector3(3, arc.y, arc.z));
  }
  end.GetTransform().SetPosition({0, 1, 20});
  ExpectNear(way.GetPositionByJumpingWay({-1, 0, 0}, 0.5f), {-1, 2.5f, 10});
  EXPECT_EQ(JumpingWay::FilterSetOffset({7, 8, 9}, {1, 2, 3}), Vector3(1, 8, 9));
}

}  // namespace
