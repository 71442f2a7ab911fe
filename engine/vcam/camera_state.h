// What a virtual camera asks of the real one: a placement and a lens. The brain blends two of these.
#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace engine {

class Transform;

/// The lens a virtual camera gives the real camera.
struct LensSettings {
  /// Vertical field of view in degrees (perspective cameras).
  float fieldOfView = 60;
  /// Half the visible height in world units (orthographic cameras).
  float orthographicSize = 5;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;

  template <class F>
  void DeclareFields(F& f) {
    f("fieldOfView", fieldOfView);
    f("orthographicSize", orthographicSize);
    f("nearClipPlane", nearClipPlane);
    f("farClipPlane", farClipPlane);
  }
};

/// A camera placement in the world with its lens.
struct CameraState {
  Vector3 position{0, 0, 0};
  Quaternion rotation{1, 0, 0, 0};
  LensSettings lens;
};

/// The state at share t (0: a, 1: b) of the way: positions and lens values linearly, the rotation along
/// the shorter arc.
CameraState Interpolate(const CameraState& a, const CameraState& b, float t);

/// Places one transform in the world, frame after frame, and skips the placing (a change of its
/// parent's space, and a new version for all that watch it) when it would change nothing: the same
/// placement as the last, with nothing moved on the transform's chain since.
class KeptPlacement {
 public:
  void Place(Transform& transform, const Vector3& position, const Quaternion& rotation);

 private:
  const Transform* placed_ = nullptr;
  uint64_t version_ = 0;  // the transform's world version just after it was placed
  Vector3 position_{0, 0, 0};
  Quaternion rotation_{1, 0, 0, 0};
};

}  // namespace engine
