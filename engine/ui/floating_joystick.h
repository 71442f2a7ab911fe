// FloatingJoystick: an on-screen stick for the thumb. It sits on a touch area (an element with a
// graphic that takes pointers); where a finger lands the stick's background appears, its handle
// follows the finger within the background's radius, and the input vector (length at most 1) points
// from the centre to the handle. On release the vector is zero and the background hides.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class FloatingJoystick : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
 public:
  /// The ring shown where the finger lands (a child of the touch area, anchored at one point).
  Ref<RectTransform> background;
  /// The knob: a child of the background, anchored at its centre.
  Ref<RectTransform> handle;
  /// How far the handle goes, as a share of the background's half width.
  float handleRange = 1;
  /// Inputs shorter than this (0 to 1) count as none.
  float deadZone = 0;

  /// The input vector: x right, y up, length at most 1; zero while no finger holds the stick.
  Vector2 Direction() const { return input_; }
  /// The vector's parts.
  float Horizontal() const { return input_.x; }
  float Vertical() const { return input_.y; }
  /// A finger holds the stick.
  bool IsHeld() const { return held_; }

  void OnPointerDown(const PointerEventData& eventData) override;
  void OnDrag(const PointerEventData& eventData) override;
  void OnPointerUp(const PointerEventData& eventData) override;

  template <class F>
  void DeclareFields(F& f) {
    f("background", background);
    f("handle", handle);
    f("handleRange", handleRange);
    f("deadZone", deadZone);
  }

 protected:
  void OnEnable() override { Release(); }
  void OnDisable() override { Release(); }

 private:
  void Release();
  Vector2 input_{0, 0};
  bool held_ = false;
  int pointerId_ = 0;
};

}  // namespace engine
