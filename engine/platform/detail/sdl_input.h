// SdlInput: turns SDL events into engine input events (internal to engine/platform; tests include it
// to feed made-up events). Positions become pixels with the origin at the bottom-left; the left mouse
// button is the finger; touches become fingers 0, 1, ... and the mouse events SDL makes up from them
// are dropped, so that one finger is never seen twice.
#pragma once

#include <SDL2/SDL.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/input.h"
#include "engine/platform/window_event.h"

namespace engine {

/// The engine key for an SDL key, or Key::None for keys the game does not use.
Key KeyFromSdl(SDL_Keycode key);

class SdlInput {
 public:
  /// What one event meant.
  struct Output {
    std::vector<InputEvent> events;
    std::string text;
    bool quit = false;
    /// The drawable changed size (the caller reads the new size).
    bool resized = false;
    /// Visibility and focus changes (minimised, restored, the app sent to the background...).
    std::vector<WindowEvent> window;
  };

  /// `windowPoints` is the window's size in SDL's coordinates, `pixels` its drawable size.
  void Translate(const SDL_Event& event, int windowWidth, int windowHeight, int pixelWidth, int pixelHeight,
                 Output& out);

 private:
  int FingerSlot(SDL_FingerID finger, bool create);
  std::map<SDL_FingerID, int> fingers_;
};

}  // namespace engine
