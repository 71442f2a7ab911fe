// WindowEvent: what the desktop or the phone tells the game about its window, as the backends report
// it (SDL window and app events; the headless backend's script), so that the frame loop can stop while
// nobody sees the game and slow down while it is not the window in use.
#pragma once

#include <cstdint>

namespace engine {

enum class WindowEvent : uint8_t {
  /// Hidden, minimised or sent to the background: no frames run until Shown.
  Hidden,
  Shown,
  /// Another window has the keyboard: frames run slowly until FocusGained.
  FocusLost,
  FocusGained,
};

}  // namespace engine
