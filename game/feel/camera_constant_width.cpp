/*
 * Captures the camera's lens on the first frame, derives the reference screen's horizontal angle
 * from it, then sets the lens for the current aspect every frame. Each result starts from the
 * captured values, not from the last frame's lens, so corrections do not pile up.
 */
#include "game/feel/camera_constant_width.h"

#include <algorithm>
#include <cmath>

#include "engine/core/float_bits.h"

namespace {

float Lerp(float a, float b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return a + (b - a) * t;
}

}  // namespace

float CameraConstantWidth::CalcVerticalFov(float hFovInDeg, float aspectRatio) {
  const float hFovInRads = hFovInDeg * 0.017453292f;
  const float vFovInRads = 2 * std::atan(std::tan(hFovInRads / 2) / aspectRatio);
  return vFovInRads * 57.29578f;
}

void CameraConstantWidth::OnFirstFrame() {
  m_Camera = engine::Ref<engine::Camera>(GetComponent<engine::Camera>());
  engine::Camera* camera = m_Camera.Get();
  if (!camera) return;
  m_InitialSize = camera->orthographicSize;
  m_TargetAspect = m_DefaultResolution.x / m_DefaultResolution.y;
  m_InitialFov = camera->fieldOfView;
  // The inverse aspect turns the formula round, from vertical to horizontal: 60 degrees at
  // 720/1280 = 0.5625 gives about 36.
  m_HorizontalFov = CalcVerticalFov(m_InitialFov, 1 / m_TargetAspect);
}

void CameraConstantWidth::OnFrame() {
  engine::Camera* camera = m_Camera.Get();
  if (!camera) return;
  const float aspect = camera->Aspect();
  if (camera->orthographic) {
    // A size of 5 framed at 0.5625 becomes 5.625 on a 0.5 screen.
    const float constantWidthSize = m_InitialSize * (m_TargetAspect / aspect);
    camera->orthographicSize = Lerp(constantWidthSize, m_InitialSize, m_WidthOrHeight);
  } else {
    const uint32_t aspectBits = engine::FloatBits(aspect);
    const uint32_t horizontalFovBits = engine::FloatBits(m_HorizontalFov);
    if (!kept_ || aspectBits != keptAspectBits_ || horizontalFovBits != keptHorizontalFovBits_) {
      keptFov_ = CalcVerticalFov(m_HorizontalFov, aspect);
      keptAspectBits_ = aspectBits;
      keptHorizontalFovBits_ = horizontalFovBits;
      kept_ = true;
    }
    // Blended outside the cache, so a changed m_WidthOrHeight takes effect at once.
    camera->fieldOfView = Lerp(keptFov_, m_InitialFov, m_WidthOrHeight);
  }
}
