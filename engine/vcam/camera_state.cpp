/*
 * Blends two camera states into one, and writes a placement to a transform only when something has
 * changed since the last time.
 */
#include "engine/vcam/camera_state.h"

#include <algorithm>

#include "engine/core/float_bits.h"
#include "engine/core/transform.h"

namespace engine {

CameraState Interpolate(const CameraState& a, const CameraState& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // A field of view going from 60 to 40 is 55 at t = 0.25.
  auto mix = [t](float x, float y) { return x + (y - x) * t; };
  CameraState out;
  out.position = a.position + (b.position - a.position) * t;
  out.rotation = glm::normalize(glm::slerp(a.rotation, b.rotation, t));
  out.lens.fieldOfView = mix(a.lens.fieldOfView, b.lens.fieldOfView);
  out.lens.orthographicSize = mix(a.lens.orthographicSize, b.lens.orthographicSize);
  out.lens.nearClipPlane = mix(a.lens.nearClipPlane, b.lens.nearClipPlane);
  out.lens.farClipPlane = mix(a.lens.farClipPlane, b.lens.farClipPlane);
  return out;
}

void KeptPlacement::Place(Transform& transform, const Vector3& position, const Quaternion& rotation) {
  if (placed_ == &transform && transform.WorldVersion() == version_ && SameBits(position, position_) &&
      SameBits(rotation, rotation_))
    return;
  transform.SetPositionAndRotation(position, rotation);
  placed_ = &transform;
  // Read after the placing, which itself changes the version: a reading from before it would not
  // match next time, and nothing would be skipped.
  version_ = transform.WorldVersion();
  position_ = position;
  rotation_ = rotation;
}

}  // namespace engine
