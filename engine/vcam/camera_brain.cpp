#include "engine/vcam/camera_brain.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/enabled_list.h"

namespace engine {

CameraBrain::~CameraBrain() { EnabledList<CameraBrain>::Remove(this); }
void CameraBrain::OnEnable() { EnabledList<CameraBrain>::Add(this); }
void CameraBrain::OnDisable() { EnabledList<CameraBrain>::Remove(this); }

float CameraBrain::BlendWeight() const {
  if (!blending_ || blendDuration_ <= 0) return 1;
  const float t = std::clamp(blendElapsed_ / blendDuration_, 0.0f, 1.0f);
  return blendStyle_ == BlendStyle::Linear ? t : t * t * (3 - 2 * t);
}

VirtualCamera* CameraBrain::ChooseLive() const {
  const Runtime* runtime = &Owner().GetRuntime();
  VirtualCamera* best = nullptr;
  for (VirtualCamera* camera : EnabledList<VirtualCamera>::All()) {
    if (&camera->Owner().GetRuntime() != runtime || !camera->IsActiveAndEnabled()) continue;
    if (!best || camera->priority > best->priority ||
        (camera->priority == best->priority && camera->ActivationOrder() > best->ActivationOrder()))
      best = camera;
  }
  return best;
}

void CameraBrain::UpdateBrain() {
  VirtualCamera* best = ChooseLive();
  if (best != live_.Get()) {
    VirtualCamera* previous = live_.Get();
    if (best && hasOutput_ && !cutToNext_ && defaultBlendStyle != BlendStyle::Cut && defaultBlendTime > 0) {
      if (blending_ || !previous || !previous->IsActiveAndEnabled()) {
        // From where the camera is now: a blend cut short, or a camera that has gone.
        from_ = nullptr;
        fromState_ = output_;
      } else {
        from_ = previous;
        fromState_ = previous->State();
      }
      blending_ = true;
      blendElapsed_ = 0;
      blendDuration_ = defaultBlendTime;
      blendStyle_ = defaultBlendStyle;
    } else {
      blending_ = false;
    }
    live_ = best;
    // Going to no camera at all is not the change asked for: the cut waits for the next live one.
    if (best) cutToNext_ = false;
  } else if (blending_) {
    blendElapsed_ += ignoreTimeScale ? Time::unscaledDeltaTime : Time::deltaTime;
  }
  if (blending_) {
    // The outgoing camera keeps moving while it is enabled; once it goes, its last state stays.
    if (VirtualCamera* from = from_.Get(); from && from->IsActiveAndEnabled()) {
      fromState_ = from->State();
    } else {
      from_ = nullptr;
    }
    if (blendElapsed_ >= blendDuration_) blending_ = false;
  }
  VirtualCamera* live = live_.Get();
  if (!live) return;  // nothing to film with: the camera stays where it was
  output_ = blending_ ? Interpolate(fromState_, live->State(), BlendWeight()) : live->State();
  hasOutput_ = true;

  Camera* camera = GetComponent<Camera>();
  if (!camera) return;
  placement_.Place(camera->GetTransform(), output_.position, output_.rotation);
  if (driveLens) {
    camera->fieldOfView = output_.lens.fieldOfView;
    camera->orthographicSize = output_.lens.orthographicSize;
    camera->nearClipPlane = output_.lens.nearClipPlane;
    camera->farClipPlane = output_.lens.farClipPlane;
  }
}

}  // namespace engine
