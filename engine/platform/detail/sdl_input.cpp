/*
 * Translates one SDL event per call and appends the result to the caller's Output, which is not
 * cleared here, so the events of a whole frame can gather in one. Mouse and touch positions take
 * separate routes, because SDL gives the first in window points and the second as fractions of the
 * window, but both end as pixels counted from the bottom. The finger table is the only state kept
 * between calls: a touch claims a number when it goes down, keeps it while moving and gives it
 * back when lifted. All events of a touch must therefore go through the same object, in order.
 */
#include "engine/platform/detail/sdl_input.h"

#include <algorithm>

namespace engine {

Key KeyFromSdl(SDL_Keycode key) {
  // SDL's letter and digit codes are consecutive, so an offset is enough: SDLK_c is 2 past SDLK_a
  // and gives the key 2 past Key::A. This relies on the engine's letters and digits also being
  // consecutive and in order.
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (key - SDLK_0));
  switch (key) {
    case SDLK_SPACE: return Key::Space;
    case SDLK_ESCAPE: return Key::Escape;
    // Both Enter keys give the same engine key, so the game cannot tell them apart.
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    default: return Key::None;
  }
}

// Looks up the number of a finger and, if create is set, assigns one to a finger not seen before.
// Without create an unknown finger gives -1, which lets the caller drop moves and lifts of a touch
// whose start was not seen.
int SdlInput::FingerSlot(SDL_FingerID finger, bool create) {
  auto it = fingers_.find(finger);
  if (it != fingers_.end()) return it->second;
  if (!create) return -1;
  // The smallest number no finger holds, as phones number their touches.
  int slot = 0;
  while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& entry) { return entry.second == slot; })) ++slot;
  // With numbers 0 and 2 in use the new finger gets 1. The others keep their numbers, so a touch
  // is never renumbered halfway.
  fingers_[finger] = slot;
  return slot;
}

void SdlInput::Translate(const SDL_Event& event, int windowWidth, int windowHeight, int pixelWidth, int pixelHeight,
                         Output& out) {
  // Pixels per window point: a window 540 points wide with 1080 pixels gives 2. A window of zero
  // size falls back to 1 rather than dividing by zero.
  const float sx = windowWidth > 0 ? static_cast<float>(pixelWidth) / static_cast<float>(windowWidth) : 1;
  const float sy = windowHeight > 0 ? static_cast<float>(pixelHeight) / static_cast<float>(windowHeight) : 1;
  // SDL counts y downwards from the top, so it is flipped. With 1920 pixels and a scale of 2, y =
  // 0 becomes 1919 and y = 959 becomes 1. The result is not clamped, unlike a touch.
  auto pointer = [&](int x, int y) {
    return Vector2(static_cast<float>(x) * sx, static_cast<float>(pixelHeight) - 1 - static_cast<float>(y) * sy);
  };
  // Fractions from 0 to 1 are spread over the first to the last pixel, hence the size minus one:
  // at a width of 1080, 1.0 gives 1079 and not 1080, which would lie outside the frame.
  auto touch = [&](float nx, float ny) {
    return Vector2(std::clamp(nx, 0.0f, 1.0f) * static_cast<float>(pixelWidth - 1),
                   (1 - std::clamp(ny, 0.0f, 1.0f)) * static_cast<float>(pixelHeight - 1));
  };
  switch (event.type) {
    case SDL_QUIT: out.quit = true; break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: out.quit = true; break;
        // SDL can send both events for one resize; a flag makes the second harmless.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: out.resized = true; break;
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED: out.window.push_back(WindowEvent::Hidden); break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: out.window.push_back(WindowEvent::Shown); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: out.window.push_back(WindowEvent::FocusLost); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: out.window.push_back(WindowEvent::FocusGained); break;
        default: break;
      }
      break;
    // Phones (and the browser) send the whole app to the background rather than hide a window.
    case SDL_APP_WILLENTERBACKGROUND: out.window.push_back(WindowEvent::Hidden); break;
    case SDL_APP_DIDENTERFOREGROUND: out.window.push_back(WindowEvent::Shown); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      // The engine's numbers differ from SDL's, where the middle button comes before the right
      // one. Other buttons give -1 and are dropped.
      const int button = event.button.button == SDL_BUTTON_LEFT     ? 0
                         : event.button.button == SDL_BUTTON_RIGHT  ? 1
                         : event.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                    : -1;
      if (button < 0) break;
      InputEvent e;
      e.type = event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp;
      e.button = button;
      e.position = pointer(event.button.x, event.button.y);
      out.events.push_back(e);
      break;
    }
    case SDL_MOUSEMOTION: {
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      InputEvent e;
      e.type = InputEvent::Type::PointerMove;
      e.position = pointer(event.motion.x, event.motion.y);
      out.events.push_back(e);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Touches that SDL makes up from the mouse would double the mouse's own events.
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      // Only a finger going down may claim a number.
      const int slot = FingerSlot(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
      if (slot < 0) break;
      InputEvent e;
      e.type = event.type == SDL_FINGERDOWN ? InputEvent::Type::TouchDown
               : event.type == SDL_FINGERUP ? InputEvent::Type::TouchUp
                                            : InputEvent::Type::TouchMove;
      e.button = slot;
      e.position = touch(event.tfinger.x, event.tfinger.y);
      out.events.push_back(e);
      // Freed only after the event has taken its number, so the lift still names the right finger
      // and the next touch can reuse it.
      if (event.type == SDL_FINGERUP) fingers_.erase(event.tfinger.fingerId);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // A held key gives a single KeyDown. Repeated characters still arrive as text input below.
      if (event.key.repeat) break;
      const Key key = KeyFromSdl(event.key.keysym.sym);
      if (key == Key::None) break;
      InputEvent e;
      e.type = event.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
      e.key = key;
      out.events.push_back(e);
      break;
    }
    case SDL_TEXTINPUT: out.text += event.text.text; break;
    default: break;
  }
}

}  // namespace engine
