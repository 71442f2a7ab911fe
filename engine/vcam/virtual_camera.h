// VirtualCamera: one way of filming the scene (a follow camera, a close-up camera...). It does not
// render; the brain (camera_brain.h) gives the real camera the placement and lens of the live one: the
// enabled virtual camera with the highest priority, ties going to the one enabled (or prioritised)
// last. It follows a target at an offset and aims at another, each with damping, and shakes with a
// CameraNoise on its object.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/vcam/camera_noise.h"
#include "engine/vcam/camera_state.h"

namespace engine {

class VirtualCamera : public Component {
 public:
  ~VirtualCamera() override;

  /// The highest priority among enabled virtual cameras is live.
  int priority = 10;
  /// Whose position the camera keeps at followOffset (world axes); none: the camera stays where its
  /// object is placed.
  Ref<Transform> follow;
  Vector3 followOffset{0, 0, 0};
  /// Seconds to close 99% of a gap to the followed point, per world axis (0: at once).
  Vector3 followDamping{0, 0, 0};
  /// What the camera aims at (its position plus lookAtOffset, world axes); none: the camera keeps its
  /// object's rotation.
  Ref<Transform> lookAt;
  Vector3 lookAtOffset{0, 0, 0};
  /// Seconds to close 99% of a turn towards the aim (0: at once).
  float lookAtDamping = 0;
  LensSettings lens;

  /// The noise component on this object, or nullptr.
  CameraNoise* Noise() const;
  /// Puts this camera last among the enabled ones of its priority, so that it wins their tie.
  void Prioritize();
  /// Enabled (or prioritised) order: later is larger.
  uint64_t ActivationOrder() const { return activation_; }
  /// Live for a brain of its runtime.
  bool IsLive() const;

  /// Where the camera films from now, noise included (as of its last update). The noise's share is
  /// worked out at the first read after an update: a camera nobody films with never needs it.
  const CameraState& State() const;
  /// The next update jumps to the targets without damping.
  void SnapToTargets() { hasPrevious_ = false; }
  /// Moves the camera on by `deltaTime` scaled seconds: follow, aim, noise; places its own object at
  /// the result without noise. The camera system calls this once per frame for every enabled camera.
  void UpdateCamera(float deltaTime);

  template <class F>
  void DeclareFields(F& f) {
    f("priority", priority);
    f("follow", follow);
    f("followOffset", followOffset);
    f("followDamping", followDamping);
    f("lookAt", lookAt);
    f("lookAtOffset", lookAtOffset);
    f("lookAtDamping", lookAtDamping);
    f("lens", lens);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  /// Everything an update reads besides the camera's own position and rotation, as bits (no
  /// padding, so that it compares whole).
  struct Inputs {
    Vector3 wantedPosition{0, 0, 0};
    Vector3 aimPoint{0, 0, 0};
    Quaternion ownRotation{1, 0, 0, 0};
    Vector3 followDamping{0, 0, 0};
    float lookAtDamping = 0;
    float deltaTime = 0;
    uint32_t targets = 0;  // bit 0: following, bit 1: aiming
  };

  KeptPlacement placement_;
  uint64_t activation_ = 0;
  bool hasPrevious_ = false;
  /// The last update, damped, left the position and rotation as they were: while `inputs_` hold,
  /// every update would again (a camera on a still target that has closed its gap).
  bool settled_ = false;
  Inputs inputs_;
  Vector3 position_{0, 0, 0};
  Quaternion rotation_{1, 0, 0, 0};
  /// The state without the noise until a read adds the share of `noise_`, the noise as it was at the
  /// update.
  mutable CameraState state_;
  mutable bool noisePending_ = false;
  NoiseSample noise_;
};

}  // namespace engine
