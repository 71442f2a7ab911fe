/*
 * Keeps the path of the value being read, so that a problem can name its place, and holds checks
 * on an object's members and on curve keys. A caller pushes a member name or an index, reads or
 * reports, then pops. The path is one string, and a stack of its earlier lengths undoes the
 * pushes. Problems pass through Problem() to Report(), which ReportReader turns into lines of a
 * ReadReport.
 */
#include "engine/content/detail/field_codec.h"

#include <algorithm>
#include <charconv>

#include "engine/content/json_fields.h"
#include "engine/core/assert.h"

namespace engine::detail {

// The mark is the length before the dot, so Pop() removes the dot with the name: pushing "Score"
// on "Player" marks 6 and gives "Player.Score". At the top the mark is 0 and no dot is written.
void FieldReader::PushMember(std::string_view name) {
  marks_.push_back(path_.size());
  if (!path_.empty()) path_ += '.';
  path_ += name;
}

void FieldReader::PushIndex(size_t index) {
  marks_.push_back(path_.size());
  // Every item of every array read pushes its index (a position is three): written in place, the
  // digits make no strings of their own.
  char digits[24];
  // to_chars() writes no terminating zero, so the length comes from the end it returns. A 64-bit
  // index has at most 20 digits and fits.
  const char* end = std::to_chars(digits, digits + sizeof digits, index).ptr;
  path_.append(1, '[').append(digits, static_cast<size_t>(end - digits)).append(1, ']');
}

void FieldReader::Pop() {
  ENGINE_ASSERT(!marks_.empty(), "FieldReader::Pop(): no path segment to pop");
  path_.resize(marks_.back());
  marks_.pop_back();
}

// The result is false in every case, so a failing check can report and return in one statement.
bool FieldReader::Problem(std::string message) {
  Report(path_, message);
  return false;
}

bool FieldReader::PlacedProblem(std::string message) {
  if (!at_.IsMissing()) message += " (" + at_.Place().Text() + ")";
  return Problem(std::move(message));
}

bool FieldReader::InKeyframeTangent() const {
  // The largest size_t is tested first: adding 1 to it wraps to 0, which would match an empty
  // marks_ and let back() below run on nothing.
  if (keyframeDepth_ == static_cast<size_t>(-1) || marks_.size() != keyframeDepth_ + 1) return false;
  // The last mark stands before the dot, so one more character is skipped: in "keys[0].inTangent"
  // the mark is 7 and the name starts at 8. A name at the top has no dot.
  const std::string_view field = std::string_view(path_).substr(marks_.back() + (marks_.back() == 0 ? 0 : 1));
  return field == "inTangent" || field == "outTangent";
}

bool FieldReader::Expected(std::string_view what, JsonNode found) {
  return Problem("expected " + std::string(what) + ", found " + found.Describe());
}

void FieldReader::CheckRepeatedMembers(JsonNode node) {
  for (const JsonRepeatedMember& repeated : node.RepeatedMembers()) {
    PushMember(repeated.name);
    Problem("written twice in one object (" + repeated.first.Text() + ", and " + repeated.later.Text() +
            "); only the later would count");
    Pop();
  }
}

void FieldReader::CheckMembers(JsonNode node, const std::vector<std::string_view>& declared,
                               std::string_view reserved) {
  ENGINE_ASSERT(reserved.empty() || std::find(declared.begin(), declared.end(), reserved) == declared.end(),
                "RegisterComponent(): a registered class declares a field named like the reserved \"enabled\" member");
  CheckRepeatedMembers(node);
  for (size_t i = 0; i < node.Size(); ++i) {
    const std::string_view name = node.MemberName(i);
    if (std::find(declared.begin(), declared.end(), name) != declared.end()) continue;
    // marks_ is empty only while the top value is checked, so the reserved name passes there and
    // is reported in a nested object.
    if (!reserved.empty() && name == reserved && marks_.empty()) continue;
    std::string known;
    for (std::string_view field : declared) known += (known.empty() ? "" : ", ") + std::string(field);
    PushMember(name);
    Reading reading(*this, node.MemberValue(i));
    if (options_.contentValues && name == kEnabledKey) {
      // The flag belongs to a whole component; inside a group of settings it would switch nothing.
      PlacedProblem("\"enabled\" switches a component on or off only at the top of its settings; here it is not a " +
                    std::string(known.empty() ? "field (this class declares no fields)"
                                              : "field (expected one of " + known + ")"));
    } else {
      Problem(known.empty() ? "unknown field (this class declares no fields)"
                            : "unknown field (expected one of " + known + ")");
    }
    Pop();
  }
}

// Compares each key with the one just before it; equal times pass. Times 0, 2, 1, 1.5 give one
// problem, at index 2. A missing list has size 0 and passes.
bool CheckCurveKeyOrder(JsonNode node, FieldReader& reader) {
  const JsonNode keys = node.Member("keys");
  bool ok = true;
  for (size_t i = 1; i < keys.Size(); ++i) {
    const JsonNode earlier = keys.At(i - 1).Member("time");
    const JsonNode time = keys.At(i).Member("time");
    const bool numbers = (earlier.Kind() == JsonKind::Integer || earlier.Kind() == JsonKind::Number) &&
                         (time.Kind() == JsonKind::Integer || time.Kind() == JsonKind::Number);
    if (!numbers || time.Double() >= earlier.Double()) continue;
    reader.PushMember("keys");
    reader.PushIndex(i);
    reader.PushMember("time");
    FieldReader::Reading reading(reader, time);
    // The loop goes on after a problem, so one call reports every step back in time.
    ok = reader.PlacedProblem("expected curve keys in time order, found " + time.Quote() + " after " + earlier.Quote());
    reader.Pop();
    reader.Pop();
    reader.Pop();
  }
  return ok;
}

SceneObject* FieldReader::ResolveObject(std::string_view, std::string& whyNot) {
  whyNot = "references can be read only from scene and prefab files";
  return nullptr;
}

// A component is written as the path of its owner, so the text does not tell which component was
// meant. A null target fails both casts and is written as null.
void WriteObjectRef(JsonWriter& writer, const Object* target) {
  const SceneObject* object = dynamic_cast<const SceneObject*>(target);
  if (!object) {
    if (const Component* component = dynamic_cast<const Component*>(target)) object = &component->Owner();
  }
  if (object) {
    writer.String(object->Path());
  } else {
    writer.Null();
  }
}

void ReportReader::Report(const std::string& path, const std::string& message) {
  report_.problems.push_back((path.empty() ? std::string("top level") : path) + ": " + message);
}

}  // namespace engine::detail
