/*
 * Keeps the path of the value being read and turns each mismatch into a message that carries it.
 * Push and Pop calls come in pairs around a nested value, and Problem() hands the current path to
 * Report(), which a derived reader implements. References are refused here unless a derived reader
 * resolves them; writing a reference stores its object's path.
 */
#include "engine/content/detail/field_codec.h"

#include <algorithm>

#include "engine/content/json_fields.h"
#include "engine/core/assert.h"

namespace engine::detail {

void FieldReader::PushMember(std::string_view name) {
  // The mark is the length before the segment: on "Player", pushing Score stores 6 and gives
  // "Player.Score", so Pop() cuts back to 6.
  marks_.push_back(path_.size());
  if (!path_.empty()) path_ += '.';
  path_ += name;
}

void FieldReader::PushIndex(size_t index) {
  marks_.push_back(path_.size());
  path_ += '[' + std::to_string(index) + ']';
}

void FieldReader::Pop() {
  ENGINE_ASSERT(!marks_.empty(), "FieldReader::Pop(): no path segment to pop");
  path_.resize(marks_.back());
  marks_.pop_back();
}

// The false result lets a reader report and fail in one return statement.
bool FieldReader::Problem(std::string message) {
  Report(path_, message);
  return false;
}

bool FieldReader::Expected(std::string_view what, JsonNode found) {
  return Problem("expected " + std::string(what) + ", found " + found.Describe());
}

void FieldReader::CheckMembers(JsonNode node, const std::vector<std::string_view>& declared,
                               std::string_view reserved) {
  ENGINE_ASSERT(reserved.empty() || std::find(declared.begin(), declared.end(), reserved) == declared.end(),
                "RegisterComponent(): a registered class declares a field named like the reserved \"enabled\" member");
  for (size_t i = 0; i < node.Size(); ++i) {
    const std::string_view name = node.MemberName(i);
    if (std::find(declared.begin(), declared.end(), name) != declared.end()) continue;
    // No marks means the top of the entry; the same name in a nested object still counts as
    // unknown.
    if (!reserved.empty() && name == reserved && marks_.empty()) continue;
    std::string known;
    for (std::string_view field : declared) known += (known.empty() ? "" : ", ") + std::string(field);
    PushMember(name);
    Problem(known.empty() ? "unknown field (this class declares no fields)"
                          : "unknown field (expected one of " + known + ")");
    Pop();
  }
}

SceneObject* FieldReader::ResolveObject(std::string_view, std::string& whyNot) {
  whyNot = "references can be read only from scene and prefab files";
  return nullptr;
}

// A component is written as its owner's path; a null target, or one that is neither object nor
// component, becomes null.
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
