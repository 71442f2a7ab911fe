// Input state of the current frame, filled by a platform backend (window, headless script, replay)
// at the start of each frame: pointers (mouse button 0 and touches), keys pressed this frame.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class Key : uint16_t {
  None = 0,
  A = 'a',
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Num0 = '0',
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
  Space = ' ',
  Escape = 27,
  Return = 13,
  Backspace = 8,
  Left = 256,
  Right,
  Up,
  Down,
  Count = 512,
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position{0, 0};  // pixels, origin bottom-left
  Vector2 deltaPosition{0, 0};
  TouchPhase phase = TouchPhase::Began;
};

/// One raw event from a backend, applied at the start of the next frame.
struct InputEvent {
  enum class Type : uint8_t { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, TouchDown, TouchMove, TouchUp };
  Type type = Type::PointerMove;
  int button = 0;  // mouse button, or finger id for touches
  Vector2 position{0, 0};
  Key key = Key::None;
  friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

class Input {
 public:
  /// Mouse buttons (0 primary, 1 secondary): held, went down this frame, went up this frame.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 MousePosition();
  static int TouchCount();
  static Touch GetTouch(int index);
  static bool GetKey(Key key);
  static bool GetKeyDown(Key key);
  static bool GetKeyUp(Key key);
  /// True when the device has a touch screen; development shortcuts stay off there.
  static inline bool touchSupported = false;
  /// Text typed this frame (input fields).
  static const std::string& InputString();
  /// A text field takes the focus (`owner`, any stable address) or gives it up: while some owner
  /// holds it, text entry is on, and a phone's platform shows its on-screen keyboard. Giving up a
  /// focus another owner has taken since does nothing.
  static void SetTextEntry(const void* owner, bool active);
  /// Whether a text field has the focus and wants typed text.
  static bool TextEntryActive();

  // Backend side.
  /// Queues an event for the next frame.
  static void Push(const InputEvent& event);
  static void PushText(const std::string& text);
  /// Starts a frame: clears the this-frame flags and applies the queued events (frame step 1).
  static void BeginFrame();
  /// Forgets all state (a new Runtime).
  static void Reset();
  /// Events applied at the last BeginFrame, in order (recording).
  static const std::vector<InputEvent>& FrameEvents();

  /// Fills the events and the typed text of the frame about to start (its Time::frameCount).
  using EventSource = std::function<void(uint64_t frame, std::vector<InputEvent>& events, std::string& text)>;
  /// Puts a source in place of the device (replays): while one is set, BeginFrame drops the queued
  /// events and text and applies the source's instead. Empty restores the device. Reset() keeps it.
  static void SetEventSource(EventSource source);
};

}  // namespace engine
