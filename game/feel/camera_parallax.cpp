/*
 * Each frame the gyroscope's turn rate becomes a small angle step, added to the current local
 * angles and then limited. The horizontal step goes to the parent, the vertical one to the camera
 * itself. No angle is kept here: the transforms carry the state from frame to frame.
 */
#include "game/feel/camera_parallax.h"

#include "engine/core/time.h"
#include "engine/device/gyroscope.h"

namespace {

// Limits the designer may have swapped must not trip std::clamp's precondition: min is tested first.
float ClampAngle(float value, float min, float max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

}  // namespace

// Takes off one turn at most: 350 gives -10, while 180 and anything below it pass unchanged.
float CameraParallax::FixAngle(float angle) { return angle > 180 ? angle - 360 : angle; }

engine::Vector3 CameraParallax::FixEulerAngles(const engine::Vector3& euler) {
  return {FixAngle(euler.x), FixAngle(euler.y), FixAngle(euler.z)};
}

void CameraParallax::OnFirstFrame() { engine::Gyroscope::Main().enabled = true; }

CameraParallax::InputData CameraParallax::ReadInput() const {
  const engine::Vector3 rate = engine::Gyroscope::Main().RotationRateUnbiased();
  InputData input;
  input.vertical = -(rate.x * smoothSpeed * engine::Time::deltaTime);
  input.horizontal = -(rate.y * smoothSpeed * engine::Time::deltaTime);
  return input;
}

void CameraParallax::OnFrame() {
  const InputData input = ReadInput();
  if (engine::Transform* parent = m_CameraParent.Get()) {
    // The limits straddle zero, so an angle read back as 359 must become -1 first; unconverted, it
    // would be cut to the upper limit of 3.
    engine::Vector3 euler = FixEulerAngles(parent->LocalEulerAngles());
    euler.y = ClampAngle(euler.y + input.horizontal, m_YAngleMinMax.x, m_YAngleMinMax.y);
    parent->SetLocalEulerAngles(euler);
  }
  engine::Transform& own = GetTransform();
  engine::Vector3 euler = FixEulerAngles(own.LocalEulerAngles());
  euler.x = ClampAngle(euler.x + input.vertical, m_XAngleMinMax.x, m_XAngleMinMax.y);
  own.SetLocalEulerAngles(euler);
}
