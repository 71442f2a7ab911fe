// Pointer events of the UI: what the event system (ui_system.h) tells the element under a finger or
// the mouse. A component takes an event by implementing its handler interface; the event goes to the
// topmost element under the pointer, or to the nearest parent of it that has a handler.
#pragma once

#include "engine/core/math.h"

namespace engine {

/// One pointer's event: positions in screen pixels, origin bottom-left.
struct PointerEventData {
  /// -1 for the mouse, else the finger's id.
  int pointerId = -1;
  Vector2 position{0, 0};
  /// Where the pointer went down.
  Vector2 pressPosition{0, 0};
  /// Drags: pixels moved since the previous drag callback (since the press for the first).
  Vector2 delta{0, 0};
  /// True once the pointer has moved the drag threshold away from where it went down.
  bool dragging = false;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  /// The pointer went down on the element.
  virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  /// The pointer that went down on the element went up, wherever it is now.
  virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  /// The pointer went down and up on the element.
  virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  /// The pointer that went down on the element moved (at most once a frame, after the threshold).
  virtual void OnDrag(const PointerEventData& eventData) = 0;
};

class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  /// The element became the selected one (a pointer went down on it).
  virtual void OnSelect() = 0;
  /// Another element (or nothing) was pressed, or the selection was set elsewhere.
  virtual void OnDeselect() = 0;
};

}  // namespace engine
