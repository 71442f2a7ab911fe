// The fight's tap: the primary pointer going down this frame, the left mouse button on a desktop or
// the first finger on a touch screen. The tap meter and the fight driver read the same test, so one
// tap both raises the meter and lands a hit.
#pragma once

#include "engine/core/input.h"

/// True in the frame in which the primary pointer went down.
inline bool TapBeganThisFrame() {
  if (engine::Input::GetMouseButtonDown(0)) return true;
  for (int index = 0; index < engine::Input::TouchCount(); ++index) {
    const engine::Touch touch = engine::Input::GetTouch(index);
    if (touch.fingerId == 0 && touch.phase == engine::TouchPhase::Began) return true;
  }
  return false;
}
