/*
 * Turns each press, drag and release into events, and sums drag deltas in inputedVector until
 * TakeInputedVector or a release empties it. Press and release each store a world point, and Swipe
 * compares the two once the finger lifts.
 */
#include "game/player/input_system.h"

#include <cmath>

#include "engine/core/time.h"

void InputSystem::OnFirstFrame() { _mainCamera = engine::Ref<engine::Camera>(engine::Camera::Main()); }

void InputSystem::OnPointerDown(const engine::PointerEventData& eventData) {
  OnTouch.Raise();
  isNowInputed = true;
  pointerPosition = eventData.position;
  GetSwipePoints(_startTouchPosition);
}

void InputSystem::OnDrag(const engine::PointerEventData& eventData) {
  OnDragAction.Raise(eventData.delta);
  // Summed, not kept: drags come once a frame and steering reads once a physics step, and a delta
  // that outlived its frame would go on steering a finger that has stopped.
  inputedVector += eventData.delta;
}

void InputSystem::OnPointerUp(const engine::PointerEventData& eventData) {
  OnRelease.Raise();
  isNowInputed = false;
  pointerPosition = eventData.position;
  // Converts pointerPosition, so the position of this event has to be stored first.
  GetSwipePoints(_endTouchPosition);
  Swipe();
  // Drops drag pixels not yet taken, so they cannot steer after the finger has lifted.
  inputedVector = {0, 0};
}

void InputSystem::GetSwipePoints(engine::Vector3& point) const {
  const engine::Camera* camera = _mainCamera.Get();
  if (!camera) return;
  point = camera->ScreenToWorldPoint({pointerPosition.x, pointerPosition.y, camera->nearClipPlane});
}

void InputSystem::Swipe() {
  const engine::Vector3 d = _endTouchPosition - _startTouchPosition;
  const float a = std::fabs(d.x), b = std::fabs(d.y);
  // The comparisons are strict, so a tap without movement or an exact diagonal raises nothing. A
  // movement of (3, -1) gives a = 3 and b = 1 and raises Right.
  if (d.x > 0 && a > b) OnSwipe.Raise(SwipeDirection::Right);
  if (d.x < 0 && a > b) OnSwipe.Raise(SwipeDirection::Left);
  if (d.y > 0 && a < b) OnSwipe.Raise(SwipeDirection::Up);
  if (d.y < 0 && a < b) OnSwipe.Raise(SwipeDirection::Down);
}

engine::Vector3 InputSystem::FilterVectorByResolution(const engine::Vector2& _delta) {
  // On a screen 540 pixels wide the factor is 1080 / 540 = 2, so a 10-pixel drag counts as 20.
  coeffResolution.x = defaultResolution.x / static_cast<float>(engine::Screen::width);
  coeffResolution.y = defaultResolution.y / static_cast<float>(engine::Screen::height);
  return {_delta.x * coeffResolution.x, _delta.y * coeffResolution.y, 0};
}

engine::Vector2 InputSystem::GetInputedVectorWithFilter() {
  const engine::Vector3 filtered = FilterVectorByResolution(inputedVector);
  return {filtered.x, filtered.y};
}

engine::Vector2 InputSystem::TakeInputedVector() {
  const engine::Vector2 taken = inputedVector;
  inputedVector = {0, 0};
  return taken;
}
