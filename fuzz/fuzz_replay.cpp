// Fuzzes the input recording reader (the --replay files): any text must come back as one message
// that names the file, or as a recording whose frames count up from 1 and whose positions are
// finite floats; such a recording written out must read back as itself, and a replay of it must
// hand each recorded frame's input to the frame of that number.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/input_recording.h"
#include "engine/core/time.h"

namespace {

using namespace engine;

constexpr std::string_view kFile = "fuzz.json";

bool Sound(const InputRecording& recording) {
  uint64_t previous = 0;
  for (const RecordedFrame& frame : recording.frames) {
    if (frame.frame <= previous || frame.frame > static_cast<uint64_t>(INT64_MAX)) return false;
    previous = frame.frame;
    for (const InputEvent& event : frame.events)
      if (!std::isfinite(event.position.x) || !std::isfinite(event.position.y)) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const Result<InputRecording> read = ParseInputRecording(text, kFile);
  if (!read) {
    const std::string& error = read.Error();
    if (error.rfind(std::string(kFile) + ": ", 0) != 0 || error.size() <= kFile.size() + 2) std::abort();
    return 0;
  }
  const InputRecording& recording = read.Value();
  if (!Sound(recording)) std::abort();
  const std::string written = InputRecordingText(recording);
  const Result<InputRecording> back = ParseInputRecording(written, kFile);
  if (!back || !(back.Value() == recording)) std::abort();

  // The replayer walks the frames it is asked for; the numbers of the first few recorded frames
  // (and the ones between) must each get exactly their own input.
  {
    Input::Reset();
    InputReplayer replayer(recording);
    size_t next = 0;
    for (uint64_t frame = 1; frame <= 64 && next < recording.frames.size(); ++frame) {
      Time::frameCount = frame;
      Input::BeginFrame();
      const bool recorded = recording.frames[next].frame == frame;
      const std::vector<InputEvent> none;
      const RecordedFrame& expected = recording.frames[next];
      if (Input::FrameEvents() != (recorded ? expected.events : none)) std::abort();
      if (Input::InputString() != (recorded ? expected.text : std::string())) std::abort();
      if (recorded) ++next;
    }
  }
  Input::Reset();
  Time::frameCount = 0;
  return 0;
}
