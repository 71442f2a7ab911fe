// Input recording: the text form reads back exactly, faults name the place, and a replay of a
// recorded run sees the same input and ends in the same state.
#include "engine/core/input_recording.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/state_dump.h"
#include "engine/core/time.h"
#include "tests/support/test_runtime.h"

using namespace engine;
using testing_support::kFrame;
using testing_support::TempDir;

namespace {

using Type = InputEvent::Type;

// The second field is the button here. The touch events in Script are spelled out in full instead,
// because there the same field carries the finger, such as the 2 in their entries.
InputEvent Pointer(Type type, float x, float y, int button = 0) { return {type, button, {x, y}, Key::None}; }
// Button and position stay zero because the text form of a key event has room for its type and key
// only. Any other value in them would be lost in writing, and the event read back would no longer
// compare equal.
InputEvent KeyEvent(Type type, Key key) { return {type, 0, {0, 0}, key}; }

// Steers its object by the input, so that the final state depends on every event and its frame.
class Steered : public Component {
 public:
  // Null switches the journal off. Otherwise it points into the RunResult of RunScene, which is
  // declared before the Runtime there and so outlives this component.
  std::vector<std::string>* journal = nullptr;

 protected:
  void OnFrame() override {
    Transform& t = GetTransform();
    // Sets x and y outright while the button is held, so (270, 480) puts the object at (2.7, 4.8).
    // Only z is kept, which lets the steps along z add up. The touches in Script come after the
    // release in frame 9, as this line would otherwise wipe out their moves.
    if (Input::GetMouseButton(0)) t.SetPosition(Vector3(Input::MousePosition() * 0.01f, t.Position().z));
    // Tests the press and not the hold, so button 1 going down in frame 10 moves the object by
    // exactly one unit, although Script never releases it.
    if (Input::GetMouseButtonDown(1)) t.Translate({0, 0, 1});
    if (Input::GetKeyDown(Key::W)) t.Translate({0, 0, 0.1f});
    // Adds up the moves of each finger. From (100, 200) to (140.5, 230) the finger travels 40.5
    // and 30 pixels, which become 0.0405 and 0.03 units.
    for (int i = 0; i < Input::TouchCount(); ++i) t.Translate(Vector3(Input::GetTouch(i).deltaPosition, 0) * 0.001f);
    // Appends the typed text to the name, so both the text and its order stay visible after the
    // run: "Player" becomes "Playerab" in frame 10 and grows again in frame 13.
    if (!Input::InputString().empty()) Owner().SetName(Owner().Name() + Input::InputString());
    // Needs a first child to exist. RunScene provides it by parenting Marker to the player before
    // the first frame.
    if (Input::GetKeyDown(Key::Space)) Owner().GetTransform().GetChild(0).Owner().SetActive(false);
    if (journal) {
      // One line for each frame, quiet ones included. It exposes input that arrives a frame early
      // or late even where the final state would come out the same.
      journal->push_back(std::to_string(Time::frameCount) + " mouse " + std::to_string(Input::MousePosition().x) + "," +
                         std::to_string(Input::MousePosition().y) + " held " +
                         std::to_string(Input::GetMouseButton(0)) + " touches " + std::to_string(Input::TouchCount()) +
                         " W " + std::to_string(Input::GetKey(Key::W)) + " text " + Input::InputString());
    }
  }
};

// The device's input of a scripted run, by frame.
std::vector<RecordedFrame> Script() {
  // Frame numbers rise, as the reader demands, and stay below the twenty frames of RunScene. Frame
  // 4 holds two moves whose order matters, frame 9 mixes pointer and key, and the text of frame 13
  // has a non-ASCII letter, a quote and a backslash that the writer must escape.
  return {
      {3, {Pointer(Type::PointerDown, 270, 480)}, ""},
      {4, {Pointer(Type::PointerMove, 290.25f, 470.1f), Pointer(Type::PointerMove, 300, 460)}, ""},
      {9, {Pointer(Type::PointerUp, 301, 459), KeyEvent(Type::KeyDown, Key::W)}, ""},
      {10, {KeyEvent(Type::KeyUp, Key::W), Pointer(Type::PointerDown, 10, 10, 1)}, "ab"},
      {12, {{Type::TouchDown, 2, {100, 200}, Key::None}}, ""},
      {13, {{Type::TouchMove, 2, {140.5f, 230}, Key::None}}, "é\"\\"},
      {15, {{Type::TouchUp, 2, {150, 260}, Key::None}, KeyEvent(Type::KeyDown, Key::Space)}, ""},
  };
}

// Three views of one run: what the component saw, what Input handed out and how the scene ended. A
// replay has to match in all of them.
struct RunResult {
  std::vector<std::string> journal;
  std::vector<RecordedFrame> applied;  // what Input applied, frame by frame
  std::string dump;
};

// Twenty frames of one small scene; `device` pushes into Input before each frame, as a backend would.
RunResult RunScene(const std::vector<RecordedFrame>& device, FrameSystem* extraSystem = nullptr) {
  // Declared ahead of the runtime so that the journal is still there while the runtime and its
  // components are torn down.
  RunResult result;
  Runtime runtime;
  // Joins before the first frame, so that a recorder misses nothing. It is taken out again below,
  // before the runtime ends.
  if (extraSystem) runtime.AddSystem(*extraSystem);
  SceneObject& player = runtime.CreateObject("Player");
  runtime.CreateObject("Marker").GetTransform().SetParent(&player.GetTransform());
  player.AddComponent<Steered>().journal = &result.journal;
  // Frames count from 1, the lowest number a recording accepts. Running to 20 leaves five quiet
  // frames after the last scripted one in frame 15.
  for (uint64_t frame = 1; frame <= 20; ++frame) {
    for (const RecordedFrame& f : device) {
      if (f.frame != frame) continue;
      for (const InputEvent& e : f.events) Input::Push(e);
      Input::PushText(f.text);
    }
    runtime.Frame(kFrame);
    // The events and text of a frame can still be read after Frame returns. Quiet frames are left
    // out, which gives this list the same shape as the recorder's own and lets the two be compared
    // directly.
    if (!Input::FrameEvents().empty() || !Input::InputString().empty())
      result.applied.push_back({frame, Input::FrameEvents(), Input::InputString()});
  }
  // Taken while the scene still exists. The JSON argument is the same for each run, so a
  // difference between two dumps comes from the scene.
  result.dump = StateDumpText(runtime, "{\"Level\": 3}");
  if (extraSystem) runtime.RemoveSystem(*extraSystem);
  return result;
}

TEST(InputRecordingText, ReadsBackExactlyWhatWasWritten) {
  // Script ends at frame 15, so the frames 16 and 17 added below keep the numbers rising.
  InputRecording recording{Script()};
  // Positions that need every digit of a float, and a key without a name.
  recording.frames.push_back(
      {16, {Pointer(Type::PointerMove, 0.1f, -1e-7f), Pointer(Type::PointerMove, 16777215.0f, 3.4e38f)}, ""});
  // Key 300 has to go out as a number, which the reader takes from 0 to 511, while Backspace
  // beside it covers a key from the same frame in the ordinary way.
  recording.frames.push_back(
      {17, {KeyEvent(Type::KeyDown, static_cast<Key>(300)), KeyEvent(Type::KeyUp, Key::Backspace)}, ""});
  const std::string text = InputRecordingText(recording);
  auto read = ParseInputRecording(text, "run.json");
  ASSERT_TRUE(read) << read.Error();
  EXPECT_EQ(read.Value(), recording);
  // Writing the parsed value again must give the same text, so loading and saving a recording
  // leaves the file unchanged.
  EXPECT_EQ(InputRecordingText(read.Value()), text);
  // Readable as a person would write it.
  EXPECT_NE(
      text.find("{\"frame\": 3, \"events\": [{\"type\": \"PointerDown\", \"button\": 0, \"position\": [270, 480]}]}"),
      std::string::npos)
      << text;
  EXPECT_NE(text.find("{\"type\": \"KeyDown\", \"key\": \"W\"}"), std::string::npos) << text;
  // The shortest digits that give back the same float are written: 0.1f appears as 0.1 and not as
  // the longer value it has as a double.
  EXPECT_NE(text.find("\"position\": [0.1, -1e-07]"), std::string::npos) << text;
}

TEST(InputRecordingText, HandWrittenFilesTakeCommentsAndDefaults) {
  auto read = ParseInputRecording(R"(// a tap, then typing
    {"frames": [
      {"frame": 5, "events": [{"type": "PointerDown", "position": [1, 2]}, {"type": "TouchUp", "position": [3, 4]}]},
      {"frame": 6, "events": [{"type": "KeyDown", "key": 13}], "text": "hi"}
    ]})",
                                  "tap.json");
  ASSERT_TRUE(read) << read.Error();
  // A missing button or finger reads as 0 and a missing text as empty. The number 13 gives the
  // same key as the name Return would.
  const std::vector<RecordedFrame> expected = {
      {5, {Pointer(Type::PointerDown, 1, 2), {Type::TouchUp, 0, {3, 4}, Key::None}}, ""},
      {6, {KeyEvent(Type::KeyDown, Key::Return)}, "hi"},
  };
  EXPECT_EQ(read.Value().frames, expected);
}

TEST(InputRecordingText, FaultsNameTheFileAndThePlace) {
  struct Case {
    const char* text;
    // Only the start of the expected error, so an entry may leave out a long tail such as the list
    // of allowed names.
    const char* message;
  };
  // Each entry breaks one rule, from syntax through members and types to ranges. In the first, the
  // comma is character 24 and the brace after it is where JSON fails, hence column 25. Integers up
  // to 18446744073709551615 are reported as integers. One more no longer fits 64 bits, so it is
  // shown as a rounded number.
  const Case cases[] = {
      {R"({"frames": [{"frame": 1,}]})", "run.json: not JSON: parse error at line 1, column 25"},
      {R"([])", "run.json: expected an object"},
      {R"({"frame": []})", "run.json: frame: unknown member; expected one of \"frames\""},
      {R"({})", "run.json: expected a member \"frames\""},
      {R"({"frames": [{"frame": 0}]})", "run.json: frames[0].frame: expected an integer from 1"},
      {R"({"frames": [{"frame": 2.5}]})",
       "run.json: frames[0].frame: expected an integer from 1 to 9223372036854775807, found the number 2.5"},
      {R"({"frames": [{"frame": 4}, {"frame": 4}]})",
       "run.json: frames[1].frame: expected a frame number above the previous one (4), found 4"},
      {R"({"frames": [{"frame": 1, "evnts": []}]})", "run.json: frames[0].evnts: unknown member"},
      {R"({"frames": [{"frame": 1, "events": [{"type": "Tap"}]}]})",
       "run.json: frames[0].events[0].type: expected one of PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, "
       "TouchDown, TouchMove, TouchUp, found the string \"Tap\""},
      {R"({"frames": [{"frame": 1, "events": [{"type": "PointerUp"}]}]})",
       "run.json: frames[0].events[0]: expected a member \"position\""},
      {R"({"frames": [{"frame": 1, "events": [{"type": "PointerUp", "position": [1]}]}]})",
       "run.json: frames[0].events[0].position: expected [x, y] (two numbers), found [1]"},
      {R"({"frames": [{"frame": 1, "events": [{"type": "KeyUp", "key": "Enter"}]}]})",
       "run.json: frames[0].events[0].key: expected a key name"},
      {R"({"frames": [{"frame": 1, "events": [{"type": "KeyUp", "key": 512}]}]})",
       "run.json: frames[0].events[0].key: expected an integer from 0 to 511"},
      {R"({"frames": [{"frame": 1, "events": [{"type": "KeyUp", "key": "A", "position": [1, 2]}]}]})",
       "run.json: frames[0].events[0].position: unknown member; expected one of \"type\", \"key\""},
      {R"({"frames": [{"frame": 1, "events": [{"type": "TouchDown", "button": 1, "position": [1, 2]}]}]})",
       "run.json: frames[0].events[0].button: unknown member; expected one of \"type\", \"finger\", \"position\""},
      {R"({"frames": [{"frame": 1, "text": 5}]})", "run.json: frames[0].text: expected a string, found the integer 5"},
      // Values in messages as they have always been shown: whole fractions with ".0", far ones with an
      // exponent, objects with their members by name; of two unknown members the first by name.
      {R"({"frames": [{"frame": 3.0}]})",
       "run.json: frames[0].frame: expected an integer from 1 to "
       "9223372036854775807, found the number 3.0"},
      {R"({"frames": [{"frame": -1e300}]})",
       "run.json: frames[0].frame: expected an integer from 1 to "
       "9223372036854775807, found the number -1e+300"},
      {R"({"frames": [{"frame": 18446744073709551615}]})",
       "run.json: frames[0].frame: expected an integer from 1 to 9223372036854775807, found the integer "
       "18446744073709551615"},
      // Frame numbers past the largest int64 and numbers past a double are refused, not wrapped.
      {R"({"frames": [{"frame": 9223372036854775808}]})",
       "run.json: frames[0].frame: expected an integer from 1 to 9223372036854775807, found the integer "
       "9223372036854775808"},
      {R"({"frames": [{"frame": 18446744073709551616}]})",
       "run.json: frames[0].frame: expected an integer from 1 to 9223372036854775807, found the number "
       "1.8446744073709552e+19"},
      {"{\"frames\": [\n  {\"frame\": 1e400}]}",
       "run.json: not JSON: parse error at line 2, column 13: number overflow parsing '1e400'"},
      {R"({"frames": [{"frame": 9223372036854775807}, {"frame": 9223372036854775808}]})",
       "run.json: frames[1].frame: expected an integer from 1 to 9223372036854775807"},
      // A position that no float holds would turn into an infinity.
      {"{\"frames\": [{\"frame\": 1, \"events\": [\n {\"type\": \"PointerDown\", \"position\": [1e39, 2]}]}]}",
       "run.json: frames[0].events[0].position[0]: expected a number within the range of a float (pixels), found "
       "1e+39 (line 2, column 39)"},
      {R"({"frames": [{"frame": 1, "events": [{"type": "TouchMove", "position": [5, -3.5e38]}]}]})",
       "run.json: frames[0].events[0].position[1]: expected a number within the range of a float (pixels), found "
       "-3.5e+38 (line 1, column 75)"},
      {R"({"frames": [{"frame": 1, "events": [{"type": "PointerUp", "position": [0, 99999999999999999999999999999999999999999]}]}]})",
       "run.json: frames[0].events[0].position[1]: expected a number within the range of a float (pixels)"},
      {R"({"zeta": 1, "frames": [], "alpha": 2})", "run.json: alpha: unknown member"},
      {R"({"frames": [], "frames": 5})", "run.json: frames: expected an array of frames, found the integer 5"},
      {R"({"frames": [{"frame": 1, "events": [{"type": "PointerUp", "position": {"y": 2, "x": [1.0, "\u00e9"]}}]}]})",
       "run.json: frames[0].events[0].position: expected [x, y] (two numbers), found "
       "{\"x\":[1.0,\"\xC3\xA9\"],\"y\":2}"},
  };
  for (const Case& c : cases) {
    auto read = ParseInputRecording(c.text, "run.json");
    // Ends the test at the first text that is wrongly accepted, since such a result has no error
    // to compare.
    ASSERT_FALSE(read) << c.text;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(read.Error().rfind(c.message, 0), 0u) << c.text << "\n  gave: " << read.Error();
  }
}

// The counterpart to the refusals above: the largest signed 64-bit frame number and both ends of
// the float range are still inside the limits and must come through unrounded.
TEST(InputRecordingText, TheLargestFrameAndPositionsThatFitAreReadAsWritten) {
  auto read = ParseInputRecording(
      R"({"frames": [{"frame": 9223372036854775807, "events": [
           {"type": "PointerDown", "position": [3.4028234663852886e38, -3.4028234663852886e38]}]}]})",
      "run.json");
  ASSERT_TRUE(read) << read.Error();
  ASSERT_EQ(read.Value().frames.size(), 1u);
  EXPECT_EQ(read.Value().frames[0].frame, 9223372036854775807u);
  EXPECT_EQ(read.Value().frames[0].events[0].position.x, std::numeric_limits<float>::max());
  EXPECT_EQ(read.Value().frames[0].events[0].position.y, -std::numeric_limits<float>::max());
}

TEST(InputRecordingFile, MissingFileNamesThePath) {
  TempDir dir;
  const std::string path = (dir.Path() / "none.json").string();
  auto read = LoadInputRecording(path);
  ASSERT_FALSE(read);
  EXPECT_EQ(read.Error(), path + ": cannot open the input recording");
  // Saving does not create missing directories. It reports the path it could not write.
  const Status saved = SaveInputRecording({}, (dir.Path() / "no" / "such" / "dir.json").string());
  EXPECT_FALSE(saved);
  EXPECT_NE(saved.Error().find("no/such/dir.json: cannot write"), std::string::npos) << saved.Error();
}

TEST(InputReplay, ReproducesTheRecordedInputAndTheFinalState) {
  TempDir dir;
  const std::string path = (dir.Path() / "run.json").string();
  InputRecorder recorder;
  const RunResult recorded = RunScene(Script(), &recorder);
  // The recorder and the list gathered by RunScene must agree first, as the replays below are
  // judged against that list.
  ASSERT_EQ(recorder.Recording().frames, recorded.applied);
  ASSERT_TRUE(recorder.Save(path));

  auto loaded = LoadInputRecording(path);
  ASSERT_TRUE(loaded) << loaded.Error();
  // The second pass shows that a replay leaves the loaded recording as it was, and that nothing of
  // the first replay lingers.
  for (int pass = 0; pass < 2; ++pass) {
    // Takes over the input by merely existing; it is not added to the runtime. Its scope is one
    // pass, so the device gets its input back when the pass ends.
    InputReplayer replayer(loaded.Value());
    // The device keeps pushing during the replay; none of it may get through.
    const RunResult replayed =
        RunScene({{2, {Pointer(Type::PointerDown, 5, 5)}, "x"}, {11, {KeyEvent(Type::KeyDown, Key::W)}, ""}});
    EXPECT_TRUE(replayer.Finished());
    // The device pushed in frames 2 and 11, where the script is quiet, so a leak would show up
    // here as an extra entry.
    EXPECT_EQ(replayed.applied, recorded.applied);
    EXPECT_EQ(replayed.journal, recorded.journal);
    EXPECT_EQ(replayed.dump, recorded.dump);
  }
  // The device is back once the replay has gone.
  const RunResult live = RunScene({{2, {Pointer(Type::PointerDown, 5, 5)}, ""}});
  ASSERT_EQ(live.applied.size(), 1u);
  EXPECT_EQ(live.applied[0].frame, 2u);
}

// The only recorded frame is 2, so the replay is unfinished after one frame and finished after the
// second. The key press of that last frame must still be readable then.
TEST(InputReplay, FinishesAfterTheLastRecordedFrame) {
  InputReplayer replayer(InputRecording{{{2, {KeyEvent(Type::KeyDown, Key::A)}, ""}}});
  Runtime runtime;
  runtime.Frame(kFrame);
  EXPECT_FALSE(replayer.Finished());
  runtime.Frame(kFrame);
  EXPECT_TRUE(replayer.Finished());
  EXPECT_TRUE(Input::GetKeyDown(Key::A));
}

}  // namespace
