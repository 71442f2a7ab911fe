// CameraParallax: tilts a camera a few degrees against the turning of the phone, read from the
// gyroscope: its parent turns about the vertical axis, the camera itself pitches, both within limits.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

class CameraParallax : public engine::Component {
 public:
  /// One frame's turn, in degrees.
  struct InputData {
    float vertical = 0;
    float horizontal = 0;
  };

  /// Turned about its vertical axis; without one only the camera's own pitch changes.
  engine::Ref<engine::Transform> m_CameraParent;
  /// Gain from gyroscope rate to angle.
  float smoothSpeed = 5;
  /// (min, max) of the camera's own pitch, degrees from its rest orientation.
  engine::Vector2 m_XAngleMinMax{-3, 3};
  /// (min, max) of the parent's yaw.
  engine::Vector2 m_YAngleMinMax{-3, 3};

  /// The angle brought into (-180, 180].
  static float FixAngle(float angle);
  static engine::Vector3 FixEulerAngles(const engine::Vector3& euler);

  template <class F>
  void DeclareFields(F& f) {
    f("m_CameraParent", m_CameraParent);
    f("smoothSpeed", smoothSpeed);
    f("m_XAngleMinMax", m_XAngleMinMax);
    f("m_YAngleMinMax", m_YAngleMinMax);
  }

 protected:
  /// Switches the gyroscope on.
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  InputData ReadInput() const;
};
