/*
 * Converts recorded input to and from JSON text, and captures it from Input or plays it back into
 * it. Writing assembles the text directly, while reading walks a parsed tree with Reader, which
 * stops at the first fault and reports its place; both use the same name tables. InputRecorder
 * copies what Input applied in a frame, under that frame's number. InputReplayer installs itself
 * as Input's event source and hands the frames out by number through a cursor that only moves
 * forward, which is why frame numbers must strictly increase.
 */
#include "engine/core/input_recording.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>
#include <utility>

#include "engine/core/assert.h"
#include "engine/core/time.h"
#include "engine/json/json_document.h"
#include "engine/json/json_writer.h"
#include "engine/json/number_format.h"

namespace engine {
namespace {

using Type = InputEvent::Type;

struct TypeName {
  Type type;
  std::string_view name;
};
// Serves both directions, so a new event type needs an entry: without one EventText writes no type
// name and ReadEvent refuses the name.
constexpr TypeName kTypeNames[] = {
    {Type::PointerDown, "PointerDown"},
    {Type::PointerMove, "PointerMove"},
    {Type::PointerUp, "PointerUp"},
    {Type::KeyDown, "KeyDown"},
    {Type::KeyUp, "KeyUp"},
    {Type::TouchDown, "TouchDown"},
    {Type::TouchMove, "TouchMove"},
    {Type::TouchUp, "TouchUp"},
};

// These two tests decide an event's members, in writing and reading alike: keys carry "key",
// touches "finger" and "position", and the rest "button" and "position".
bool IsKey(Type type) { return type == Type::KeyDown || type == Type::KeyUp; }
bool IsTouch(Type type) { return type == Type::TouchDown || type == Type::TouchMove || type == Type::TouchUp; }

struct KeyName {
  Key key;
  std::string name;
};

// Built once, on the first call, then shared by EventText and ReadKey.
const std::vector<KeyName>& KeyNames() {
  static const std::vector<KeyName> names = [] {
    std::vector<KeyName> list;
    // Relies on the letters, and below them the digits, being consecutive in Key: i = 22 gives 'a'
    // + 22, which is Key::W, under the name "W".
    for (int i = 0; i < 26; ++i)
      list.push_back({static_cast<Key>(static_cast<int>(Key::A) + i), std::string(1, static_cast<char>('A' + i))});
    for (int i = 0; i < 10; ++i)
      list.push_back({static_cast<Key>(static_cast<int>(Key::Num0) + i), "Num" + std::to_string(i)});
    for (auto [key, name] : {std::pair{Key::Space, "Space"},
                             {Key::Escape, "Escape"},
                             {Key::Return, "Return"},
                             {Key::Backspace, "Backspace"},
                             {Key::Left, "Left"},
                             {Key::Right, "Right"},
                             {Key::Up, "Up"},
                             {Key::Down, "Down"}})
      list.push_back({key, name});
    return list;
  }();
  return names;
}

// The shortest text that reads back as the same float, so that a replay gets exactly the recorded
// positions and the file stays readable ("270", "482.5").
std::string FloatText(float value) { return ShortestText(value); }

std::string EventText(const InputEvent& event) {
  std::string out = "{\"type\": ";
  for (const TypeName& entry : kTypeNames)
    if (entry.type == event.type) out += JsonString(entry.name);
  if (IsKey(event.type)) {
    // The number stands unless a name is found, so a key without a name survives the round trip:
    // key 300 is written as 300, and ReadKey takes numbers.
    std::string key = std::to_string(static_cast<int>(event.key));
    for (const KeyName& entry : KeyNames())
      if (entry.key == event.key) key = JsonString(entry.name);
    return out + ", \"key\": " + key + "}";
  }
  out += IsTouch(event.type) ? ", \"finger\": " : ", \"button\": ";
  // Written even when it is 0, the value a reader would assume without it.
  out += std::to_string(event.button);
  return out + ", \"position\": [" + FloatText(event.position.x) + ", " + FloatText(event.position.y) + "]}";
}

// A value as messages have always shown it: compact, members by name, "2.0" for a whole fraction.
std::string ValueText(JsonNode value) {
  JsonFormat format = JsonFormat::Classic(0);
  format.membersByName = true;
  JsonWriter writer(format);
  writer.Value(value);
  return writer.Text();
}

// Completes the "found ..." part of messages. Scalars other than booleans and null show their
// value; arrays and objects are named by kind only, which keeps a message short however large they
// are.
std::string Describe(JsonNode value) {
  switch (value.Kind()) {
    case JsonKind::Null: return "null";
    case JsonKind::Boolean: return "a boolean";
    case JsonKind::Integer: return "the integer " + ValueText(value);
    case JsonKind::Number: return "the number " + ValueText(value);
    case JsonKind::String: return "the string " + JsonString(value.String());
    case JsonKind::Array: return "an array";
    default: return "an object";
  }
}

bool IsNumber(JsonNode value) { return value.Kind() == JsonKind::Integer || value.Kind() == JsonKind::Number; }

// Integers straight to float (not through double), as the recordings have always been read.
float FloatOf(JsonNode value) {
  int64_t signedValue = 0;
  uint64_t unsignedValue = 0;
  // Unsigned comes first because values from 2^63 up fit only that type; what is no integer falls
  // through to the double.
  if (value.IsUnsigned() && value.UInt64(unsignedValue)) return static_cast<float>(unsignedValue);
  if (value.Int64(signedValue)) return static_cast<float>(signedValue);
  return static_cast<float>(value.Double());
}

// Checks and converts the tree in one pass. The bool methods return false once Problem has put the
// message in error_, and each caller passes that straight up until Read turns it into a failed
// result. Outputs are meaningful only after true.
class Reader {
 public:
  explicit Reader(std::string_view fileName) : fileName_(fileName) {}

  Result<InputRecording> Read(JsonNode root) {
    InputRecording recording;
    if (root.Kind() != JsonKind::Object)
      return Fail("", "expected an object {\"frames\": [...]}, found " + Describe(root));
    if (!CheckMembers(root, "", {"frames"})) return Failed();
    const JsonNode frames = root.Member("frames");
    if (frames.IsMissing()) return Fail("", "expected a member \"frames\" (an array of frames)");
    if (frames.Kind() != JsonKind::Array)
      return Fail("frames", "expected an array of frames, found " + Describe(frames));
    for (size_t i = 0; i < frames.Size(); ++i) {
      RecordedFrame frame;
      if (!ReadFrame(frames.At(i), "frames[" + std::to_string(i) + "]", frame)) return Failed();
      // Fill depends on this order: were frame 31 stored after 45, the cursor would wait at 45 and
      // then drop 31 as already passed. An equal number is refused too, since only one entry can
      // play per frame.
      if (!recording.frames.empty() && frame.frame <= recording.frames.back().frame)
        return Fail("frames[" + std::to_string(i) + "].frame", "expected a frame number above the previous one (" +
                                                                   std::to_string(recording.frames.back().frame) +
                                                                   "), found " + std::to_string(frame.frame));
      recording.frames.push_back(std::move(frame));
    }
    return Result<InputRecording>::Ok(std::move(recording));
  }

  // Public so that ParseInputRecording can report a syntax error with the same file name prefix.
  // An empty place means the document as a whole and leaves out the middle part.
  Result<InputRecording> Fail(const std::string& place, const std::string& message) {
    error_ = std::string(fileName_) + ": " + (place.empty() ? "" : place + ": ") + message;
    return Failed();
  }

 private:
  Result<InputRecording> Failed() const { return Result<InputRecording>::Fail(error_); }

  // Returns false so that a check can store its message and leave in one statement.
  bool Problem(const std::string& place, const std::string& message) {
    Fail(place, message);
    return false;
  }

  bool CheckMembers(JsonNode object, const std::string& place, std::initializer_list<std::string_view> known) {
    // Of several unknown members the first by name is named, as it always was.
    std::string_view unknown;
    // Kept apart from `unknown`, because a member may itself have the empty name.
    bool any = false;
    for (size_t i = 0; i < object.Size(); ++i) {
      const std::string_view name = object.MemberName(i);
      bool found = false;
      for (std::string_view k : known) found = found || name == k;
      // Keeps the smallest unknown name: with "zoom", "frame" and "abc" in a frame, "zoom" is held
      // first, "frame" is known, and "abc" then replaces "zoom". The message thus does not depend
      // on the order of members.
      if (found || (any && unknown <= name)) continue;
      unknown = name;
      any = true;
    }
    if (!any) return true;
    std::string list;
    for (std::string_view k : known) list += (list.empty() ? "\"" : ", \"") + std::string(k) + "\"";
    const std::string name(unknown);
    return Problem(place.empty() ? name : place + "." + name, "unknown member; expected one of " + list);
  }

  // Both limits are allowed values. The range is tested only once Int64 has succeeded, so `out` is
  // never compared unread.
  bool ReadInteger(JsonNode value, const std::string& place, int64_t minimum, int64_t maximum, int64_t& out) {
    if (!value.Int64(out) || out < minimum || out > maximum)
      return Problem(place, "expected an integer from " + std::to_string(minimum) + " to " + std::to_string(maximum) +
                                ", found " + Describe(value));
    return true;
  }

  bool ReadFrame(JsonNode value, const std::string& place, RecordedFrame& frame) {
    if (value.Kind() != JsonKind::Object)
      return Problem(place, "expected a frame {\"frame\": n, ...}, found " + Describe(value));
    if (!CheckMembers(value, place, {"frame", "events", "text"})) return false;
    const JsonNode number = value.Member("frame");
    if (number.IsMissing()) return Problem(place, "expected a member \"frame\" (the frame number)");
    int64_t n = 0;
    // Frame numbers start at 1, so 0 is refused, and no negative value reaches the cast to
    // unsigned below.
    if (!ReadInteger(number, place + ".frame", 1, INT64_MAX, n)) return false;
    frame.frame = static_cast<uint64_t>(n);
    // Text and events are both optional; a frame with neither is accepted and plays as one without
    // input.
    if (const JsonNode text = value.Member("text"); !text.IsMissing()) {
      if (text.Kind() != JsonKind::String)
        return Problem(place + ".text", "expected a string, found " + Describe(text));
      // The recording needs its own copy, as it outlives the parsed document.
      frame.text = std::string(text.String());
    }
    if (const JsonNode events = value.Member("events"); !events.IsMissing()) {
      if (events.Kind() != JsonKind::Array)
        return Problem(place + ".events", "expected an array of events, found " + Describe(events));
      for (size_t i = 0; i < events.Size(); ++i) {
        InputEvent event;
        if (!ReadEvent(events.At(i), place + ".events[" + std::to_string(i) + "]", event)) return false;
        frame.events.push_back(event);
      }
    }
    return true;
  }

  bool ReadEvent(JsonNode value, const std::string& place, InputEvent& event) {
    if (value.Kind() != JsonKind::Object)
      return Problem(place, "expected an event {\"type\": ...}, found " + Describe(value));
    // The type is settled first, since it decides which other members are allowed.
    const JsonNode type = value.Member("type");
    std::string names;
    // Listed from the table, so the messages follow it when a type is added.
    for (const TypeName& entry : kTypeNames) names += (names.empty() ? "" : ", ") + std::string(entry.name);
    if (type.IsMissing()) return Problem(place, "expected a member \"type\", one of " + names);
    bool known = false;
    for (const TypeName& entry : kTypeNames) {
      if (type.Kind() == JsonKind::String && type.String() == entry.name) {
        event.type = entry.type;
        known = true;
      }
    }
    if (!known) return Problem(place + ".type", "expected one of " + names + ", found " + Describe(type));
    if (IsKey(event.type)) {
      if (!CheckMembers(value, place, {"type", "key"})) return false;
      const JsonNode key = value.Member("key");
      if (key.IsMissing()) return Problem(place, "expected a member \"key\" (a key name such as \"W\")");
      return ReadKey(key, place + ".key", event.key);
    }
    // The name also goes into the allowed members, so "button" on a TouchDown is reported as
    // unknown instead of being ignored.
    const char* id = IsTouch(event.type) ? "finger" : "button";
    if (!CheckMembers(value, place, {"type", id, "position"})) return false;
    if (const JsonNode button = value.Member(id); !button.IsMissing()) {
      int64_t b = 0;
      // The upper limit keeps the cast to int exact. A mouse button above 2 passes here, but Input
      // then applies only its position. Without the member the event keeps its default of 0.
      if (!ReadInteger(button, place + "." + id, 0, INT32_MAX, b)) return false;
      event.button = static_cast<int>(b);
    }
    const JsonNode position = value.Member("position");
    if (position.IsMissing()) return Problem(place, "expected a member \"position\" [x, y] in pixels");
    if (position.Kind() != JsonKind::Array || position.Size() != 2 || !IsNumber(position.At(0)) ||
        !IsNumber(position.At(1)))
      return Problem(place + ".position", "expected [x, y] (two numbers), found " + ValueText(position));
    for (size_t axis = 0; axis < 2; ++axis) {
      // Beyond the range of a float a position would become infinite (the conversion itself is
      // undefined), and every pointer test after it would be meaningless.
      const double read = position.At(axis).Double();
      // Written as a negated "<=" so that NaN, for which every comparison is false, would be
      // refused as well. A position of 1e39 fails here, the largest float being about 3.4e38.
      if (!(std::fabs(read) <= static_cast<double>(std::numeric_limits<float>::max())))
        return Problem(place + ".position[" + std::to_string(axis) + "]",
                       "expected a number within the range of a float (pixels), found " + ValueText(position.At(axis)) +
                           " (" + position.At(axis).Place().Text() + ")");
    }
    event.position = {FloatOf(position.At(0)), FloatOf(position.At(1))};
    return true;
  }

  // Takes a name, matched exactly ("W" but not "w"), or the key's number, so "W" and 119 give the
  // same key.
  bool ReadKey(JsonNode value, const std::string& place, Key& key) {
    if (value.Kind() == JsonKind::String) {
      for (const KeyName& entry : KeyNames()) {
        if (entry.name == value.String()) {
          key = entry.key;
          return true;
        }
      }
      return Problem(place,
                     "expected a key name (\"A\"..\"Z\", \"Num0\"..\"Num9\", \"Space\", \"Escape\", "
                     "\"Return\", \"Backspace\", \"Left\", \"Right\", \"Up\", \"Down\") or number, found " +
                         Describe(value));
    }
    int64_t number = 0;
    // The limit of 511 keeps the number inside Input's key arrays, where KeyIndex would otherwise
    // fold larger ones into the last slot.
    if (!ReadInteger(value, place, 0, static_cast<int64_t>(Key::Count) - 1, number)) return false;
    key = static_cast<Key>(number);
    return true;
  }

  // A view, not a copy: the caller's file name must outlive the reader.
  std::string_view fileName_;
  std::string error_;
};

// Input has room for one source, so the constructor asserts that this is null before it takes the
// place.
InputReplayer* activeReplayer = nullptr;

}  // namespace

std::string InputRecordingText(const InputRecording& recording) {
  if (recording.frames.empty()) return "{\"frames\": []}\n";
  std::string out = "{\"frames\": [\n";
  for (size_t i = 0; i < recording.frames.size(); ++i) {
    const RecordedFrame& frame = recording.frames[i];
    out += "  {\"frame\": " + std::to_string(frame.frame);
    // Empty events and text are left out, which ReadFrame reads back as empty, so the round trip
    // loses nothing.
    if (!frame.events.empty()) {
      out += ", \"events\": [";
      for (size_t e = 0; e < frame.events.size(); ++e) out += (e ? ", " : "") + EventText(frame.events[e]);
      out += "]";
    }
    if (!frame.text.empty()) out += ", \"text\": " + JsonString(frame.text);
    // JSON allows no comma after the last element, so only frames with another one behind them get
    // it.
    out += i + 1 < recording.frames.size() ? "},\n" : "}\n";
  }
  return out + "]}\n";
}

Result<InputRecording> ParseInputRecording(std::string_view text, std::string_view fileName) {
  Reader reader(fileName);
  // Must stay alive until Read returns, since the nodes Read walks belong to it.
  const JsonDocument document = JsonDocument::Parse(text, /*allowComments=*/true);
  if (!document.Ok()) return reader.Fail("", "not JSON: " + document.Error());
  return reader.Read(document.Root());
}

Result<InputRecording> LoadInputRecording(const std::string& path) {
  // Binary mode passes the bytes on unchanged, without line-end translation on platforms that do
  // it.
  std::ifstream file(path, std::ios::binary);
  if (!file) return Result<InputRecording>::Fail(path + ": cannot open the input recording");
  std::ostringstream text;
  // An empty file gives an empty string here and is left to the parser to judge.
  text << file.rdbuf();
  if (file.bad()) return Result<InputRecording>::Fail(path + ": cannot read the input recording");
  return ParseInputRecording(text.str(), path);
}

Status SaveInputRecording(const InputRecording& recording, const std::string& path) {
  // An existing file is emptied as soon as it is opened, so its old content is gone even if the
  // write then fails.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return Status::Fail(path + ": cannot write the input recording (is the folder there and writable?)");
  file << InputRecordingText(recording);
  // Pushes buffered text out before the check below; a full disk might otherwise show only when
  // the destructor closes the file, where nobody could report it.
  file.flush();
  if (!file) return Status::Fail(path + ": writing the input recording failed");
  return Status::Ok();
}

// Has to run after the frame's BeginFrame, which fills both of these. During a replay they hold
// the replayed input, so a recorder running beside a replayer records that.
void InputRecorder::DispatchUi() {
  const std::vector<InputEvent>& events = Input::FrameEvents();
  const std::string& text = Input::InputString();
  if (events.empty() && text.empty()) return;
  // Stores copies, because both references point into Input's state, which the next BeginFrame
  // overwrites. The number is the same Time::frameCount that BeginFrame hands to a source, so
  // input recorded at 30 plays at 30.
  recording_.frames.push_back({Time::frameCount, events, text});
}

InputReplayer::InputReplayer(InputRecording recording) : recording_(std::move(recording)) {
  ENGINE_ASSERT(activeReplayer == nullptr, "InputReplayer::InputReplayer(): another replay is already playing");
  activeReplayer = this;
  // The source holds `this`, so the replayer must stay at one address while it is installed; that
  // is why the class cannot be copied.
  Input::SetEventSource(
      [this](uint64_t frame, std::vector<InputEvent>& events, std::string& text) { Fill(frame, events, text); });
}

InputReplayer::~InputReplayer() {
  // Removed before the members go, or the next BeginFrame would call into a destroyed object.
  Input::SetEventSource({});
  activeReplayer = nullptr;
}

// True from the start for an empty recording. Frames dropped by a late start count as done once
// Fill has passed them.
bool InputReplayer::Finished() const { return next_ >= recording_.frames.size(); }

// BeginFrame calls this through the source with both containers empty, so a frame without a match
// gets no input. With frames 30, 31 and 45 recorded, the cursor rests on 45 through frames 32 to
// 44; a replay started at 40 skips 30 and 31 and plays only 45.
void InputReplayer::Fill(uint64_t frame, std::vector<InputEvent>& events, std::string& text) {
  // Frames only count up; recorded frames the run has passed (a replay started late) are dropped.
  while (next_ < recording_.frames.size() && recording_.frames[next_].frame < frame) ++next_;
  if (next_ < recording_.frames.size() && recording_.frames[next_].frame == frame) {
    events = recording_.frames[next_].events;
    text = recording_.frames[next_].text;
    // Moving on here, not at the next call, lets Finished turn true in the very frame that plays
    // the last entry.
    ++next_;
  }
}

}  // namespace engine
