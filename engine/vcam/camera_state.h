// What a virtual camera asks of the real one: a placement and a lens. The brain blends two of these.
#pragma once

#include "engine/core/math.h"

namespace engine {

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

}  // namespace engine
