#include "engine/ui/floating_joystick.h"

#include "engine/core/scene_object.h"

namespace engine {

void FloatingJoystick::Release() {
  held_ = false;
  input_ = {0, 0};
  if (RectTransform* knob = handle.Get()) knob->anchoredPosition = {0, 0};
  if (RectTransform* ring = background.Get()) ring->Owner().SetActive(false);
}

void FloatingJoystick::OnPointerDown(const PointerEventData& eventData) {
  if (held_) return;  // a second finger on the area does not take the stick away from the first
  held_ = true;
  pointerId_ = eventData.pointerId;
  input_ = {0, 0};
  if (RectTransform* ring = background.Get()) {
    ring->Owner().SetActive(true);
    ring->SetScreenPosition(eventData.position);
  }
  if (RectTransform* knob = handle.Get()) knob->anchoredPosition = {0, 0};
}

void FloatingJoystick::OnDrag(const PointerEventData& eventData) {
  if (!held_ || eventData.pointerId != pointerId_) return;
  const RectTransform* ring = background.Get();
  if (!ring) return;
  // The ring is placed once for all three of its measures: a drag comes every frame the finger moves.
  const UiPlacement placement = RectTransform::PlacementOf(ring->Owner());
  const float radiusPixels = placement.Pixels().width * 0.5f * handleRange;
  if (radiusPixels <= 0) return;
  Vector2 v = (eventData.position - ring->ScreenPositionIn(placement)) / radiusPixels;
  const float length = glm::length(v);
  if (length > 1) v /= length;
  if (length < deadZone) v = {0, 0};
  input_ = v;
  if (RectTransform* knob = handle.Get())
    knob->anchoredPosition = v * (ring->LocalRectIn(placement).width * 0.5f * handleRange);
}

void FloatingJoystick::OnPointerUp(const PointerEventData& eventData) {
  if (held_ && eventData.pointerId == pointerId_) Release();
}

}  // namespace engine
