#include "engine/core/math.h"

#include <cmath>

namespace engine {

Quaternion EulerDegrees(const Vector3& degrees) {
  const Vector3 r = degrees * kDegToRad;
  const Quaternion qx = glm::angleAxis(r.x, kRight);
  const Quaternion qy = glm::angleAxis(r.y, kUp);
  const Quaternion qz = glm::angleAxis(r.z, kForward);
  // Rotate about z first, then x, then y (applied right to left).
  return qy * qx * qz;
}

Vector3 ToEulerDegrees(const Quaternion& q) {
  // Inverse of qy * qx * qz: the rotation matrix R = Ry Rx Rz has R[2][1] (row 1, column 2) = -sin x.
  const Matrix4 m = glm::mat4_cast(glm::normalize(q));
  const float sinX = glm::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sinX);
  float y, z;
  if (std::fabs(sinX) < 0.9999999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold the whole turn into y.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  auto wrap = [](float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 359.99997f) d = 0;
    return d;
  };
  return {wrap(x * kRadToDeg), wrap(y * kRadToDeg), wrap(z * kRadToDeg)};
}

}  // namespace engine
