#include "engine/vcam/virtual_camera.h"

#include <cmath>
#include <cstring>

#include "engine/core/float_bits.h"
#include "engine/core/scene_object.h"
#include "engine/render/enabled_list.h"
#include "engine/vcam/camera_brain.h"
#include "engine/vcam/camera_noise.h"

namespace engine {
namespace {

uint64_t lastActivation = 0;

// The share of a gap closed in `deltaTime` when 99% of it closes in `damping` seconds.
float DampShare(float damping, float deltaTime) {
  // Also keeps a zero damping out of the division below.
  if (damping <= 0) return 1;
  constexpr float kLogOnePercent = 4.60517019f;  // -ln(0.01)
  // Exponential, so the result does not depend on the frame rate: with damping 2, one step of 2 s
  // closes 99%, and two steps of 1 s close 90% each, leaving 0.1 * 0.1 = 1%.
  return 1 - std::exp(-kLogOnePercent * deltaTime / damping);
}

}  // namespace

VirtualCamera::~VirtualCamera() { EnabledList<VirtualCamera>::Remove(this); }

void VirtualCamera::OnEnable() {
  EnabledList<VirtualCamera>::Add(this);
  activation_ = ++lastActivation;
  // A camera switched on again starts at its targets instead of gliding in from where it was last.
  hasPrevious_ = false;
}

void VirtualCamera::OnDisable() { EnabledList<VirtualCamera>::Remove(this); }

CameraNoise* VirtualCamera::Noise() const { return GetComponent<CameraNoise>(); }

void VirtualCamera::Prioritize() { activation_ = ++lastActivation; }

bool VirtualCamera::IsLive() const {
  for (const CameraBrain* brain : EnabledList<CameraBrain>::All())
    if (brain->ActiveVirtualCamera() == this) return true;
  return false;
}

const CameraState& VirtualCamera::State() const {
  if (noisePending_) {
    // state_ holds the update's position and rotation; the noise shakes about them.
    const Quaternion rotation = state_.rotation;
    state_.position += rotation * noise_.PositionOffset();
    state_.rotation = glm::normalize(rotation * EulerDegrees(noise_.RotationOffset()));
    noisePending_ = false;
  }
  return state_;
}

void VirtualCamera::UpdateCamera(float deltaTime) {
  Transform& transform = GetTransform();
  const Transform* followed = follow.Get();
  const Transform* aimed = lookAt.Get();

  static_assert(sizeof(Inputs) == 16 * sizeof(float), "VirtualCamera::Inputs must have no padding");
  Inputs inputs;
  inputs.wantedPosition = followed ? followed->Position() + followOffset : transform.Position();
  if (aimed) inputs.aimPoint = aimed->Position() + lookAtOffset;
  if (!aimed) inputs.ownRotation = transform.Rotation();
  inputs.followDamping = followDamping;
  inputs.lookAtDamping = lookAtDamping;
  inputs.deltaTime = deltaTime;
  inputs.targets = (followed ? 1u : 0u) | (aimed ? 2u : 0u);
  // An update is a function of the position, the rotation and the inputs alone: one that changed
  // neither changes them again while the inputs hold, and is skipped, damping and aim and all.
  if (!hasPrevious_ || !settled_ || std::memcmp(&inputs, &inputs_, sizeof inputs) != 0) {
    const bool damped = hasPrevious_;
    const Vector3 lastPosition = position_;
    const Quaternion lastRotation = rotation_;
    if (!hasPrevious_ || !followed) {
      position_ = inputs.wantedPosition;
    } else {
      for (int axis = 0; axis < 3; ++axis)
        position_[axis] += (inputs.wantedPosition[axis] - position_[axis]) * DampShare(followDamping[axis], deltaTime);
    }

    Quaternion wantedRotation = aimed ? rotation_ : inputs.ownRotation;
    if (aimed) {
      const Vector3 direction = inputs.aimPoint - position_;
      const float length = glm::length(direction);
      // Straight up or down, or on the target, there is no aim to take: keep the last one.
      if (length > 1e-5f && glm::length(glm::cross(direction / length, kUp)) > 1e-4f)
        wantedRotation = glm::quatLookAtLH(direction / length, kUp);  // the engine's forward is +z
    }
    if (!hasPrevious_ || !aimed) {
      rotation_ = wantedRotation;
    } else {
      rotation_ = glm::normalize(glm::slerp(rotation_, wantedRotation, DampShare(lookAtDamping, deltaTime)));
    }
    settled_ = damped && SameBits(position_, lastPosition) && SameBits(rotation_, lastRotation);
    inputs_ = inputs;
  }
  hasPrevious_ = true;
  if (followed || aimed) placement_.Place(transform, position_, rotation_);

  state_.position = position_;
  state_.rotation = rotation_;
  state_.lens = lens;
  noisePending_ = false;
  if (CameraNoise* noise = Noise(); noise && noise->IsActiveAndEnabled()) {
    noise->Advance(deltaTime);
    noise_ = noise->Sample();
    noisePending_ = true;
  }
}

}  // namespace engine
