// Input recording and replay: the pointer, touch and key events (and typed text) of a run, frame by
// frame, in a small JSON text that a person can also write by hand; a replay feeds them back in place
// of the device, so a headless run repeats exactly. The format:
//
//   {"frames": [
//     {"frame": 30, "events": [{"type": "PointerDown", "button": 0, "position": [270, 480]}]},
//     {"frame": 31, "events": [{"type": "PointerMove", "position": [290, 482.5]}]},
//     {"frame": 45, "events": [{"type": "PointerUp", "position": [290, 482.5]}]},
//     {"frame": 50, "events": [{"type": "TouchDown", "finger": 1, "position": [100, 200]}]},
//     {"frame": 60, "events": [{"type": "KeyDown", "key": "W"}, {"type": "KeyUp", "key": "W"}]},
//     {"frame": 70, "text": "12"}
//   ]}
//
// - "frame": the runtime's frame number (1 is the first frame of the run) whose start applies the
//   events; frames count up strictly, and frames without input are left out.
// - "events": in the order they happen. Types: PointerDown, PointerMove, PointerUp (the mouse;
//   "button" 0 primary, 1 secondary, default 0), TouchDown, TouchMove, TouchUp ("finger", default 0),
//   each with "position" [x, y] in pixels from the bottom-left of the screen; KeyDown, KeyUp with
//   "key": a letter "A".."Z", "Num0".."Num9", "Space", "Escape", "Return", "Backspace", "Left",
//   "Right", "Up", "Down", or the key's number.
// - "text": what was typed during the frame (input fields), UTF-8.
// `//` comments are allowed; an unknown member is a fault, so that a misspelt one is not ignored.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/result.h"
#include "engine/core/runtime.h"

namespace engine {

/// The input of one frame.
struct RecordedFrame {
  uint64_t frame = 0;
  std::vector<InputEvent> events;
  std::string text;
  friend bool operator==(const RecordedFrame&, const RecordedFrame&) = default;
};

/// The input of a run: only frames with events or text, in increasing frame order.
struct InputRecording {
  std::vector<RecordedFrame> frames;
  friend bool operator==(const InputRecording&, const InputRecording&) = default;
};

/// The JSON text of a recording, one frame per line; positions in their shortest exact form.
std::string InputRecordingText(const InputRecording& recording);
/// Reads a recording's text; `fileName` starts every message ("run.json: frames[2].events[0].type: ...").
Result<InputRecording> ParseInputRecording(std::string_view text, std::string_view fileName);
/// Reads a recording file; the message names the file and the place inside it.
Result<InputRecording> LoadInputRecording(const std::string& path);
/// Writes a recording file; the message names the file.
Status SaveInputRecording(const InputRecording& recording, const std::string& path);

/// Writes down each frame's input (Input::FrameEvents() and the typed text) with its frame number.
/// Register it with the runtime (AddSystem) before the first frame; Save at the end of the run.
class InputRecorder final : public FrameSystem {
 public:
  const InputRecording& Recording() const { return recording_; }
  Status Save(const std::string& path) const { return SaveInputRecording(recording_, path); }

  void DispatchUi() override;

 private:
  InputRecording recording_;
};

/// Plays a recording instead of the device while it lives (Input::SetEventSource): at the start of
/// frame n the events recorded for frame n are applied, and nothing the device queues. One at a time.
class InputReplayer {
 public:
  explicit InputReplayer(InputRecording recording);
  ~InputReplayer();
  InputReplayer(const InputReplayer&) = delete;
  InputReplayer& operator=(const InputReplayer&) = delete;

  /// True once the frame of the last recorded input has started (the rest of the run has no input).
  bool Finished() const;
  const InputRecording& Recording() const { return recording_; }

 private:
  void Fill(uint64_t frame, std::vector<InputEvent>& events, std::string& text);

  InputRecording recording_;
  size_t next_ = 0;
};

}  // namespace engine
