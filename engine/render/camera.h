// Camera: renders the scene from its object's position, looking along its forward axis (+z), with a
// perspective (vertical field of view) or orthographic projection, and converts between screen pixels
// (origin bottom-left, as Input gives them), the viewport (0..1) and the world.
#pragma once

#include <cstdint>

#include "engine/content/enum_names.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/ray.h"
#include "engine/render/rect.h"

namespace engine {

enum class CameraClear : uint8_t {
  /// The scene's sky material (RenderSettings::skybox), or the background colour without one.
  Skybox,
  SolidColor,
  /// Keeps the colour of earlier cameras, clears depth.
  DepthOnly,
  Nothing,
};
ENGINE_ENUM_NAMES(CameraClear, Skybox, SolidColor, DepthOnly, Nothing)

class Camera : public Component {
 public:
  ~Camera() override;

  /// Vertical field of view in degrees (perspective).
  float fieldOfView = 60;
  bool orthographic = false;
  /// Half the visible height in world units (orthographic).
  float orthographicSize = 5;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  /// Cameras draw in increasing depth order; later ones draw over earlier ones.
  float depth = 0;
  CameraClear clearFlags = CameraClear::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  /// The part of the screen drawn into, normalised (0..1, origin bottom-left).
  Rect rect{0, 0, 1, 1};

  /// The earliest-made enabled camera tagged "MainCamera" of the current runtime, or nullptr.
  static Camera* Main();
  /// Increases with each camera made (ties in depth draw in this order).
  uint64_t Serial() const { return serial_; }

  /// Width over height: the pixel rect's, unless SetAspect() fixed it.
  float Aspect() const;
  void SetAspect(float aspect) { aspectOverride_ = aspect; }
  void ResetAspect() { aspectOverride_ = 0; }
  /// The drawn part of the screen in pixels (Screen::width x Screen::height).
  Rect PixelRect() const;
  int PixelWidth() const { return static_cast<int>(PixelRect().width); }
  int PixelHeight() const { return static_cast<int>(PixelRect().height); }

  /// World to GL eye space (GL looks down -z; the flip from the engine's +z is in here).
  Matrix4 WorldToCameraMatrix() const;
  /// Eye to clip space for this camera's projection and aspect.
  Matrix4 ProjectionMatrix() const;

  /// Pixels (x, y) and, in z, the distance in front of the camera along its forward axis.
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  /// The world point at pixel (x, y) and distance z in front of the camera.
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  /// As the screen versions, with x and y from 0 to 1 across the camera's rect.
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  /// The ray through a pixel, starting on the near plane.
  Ray ScreenPointToRay(const Vector2& screen) const;

  template <class F>
  void DeclareFields(F& f) {
    f("fieldOfView", fieldOfView);
    f("orthographic", orthographic);
    f("orthographicSize", orthographicSize);
    f("nearClipPlane", nearClipPlane);
    f("farClipPlane", farClipPlane);
    f("depth", depth);
    f("clearFlags", clearFlags);
    f("backgroundColor", backgroundColor);
    f.Property(
        "rect", [this] { return Vector4(rect.x, rect.y, rect.width, rect.height); },
        [this](const Vector4& r) { rect = Rect(r.x, r.y, r.z, r.w); });
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float aspectOverride_ = 0;
  uint64_t serial_ = NextSerial();
  static uint64_t NextSerial();
};

}  // namespace engine
