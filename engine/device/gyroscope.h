// Gyroscope: the device's rotation-rate sensor. Desktop and headless builds have none, so it reads zero
// unless a backend, a replay or a test feeds it a rate.
#pragma once

#include "engine/core/math.h"

namespace engine {

class Gyroscope {
 public:
  /// Whether the sensor reports; a switched-off gyroscope reads zero.
  bool enabled = false;

  /// Rotation rate about the device's x, y and z axes in radians per second, drift removed.
  Vector3 RotationRateUnbiased() const { return enabled ? rate_ : Vector3(0, 0, 0); }
  /// Backend side: the rate measured now.
  void SetRotationRate(const Vector3& radiansPerSecond) { rate_ = radiansPerSecond; }

  /// The gyroscope of the running game.
  static Gyroscope& Main();

 private:
  Vector3 rate_{0, 0, 0};
};

}  // namespace engine
