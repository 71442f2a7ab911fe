// CameraConstantWidth: on a camera, keeps the width of the scene that the designer framed on the
// reference screen visible on every screen shape, by widening (or narrowing) the vertical field of view
// or the orthographic size.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"

class CameraConstantWidth : public engine::Component {
 public:
  /// The screen the camera was framed on, in pixels (portrait).
  engine::Vector2 m_DefaultResolution{720, 1280};
  /// 0 keeps the width, 1 keeps the designed height; between blends (clamped to [0, 1]).
  float m_WidthOrHeight = 0;

  /// The vertical field of view (degrees) that shows `hFovInDeg` across a screen of this width/height.
  static float CalcVerticalFov(float hFovInDeg, float aspectRatio);

  template <class F>
  void DeclareFields(F& f) {
    f("m_DefaultResolution", m_DefaultResolution);
    f("m_WidthOrHeight", m_WidthOrHeight);
  }

 protected:
  /// Takes the camera on this object and its designed lens.
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  engine::Ref<engine::Camera> m_Camera;
  float m_InitialSize = 0;
  float m_TargetAspect = 0;
  float m_InitialFov = 0;
  float m_HorizontalFov = 120;
  // The last field of view worked out, and the screen shape and width it was worked out for: the
  // screen's shape rarely changes, and the angles cost more than the rest of the frame's hook.
  uint32_t keptAspectBits_ = 0;
  uint32_t keptHorizontalFovBits_ = 0;
  float keptFov_ = 0;
  bool kept_ = false;
};
