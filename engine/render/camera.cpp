/*
 * Picks the main camera and converts points between world, viewport (0 to 1 across the camera's
 * rectangle) and screen pixels. The screen conversions go through the viewport ones, which work in
 * camera space with +z ahead and carry that depth in z, so a point can be converted back. Aspect
 * feeds both these conversions and the projection matrix, which keeps picking in line with
 * drawing.
 */
#include "engine/render/camera.h"

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/enabled_list.h"

namespace engine {

// Removed here too, so that the list keeps no pointer to a dead camera.
Camera::~Camera() { EnabledList<Camera>::Remove(this); }
void Camera::OnEnable() { EnabledList<Camera>::Add(this); }
void Camera::OnDisable() { EnabledList<Camera>::Remove(this); }

uint64_t Camera::NextSerial() {
  static uint64_t next = 0;
  return ++next;
}

// Returns null when no enabled camera of the current runtime has the tag; among several, the
// lowest serial wins.
Camera* Camera::Main() {
  const Runtime* runtime = Runtime::Current();
  Camera* best = nullptr;
  for (Camera* camera : EnabledList<Camera>::All()) {
    if (&camera->Owner().GetRuntime() != runtime || !camera->Owner().CompareTag("MainCamera")) continue;
    if (camera->IsDestroyPending() || !camera->IsActiveAndEnabled()) continue;
    // The list's order changes as cameras come and go; the serial keeps the choice stable.
    if (!best || camera->serial_ < best->serial_) best = camera;
  }
  return best;
}

Rect Camera::PixelRect() const {
  const float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
  return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

float Camera::Aspect() const {
  if (aspectOverride_ > 0) return aspectOverride_;
  const Rect pixels = PixelRect();
  // A rectangle without height gives 1 rather than a division by zero.
  return pixels.height > 0 ? pixels.width / pixels.height : 1;
}

Matrix4 Camera::WorldToCameraMatrix() const {
  const Transform& t = GetTransform();
  const Matrix4 cameraToWorld = glm::translate(Matrix4(1), t.Position()) * glm::mat4_cast(t.Rotation());
  // Position and rotation only, so the object's scale never distorts the view. The z flip turns +z
  // ahead into OpenGL's -z: a point 5 units ahead lands at z = -5.
  return glm::scale(Matrix4(1), Vector3(1, 1, -1)) * glm::inverse(cameraToWorld);
}

Matrix4 Camera::ProjectionMatrix() const {
  const float aspect = Aspect();
  if (orthographic) {
    // orthographicSize is half the view's height: size 5 at aspect 2 shows 20 by 10 units.
    return glm::ortho(-orthographicSize * aspect, orthographicSize * aspect, -orthographicSize, orthographicSize,
                      nearClipPlane, farClipPlane);
  }
  return glm::perspective(fieldOfView * kDegToRad, aspect, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Transform& t = GetTransform();
  const Vector3 local = glm::inverse(t.Rotation()) * (world - t.Position());
  const float aspect = Aspect();
  Vector2 ndc;
  if (orthographic) {
    ndc = {local.x / (orthographicSize * aspect), local.y / orthographicSize};
  } else {
    const float tanHalf = std::tan(fieldOfView * kDegToRad * 0.5f);
    // A point on the camera plane has no screen position; report it far off rather than divide by zero.
    const float z = std::fabs(local.z) > 1e-12f ? local.z : 1e-12f;
    // With a 90 degree field of view and aspect 2, local (2, 1, 4) gives 0.25 on both axes, so
    // viewport (0.625, 0.625, 4). Behind the camera z is negative and mirrors x and y; callers
    // must check the returned z.
    ndc = {local.x / (z * tanHalf * aspect), local.y / (z * tanHalf)};
  }
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  const Transform& t = GetTransform();
  const Vector2 ndc(viewport.x * 2 - 1, viewport.y * 2 - 1);
  const float aspect = Aspect();
  Vector3 local;
  if (orthographic) {
    local = {ndc.x * orthographicSize * aspect, ndc.y * orthographicSize, viewport.z};
  } else {
    const float tanHalf = std::tan(fieldOfView * kDegToRad * 0.5f);
    // Undoes the perspective divide by multiplying by depth, so a depth of 0 gives the camera's
    // own position for every x and y.
    local = {ndc.x * tanHalf * aspect * viewport.z, ndc.y * tanHalf * viewport.z, viewport.z};
  }
  return t.Position() + t.Rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  const Vector3 v = WorldToViewportPoint(world);
  const Rect pixels = PixelRect();
  return {pixels.x + v.x * pixels.width, pixels.y + v.y * pixels.height, v.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  const Rect pixels = PixelRect();
  const float vx = pixels.width > 0 ? (screen.x - pixels.x) / pixels.width : 0;
  const float vy = pixels.height > 0 ? (screen.y - pixels.y) / pixels.height : 0;
  return ViewportToWorldPoint({vx, vy, screen.z});
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
  const Vector3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
  if (orthographic) return {nearPoint, GetTransform().Forward()};
  // A second point one unit deeper under the same pixel gives the direction, since perspective
  // rays fan out from the camera.
  const Vector3 farPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane + 1});
  return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

}  // namespace engine
