/*
 * Turns the raw events a backend queues into state that game code polls for the length of one
 * frame. Push and PushText only append; nothing they bring shows in the getters until BeginFrame
 * moves the queues out, clears the one-frame flags and applies the events in order. An event
 * source, once set, supplies that frame's events and text in place of the queues. State and source
 * sit in two function-local statics without a lock, so calls belong on one thread.
 */
#include "engine/core/input.h"

#include <algorithm>
#include <array>

#include "engine/core/time.h"

namespace engine {
namespace {

constexpr int kMouseButtons = 3;

// `queue` and `typedQueue` gather input for the next frame, while `applied` and `typed` hold what
// the current frame was given, so events pushed in mid-frame never change what this frame reads.
struct InputState {
  std::array<bool, kMouseButtons> held{}, down{}, up{};
  Vector2 mouse{0, 0};
  std::array<bool, static_cast<size_t>(Key::Count)> keyHeld{}, keyDown{}, keyUp{};
  std::vector<Touch> touches;
  std::vector<InputEvent> queue;
  std::vector<InputEvent> applied;
  std::string typedQueue;
  std::string typed;
  const void* textEntryOwner = nullptr;
};

InputState& State() {
  // Built on first use, so a call from another static's initializer finds it ready.
  static InputState state;
  return state;
}

// Clamps to the last slot, so a key outside the enum cannot index past the arrays: 600 becomes
// 511, as does 512.
size_t KeyIndex(Key key) { return std::min(static_cast<size_t>(key), static_cast<size_t>(Key::Count) - 1); }

// Outside InputState, so that Reset() (a new runtime) keeps a replay in place.
Input::EventSource& Source() {
  static Input::EventSource source;
  return source;
}

// An event's button is any int, so both the getters and BeginFrame ask here before indexing.
bool ValidButton(int button) { return button >= 0 && button < kMouseButtons; }

}  // namespace

bool Input::GetMouseButton(int button) { return ValidButton(button) && State().held[button]; }
bool Input::GetMouseButtonDown(int button) { return ValidButton(button) && State().down[button]; }
bool Input::GetMouseButtonUp(int button) { return ValidButton(button) && State().up[button]; }
Vector2 Input::MousePosition() { return State().mouse; }
int Input::TouchCount() { return static_cast<int>(State().touches.size()); }
Touch Input::GetTouch(int index) {
  const auto& touches = State().touches;
  return index >= 0 && index < TouchCount() ? touches[static_cast<size_t>(index)] : Touch{};
}
bool Input::GetKey(Key key) { return State().keyHeld[KeyIndex(key)]; }
bool Input::GetKeyDown(Key key) { return State().keyDown[KeyIndex(key)]; }
bool Input::GetKeyUp(Key key) { return State().keyUp[KeyIndex(key)]; }
const std::string& Input::InputString() { return State().typed; }

void Input::SetTextEntry(const void* owner, bool active) {
  InputState& s = State();
  if (active) {
    // The newest owner replaces the one before and no stack is kept: if B takes over from A and
    // then gives up, entry is off rather than back with A.
    s.textEntryOwner = owner;
  } else if (s.textEntryOwner == owner) {
    s.textEntryOwner = nullptr;
  }
}

bool Input::TextEntryActive() { return State().textEntryOwner != nullptr; }

void Input::Push(const InputEvent& event) { State().queue.push_back(event); }
void Input::PushText(const std::string& text) { State().typedQueue += text; }

void Input::BeginFrame() {
  InputState& s = State();
  s.down.fill(false);
  s.up.fill(false);
  s.keyDown.fill(false);
  s.keyUp.fill(false);
  s.typed = std::move(s.typedQueue);
  // A moved-from string holds an unspecified value, so it is emptied explicitly; the same goes for
  // the event queue below.
  s.typedQueue.clear();
  // Touches that ended last frame are gone; the rest stand still until an event moves them.
  std::erase_if(s.touches,
                [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& t : s.touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {0, 0};
  }
  s.applied = std::move(s.queue);
  s.queue.clear();
  if (Source()) {
    // The device's input has already left the queues, so it is dropped here and does not pile up
    // during a replay. The source gets empty containers, and leaving them alone means a frame
    // without input.
    s.applied.clear();
    s.typed.clear();
    Source()(Time::frameCount, s.applied, s.typed);
  }
  for (const InputEvent& e : s.applied) {
    switch (e.type) {
      case InputEvent::Type::PointerDown:
        if (ValidButton(e.button)) {
          s.held[e.button] = true;
          // A press and release within one frame leave both down and up set and held false, so a
          // quick click is still seen.
          s.down[e.button] = true;
        }
        s.mouse = e.position;
        break;
      case InputEvent::Type::PointerMove: s.mouse = e.position; break;
      case InputEvent::Type::PointerUp:
        if (ValidButton(e.button)) {
          s.held[e.button] = false;
          s.up[e.button] = true;
        }
        s.mouse = e.position;
        break;
      case InputEvent::Type::KeyDown:
        // Only the change from released to held counts as down, so repeated KeyDown events for a
        // held key do not fire it again.
        if (!s.keyHeld[KeyIndex(e.key)]) s.keyDown[KeyIndex(e.key)] = true;
        s.keyHeld[KeyIndex(e.key)] = true;
        break;
      case InputEvent::Type::KeyUp:
        s.keyHeld[KeyIndex(e.key)] = false;
        s.keyUp[KeyIndex(e.key)] = true;
        break;
      case InputEvent::Type::TouchDown: s.touches.push_back({e.button, e.position, {0, 0}, TouchPhase::Began}); break;
      case InputEvent::Type::TouchMove:
      case InputEvent::Type::TouchUp:
        for (Touch& t : s.touches) {
          if (t.fingerId != e.button) continue;
          // Deltas add up over the frame: moves from x 10 to 15 and then to 18 give 5 + 3 = 8. A
          // touch that began this frame keeps Began through its moves, and an ended one stays
          // listed until the next BeginFrame.
          t.deltaPosition += e.position - t.position;
          t.position = e.position;
          if (e.type == InputEvent::Type::TouchUp) {
            t.phase = TouchPhase::Ended;
          } else if (t.phase != TouchPhase::Began) {
            t.phase = TouchPhase::Moved;
          }
        }
        break;
    }
  }
}

// Input queued but not yet applied is lost too, as is the text entry owner.
void Input::Reset() { State() = InputState(); }

const std::vector<InputEvent>& Input::FrameEvents() { return State().applied; }

void Input::SetEventSource(EventSource source) { Source() = std::move(source); }

}  // namespace engine
