// CameraConstantWidth: on a camera, keeps the width of the scene that the designer framed on the
// reference screen visible on every screen shape, by widening (or narrowing) the vertical field of view
// or the orthographic size.
#pragma once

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
};
