// The small camera helpers: the gyroscope parallax and its limits, the follower that switches axes
// off, and the field of view that keeps the framed width on every screen shape.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/device/gyroscope.h"
#include "engine/render/camera.h"
#include "game/feel/camera_constant_width.h"
#include "game/feel/camera_parallax.h"
#include "game/feel/follower_without_axis.h"
#include "tests/game/game_fixture.h"
#include "tests/support/test_runtime.h"

using namespace engine;
using testing_support::RunFrames;

namespace {

// The range runs from just above -180 up to and including 180: 180 stays, 180.5 becomes -179.5,
// and 357 becomes 357 - 360 = -3.
TEST(CameraParallaxTest, FixAngleBringsAnglesIntoTheHalfOpenTurn) {
  struct Case {
    float in, out;
  };
  const Case cases[] = {{0, 0}, {180, 180}, {180.5f, -179.5f}, {357, -3}, {359.9f, -0.1f}, {3, 3}};
  for (const Case& c : cases) EXPECT_NEAR(CameraParallax::FixAngle(c.in), c.out, 1e-4f) << c.in;
}

// The camera hangs below a parent, and the two share the work: pitch turns the camera about x, yaw
// turns the parent about y. The camera starts at a pitch of 1, so a test can tell its starting
// angle from zero.
class CameraParallaxRig : public ::testing::Test, FreshGameState {
 protected:
  CameraParallaxRig() {
    SceneObject& parentObject = runtime.CreateObject("Rig");
    parent = &parentObject.GetTransform();
    SceneObject& cameraObject = runtime.CreateObject("Camera");
    camera = &cameraObject.GetTransform();
    camera->SetParent(parent, false);
    camera->SetLocalEulerAngles({1, 0, 0});
    parallax = &cameraObject.AddComponent<CameraParallax>();
    parallax->m_CameraParent = parent;
  }
  // FixAngle gives a signed angle, so a small negative pitch compares as -3 even when the
  // transform reports it as 357.
  float Pitch() const { return CameraParallax::FixAngle(camera->LocalEulerAngles().x); }
  float Yaw() const { return CameraParallax::FixAngle(parent->LocalEulerAngles().y); }

  Runtime runtime;
  Transform* parent = nullptr;
  Transform* camera = nullptr;
  CameraParallax* parallax = nullptr;
};

TEST_F(CameraParallaxRig, AtRestTheAnglesStayAndTheGyroscopeIsSwitchedOn) {
  // With no rotation, 120 frames must add nothing, so the starting pitch of 1 neither drifts nor
  // returns to 0.
  RunFrames(runtime, 120);
  EXPECT_TRUE(Gyroscope::Main().enabled);
  EXPECT_NEAR(Pitch(), 1, 1e-3f);
  EXPECT_NEAR(Yaw(), 0, 1e-3f);
}

TEST_F(CameraParallaxRig, TurningTheDeviceAddsUpAgainstItUntilTheLimits) {
  // Lets the component go through its first frame before the device turns, so exactly the ten
  // frames below count: 10 × 0.05 = 0.5 degrees.
  RunFrames(runtime, 1);
  // 0.6 rad/s about x and y: each frame turns -(0.6 x 5 / 60) = -0.05 degrees.
  Gyroscope::Main().SetRotationRate({0.6f, 0.6f, 0});
  RunFrames(runtime, 10);
  EXPECT_NEAR(Pitch(), 1 - 0.5f, 1e-3f);
  EXPECT_NEAR(Yaw(), -0.5f, 1e-3f);
  // 200 more frames would turn 10 degrees, far past the limit at -3. The 300 frames the other way
  // make 15, more than the 6 degrees between the two limits.
  RunFrames(runtime, 200);
  EXPECT_NEAR(Pitch(), -3, 1e-3f) << "the camera's own pitch stops at its limit";
  EXPECT_NEAR(Yaw(), -3, 1e-3f) << "the parent's yaw stops at its limit";
  Gyroscope::Main().SetRotationRate({-0.6f, -0.6f, 0});
  RunFrames(runtime, 300);
  EXPECT_NEAR(Pitch(), 3, 1e-3f);
  EXPECT_NEAR(Yaw(), 3, 1e-3f);
}

TEST_F(CameraParallaxRig, WithoutAParentOnlyTheCameraPitches) {
  // Clears only the component's reference; in the scene the camera still hangs below the parent,
  // whose yaw must now stay untouched.
  parallax->m_CameraParent = nullptr;
  Gyroscope::Main().SetRotationRate({0.6f, 0.6f, 0});
  RunFrames(runtime, 11);
  EXPECT_LT(Pitch(), 1);
  EXPECT_NEAR(Yaw(), 0, 1e-4f);
}

TEST(FollowerWithoutAxisTest, SwitchedOffAxesStayAtZero) {
  Runtime runtime;
  Transform& target = runtime.CreateObject("Runner").GetTransform();
  SceneObject& anchor = runtime.CreateObject("Camera Target");
  anchor.GetTransform().SetPosition({5, 5, 5});
  FollowerWithoutAxis& follower = anchor.AddComponent<FollowerWithoutAxis>();
  follower.targetOfFollow = &target;
  // A 1 keeps an axis and a 0 switches it off, so x and z follow the target while y stays at 0 for
  // target heights of 2.5 and 7.
  follower.toTurnOffAxis = {1, 0, 1};
  follower.defaultPosition = {9, 9, 9};  // cleared at the first frame

  for (const Vector3 position : {Vector3(1.5f, 2.5f, 10), Vector3(-2, 7, 40)}) {
    target.SetPosition(position);
    RunFrames(runtime, 1);
    EXPECT_EQ(anchor.GetTransform().Position(), Vector3(position.x, 0, position.z));
  }
  // The filter multiplies component by component, so a fraction passes on that share: 2 × 0.5 = 1,
  // 3 × 1 = 3 and 4 × 0 = 0.
  EXPECT_EQ(follower.ToFilterVectorPosition({2, 3, 4}, {0.5f, 1, 0}), Vector3(1, 3, 0));
  follower.targetOfFollow = nullptr;
  RunFrames(runtime, 1);
  EXPECT_EQ(anchor.GetTransform().Position(), Vector3(-2, 0, 40)) << "without a target it stays";
}

class CameraConstantWidthTest : public ::testing::Test, FreshGameState {
 protected:
  // The screen size and the camera's values are set before the component is added, so it finds
  // them in place at its first frame. A widthOrHeight of 0 keeps the framed width and 1 keeps the
  // camera's own vertical angle.
  Camera& MakeCamera(int width, int height, float widthOrHeight, bool orthographic = false) {
    Screen::width = width;
    Screen::height = height;
    SceneObject& object = runtime.CreateObject("Camera");
    Camera& camera = object.AddComponent<Camera>();
    camera.fieldOfView = 60;
    camera.orthographic = orthographic;
    camera.orthographicSize = 5;
    object.AddComponent<CameraConstantWidth>().m_WidthOrHeight = widthOrHeight;
    return camera;
  }

  Runtime runtime;
};

// The result is 2 × atan(tan(h / 2) / aspect): 90 degrees at aspect 2 gives 2 × atan(0.5), about
// 53.13. Passing the inverse aspect turns a vertical angle into the horizontal one.
TEST_F(CameraConstantWidthTest, VerticalFovForAHorizontalOneAndAnAspect) {
  EXPECT_NEAR(CameraConstantWidth::CalcVerticalFov(90, 1), 90, 1e-3f);
  EXPECT_NEAR(CameraConstantWidth::CalcVerticalFov(90, 2), 2 * std::atan(0.5f) * 57.29578f, 1e-3f);
  // The horizontal field of view that 60 degrees vertical make on a 9:16 screen, and back.
  const float horizontal = CameraConstantWidth::CalcVerticalFov(60, 16.0f / 9.0f);
  EXPECT_NEAR(horizontal, 35.98f, 0.01f);
  EXPECT_NEAR(CameraConstantWidth::CalcVerticalFov(horizontal, 9.0f / 16.0f), 60, 1e-3f);
}

// The blend is linear between the two angles: 0.5 gives (70.26 + 60) / 2 = 65.13. Values outside 0
// to 1 count as the nearer end, so 2 acts as 1 and -1 as 0.
TEST_F(CameraConstantWidthTest, KeepsTheFramedWidthOnEveryScreenShape) {
  struct Case {
    int width, height;
    float widthOrHeight, fov;
  };
  // 60 degrees framed on 9:16 show a horizontal 35.98 degrees; a 9:19.5 screen needs 70.26 vertically.
  const float narrow =
      CameraConstantWidth::CalcVerticalFov(CameraConstantWidth::CalcVerticalFov(60, 16.0f / 9.0f), 1080.0f / 2340.0f);
  const Case cases[] = {
      {720, 1280, 0, 60},       {1080, 1920, 0, 60}, {1080, 2340, 0, narrow},
      {1080, 2340, 1, 60},      {1080, 2340, 2, 60}, {1080, 2340, 0.5f, (narrow + 60) / 2},
      {1080, 2340, -1, narrow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " blend " << c.widthOrHeight);
    Camera& camera = MakeCamera(c.width, c.height, c.widthOrHeight);
    RunFrames(runtime, 1);
    EXPECT_NEAR(camera.fieldOfView, c.fov, 1e-3f);
    runtime.Destroy(camera.Owner());
  }
  EXPECT_NEAR(narrow, 70.264f, 0.01f);
}

TEST_F(CameraConstantWidthTest, FollowsTheScreenWhenItsShapeChanges) {
  Camera& camera = MakeCamera(720, 1280, 0);
  RunFrames(runtime, 2);
  EXPECT_NEAR(camera.fieldOfView, 60, 1e-3f);
  Screen::width = 1080;
  Screen::height = 2340;
  RunFrames(runtime, 1);
  EXPECT_NEAR(camera.fieldOfView, 70.264f, 0.01f);
  // Back on the first shape the angle must be 60 again, so it has to be worked out from the
  // camera's starting value and not from the 70.26 just set.
  Screen::width = 720;
  Screen::height = 1280;
  RunFrames(runtime, 1);
  EXPECT_NEAR(camera.fieldOfView, 60, 1e-3f);
}

TEST_F(CameraConstantWidthTest, OrthographicCamerasScaleTheirSizeInstead) {
  Camera& camera = MakeCamera(1080, 2340, 0, true);
  RunFrames(runtime, 2);
  // The size grows by the ratio of the aspects, without a tangent: 5 × 0.5625 / 0.4615 is about
  // 6.09. Two frames have run, so the scaling must not be applied again on the second.
  EXPECT_NEAR(camera.orthographicSize, 5 * (720.0f / 1280.0f) / (1080.0f / 2340.0f), 1e-4f);
  EXPECT_EQ(camera.fieldOfView, 60);
}

}  // namespace
