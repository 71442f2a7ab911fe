// Camera conversions: screen and world points invert each other for every kind of camera, rays pass
// through what they point at, and the main camera is the tagged one.
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "tests/engine/render/render_test_support.h"

using namespace engine;

namespace {

// Drives Camera through its conversions between world and screen, its handling of viewport and
// projection, and the lookup of the main camera. CameraCase rows vary pose, projection, field of
// view and viewport, and the same set of local points is pushed through a camera built from each
// row. The other tests place one camera by hand and compare with pixel numbers worked out from the
// 540 by 960 screen that SetUp sets, so a change of that size changes their expectations.
struct CameraCase {
  const char* name;
  Vector3 position;
  Vector3 euler;
  bool orthographic;
  float fov;
  Rect rect;
};

// Both bases are constructed before runtime and destroyed after it, so FreshProcessState spans the
// whole life of the objects made in a test.
class CameraTest : public ::testing::Test, testing_support::FreshProcessState {
 protected:
  void SetUp() override {
    Screen::width = 540;
    Screen::height = 960;
  }
  Runtime runtime;
};

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, tolerance) << what;
  EXPECT_NEAR(a.y, b.y, tolerance) << what;
  EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

TEST_F(CameraTest, ScreenToWorldInvertsWorldToScreen) {
  const CameraCase cases[] = {
      {"straight", {0, 0, 0}, {0, 0, 0}, false, 60, {0, 0, 1, 1}},
      {"runner view", {0, 5, -6}, {30, 0, 0}, false, 60, {0, 0, 1, 1}},
      {"turned and rolled", {3, 2, 1}, {-20, 135, 15}, false, 40, {0, 0, 1, 1}},
      {"half screen", {0, 1, -3}, {10, -30, 0}, false, 75, {0.5f, 0.25f, 0.5f, 0.5f}},
      {"orthographic", {1, 10, 0}, {90, 0, 0}, true, 60, {0, 0, 1, 1}},
  };
  // Depths run from 2 to 50 and stay positive, since a perspective projection divides by depth.
  const Vector3 points[] = {{0, 0, 10}, {1.5f, -2, 7}, {-4, 3, 20}, {0.2f, 0.1f, 2}, {10, 0, 50}};
  for (const CameraCase& c : cases) {
    // Objects of finished cases are not destroyed, so cameras pile up in runtime; that is harmless
    // here because the checks call their own camera directly.
    SceneObject& object = runtime.CreateObject(c.name);
    object.GetTransform().SetPositionAndRotation(c.position, EulerDegrees(c.euler));
    Camera& camera = object.AddComponent<Camera>();
    camera.orthographic = c.orthographic;
    camera.fieldOfView = c.fov;
    camera.rect = c.rect;
    for (const Vector3& local : points) {
      // Points given relative to the camera, so that each lies in front of it.
      const Vector3 world = object.GetTransform().TransformPoint(local);
      const Vector3 screen = camera.WorldToScreenPoint(world);
      EXPECT_NEAR(screen.z, local.z, 1e-3f) << c.name << ": z is the distance along the camera's forward axis";
      // The z that WorldToScreenPoint returned must be passed back unchanged: x and y alone fix a
      // line of sight, and z picks the point on it.
      ExpectNear(camera.ScreenToWorldPoint(screen), world, 2e-3f, c.name);
      const Ray ray = camera.ScreenPointToRay({screen.x, screen.y});
      // Projecting onto the ray gives the distance to its nearest point, wherever on the line the
      // origin lies. This needs a unit direction; GetPoint then hits world exactly when the ray
      // passes through it.
      const float along = glm::dot(world - ray.origin, ray.direction);
      ExpectNear(ray.GetPoint(along), world, 2e-3f, std::string(c.name) + " ray");
    }
  }
}

TEST_F(CameraTest, ScreenPointsCountPixelsFromTheBottomLeftOfTheCameraRect) {
  SceneObject& object = runtime.CreateObject("Camera");
  Camera& camera = object.AddComponent<Camera>();
  camera.rect = Rect(0.5f, 0, 0.5f, 1);
  const Vector3 ahead = camera.WorldToScreenPoint({0, 0, 10});
  // The rect is the right half, 270 pixels wide from x = 270, so its centre is 270 + 135 = 405;
  // the full height puts y at 960 / 2 = 480.
  EXPECT_NEAR(ahead.x, 405, 1e-3f);
  EXPECT_NEAR(ahead.y, 480, 1e-3f);
  // Up in the world is up on the screen, right is right.
  EXPECT_GT(camera.WorldToScreenPoint({0, 1, 10}).y, ahead.y);
  EXPECT_GT(camera.WorldToScreenPoint({1, 0, 10}).x, ahead.x);
  // The top of the view at the vertical field of view's edge is the rect's top.
  EXPECT_NEAR(camera.WorldToScreenPoint({0, 10 * std::tan(30 * kDegToRad), 10}).y, 960, 1e-2f);
  // The aspect follows the camera's rect, 270 by 960, and not the whole screen, until SetAspect
  // overrides it.
  EXPECT_NEAR(camera.Aspect(), 270.0f / 960.0f, 1e-6f);
  camera.SetAspect(2);
  EXPECT_FLOAT_EQ(camera.Aspect(), 2);
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheVisibleHeight) {
  SceneObject& object = runtime.CreateObject("Camera");
  Camera& camera = object.AddComponent<Camera>();
  camera.orthographic = true;
  camera.orthographicSize = 4;
  // A point 4 units up with size 4 is at the top edge: 480 + 4 / 4 * 480 = 960.
  EXPECT_NEAR(camera.WorldToScreenPoint({0, 4, 3}).y, 960, 1e-3f);
  EXPECT_NEAR(camera.WorldToScreenPoint({0, 4, 30}).y, 960, 1e-3f) << "no perspective";
  // The corner pixel is used on purpose: a perspective ray would tilt there, while orthographic
  // rays stay parallel to forward.
  EXPECT_NEAR(camera.ScreenPointToRay({0, 0}).direction.z, 1, 1e-6f);
}

TEST_F(CameraTest, LookingStraightDownOrUpStillGivesAProperRotation) {
  SceneObject& object = runtime.CreateObject("TopDown");
  Camera& camera = object.AddComponent<Camera>();
  // Looking along the world's up axis leaves no sideways direction to derive from a cross product
  // with it; the third target is almost, but not quite, in that position.
  for (const Vector3& target : {Vector3(0, -10, 0), Vector3(0, 10, 0), Vector3(0, -10, 1e-5f)}) {
    object.GetTransform().SetPosition({0, 0, 0});
    object.GetTransform().LookAt(target);
    const Quaternion q = object.GetTransform().Rotation();
    EXPECT_NEAR(glm::length(q), 1, 1e-5f);
    const Vector3 forward = object.GetTransform().Forward();
    // The object sits at the origin, so the normalized target is itself the wanted direction.
    EXPECT_NEAR(glm::dot(forward, glm::normalize(target)), 1, 1e-4f);
    EXPECT_NEAR(glm::dot(object.GetTransform().Up(), forward), 0, 1e-4f);
    const Vector3 screen = camera.WorldToScreenPoint(target);
    EXPECT_NEAR(screen.x, 270, 1e-2f);
    EXPECT_NEAR(screen.y, 480, 1e-2f);
  }
}

TEST_F(CameraTest, MainIsTheTaggedEnabledCamera) {
  EXPECT_EQ(Camera::Main(), nullptr);
  SceneObject& untagged = runtime.CreateObject("Untagged");
  untagged.AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(), nullptr);
  SceneObject& first = runtime.CreateObject("First");
  first.SetTag("MainCamera");
  Camera& a = first.AddComponent<Camera>();
  SceneObject& second = runtime.CreateObject("Second");
  second.SetTag("MainCamera");
  Camera& b = second.AddComponent<Camera>();
  // With two tagged and enabled cameras, the one created first is returned.
  EXPECT_EQ(Camera::Main(), &a);
  a.SetEnabled(false);
  EXPECT_EQ(Camera::Main(), &b);
  // Deactivating the object rules its camera out just as disabling the component does.
  second.SetActive(false);
  EXPECT_EQ(Camera::Main(), nullptr);
  a.SetEnabled(true);
  EXPECT_EQ(Camera::Main(), &a);
}

}  // namespace
