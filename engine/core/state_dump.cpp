/*
 * The dump is assembled as one string and only then written out. StateDumpText settles a scene
 * order, sends each parentless object through AppendTree, then appends the save data and the extra
 * sections. Nested JSON passes through Indented so that it lines up inside the outer object.
 * WriteStateDump adds the file handling and turns stream failures into a Status.
 */
#include "engine/core/state_dump.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/json/json_document.h"
#include "engine/json/json_writer.h"
#include "engine/json/number_format.h"

namespace engine {
namespace {

// The shortest text that reads back as the same float: exact, and the same bytes for the same bits.
std::string FloatText(float value) {
  // JSON has no number for NaN or the infinities, so they become quoted strings and the dump still
  // parses.
  if (!std::isfinite(value)) return std::isnan(value) ? "\"NaN\"" : value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
  return ShortestText(value);
}

// The caller shares one `first` across all trees, so only the first object written in the whole
// array lacks a leading comma.
void AppendTree(const SceneObject& object, std::string& out, bool& first) {
  // Returning here drops the whole subtree, including children not marked themselves.
  if (object.IsDestroyPending()) return;
  const Vector3 p = object.GetTransform().Position();
  out += first ? "\n" : ",\n";
  first = false;
  out += "    {\"scene\": " + JsonString(object.GetScene().Name()) + ", \"path\": " + JsonString(object.Path()) +
         ", \"active\": " + (object.ActiveSelf() ? "true" : "false") +
         ", \"activeInHierarchy\": " + (object.ActiveInHierarchy() ? "true" : "false") + ", \"position\": [" +
         FloatText(p.x) + ", " + FloatText(p.y) + ", " + FloatText(p.z) + "]}";
  for (const Transform* child : object.GetTransform().Children()) AppendTree(child->Owner(), out, first);
}

// Every line after the first one level further in, as a member of the dump.
std::string Indented(std::string_view text) {
  std::string indented;
  for (char c : text) {
    indented += c;
    if (c == '\n') indented += "  ";
  }
  return indented;
}

std::string SaveDataText(std::string_view saveText) {
  if (saveText.empty()) return "\"saveData\": null";
  const JsonDocument save = JsonDocument::Parse(saveText);
  if (!save.Ok()) return "\"saveData\": null,\n  \"saveText\": " + JsonString(saveText);
  // The save text's own member order (its declaration order) is kept.
  JsonWriter writer(JsonFormat::Classic(2));
  writer.Value(save.Root());
  return "\"saveData\": " + Indented(writer.Text());
}

}  // namespace

std::string StateDumpText(Runtime& runtime, std::string_view saveText, const std::vector<StateDumpSection>& sections) {
  SceneManager& scenes = runtime.Scenes();
  // Scenes are told apart by address, so two with the same name keep separate groups.
  std::vector<const Scene*> order;
  for (int i = 0; i < scenes.SceneCount(); ++i) order.push_back(&scenes.GetSceneAt(i));
  // Scenes outside the loaded list (the preserved one) follow, in the order their objects were made.
  for (const auto& object : runtime.Objects())
    if (std::find(order.begin(), order.end(), &object->GetScene()) == order.end()) order.push_back(&object->GetScene());

  std::string out = "{\n  \"frame\": " + std::to_string(runtime.FrameCount()) +
                    ",\n  \"time\": " + FloatText(Time::time) + ",\n  \"timeScale\": " + FloatText(Time::timeScale) +
                    ",\n  \"objects\": [";
  bool first = true;
  // Only roots start a tree; children are reached through AppendTree, so no object is written
  // twice.
  for (const Scene* scene : order)
    for (const auto& object : runtime.Objects())
      if (&object->GetScene() == scene && !object->GetTransform().Parent()) AppendTree(*object, out, first);
  // If `first` is still true nothing was written, and the array closes on the same line as `[]`.
  out += first ? "],\n  " : "\n  ],\n  ";
  out += SaveDataText(saveText);
  for (const StateDumpSection& section : sections)
    out += ",\n  " + JsonString(section.name) + ": " + Indented(section.json);
  return out + "\n}\n";
}

Status WriteStateDump(Runtime& runtime, const std::string& path, std::string_view saveText,
                      const std::vector<StateDumpSection>& sections) {
  // Binary mode stops newline translation, which would make the bytes differ between platforms.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return Status::Fail(path + ": cannot write the state dump (is the folder there and writable?)");
  file << StateDumpText(runtime, saveText, sections);
  // Flushing pushes buffered text out now, so a late write error shows in the check below.
  file.flush();
  if (!file) return Status::Fail(path + ": writing the state dump failed");
  return Status::Ok();
}

}  // namespace engine
