#include "engine/content/scene_file.h"

#include <charconv>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <unordered_set>

#include "engine/content/file_parameters.h"
#include "engine/content/parsed_texts.h"
#include "engine/content/scene_needs.h"
#include "engine/core/field_rules.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

namespace engine {
namespace {

const std::vector<std::string_view> kObjectMembers = {"name",     "prefab", "tag",        "active",   "position",
                                                      "rotation", "scale",  "components", "children", "with"};
// A prefab file's root may also declare the parameters its placements set.
const std::vector<std::string_view> kPrefabRootMembers = [] {
  std::vector<std::string_view> members = kObjectMembers;
  members.push_back("parameters");
  return members;
}();
const std::vector<std::string_view> kFileMembers = {"parameters", "objects"};
const std::vector<std::string_view> kGroupPlacementMembers = {"prefab", "with"};

std::string Join(std::string_view parent, std::string_view name) {
  // Made in one piece: a level joins a path for each of its objects.
  std::string path;
  path.reserve(parent.size() + 1 + name.size());
  if (!parent.empty()) path.append(parent).append(1, '/');
  return path.append(name);
}

// Goes through the writer so that quotes and line breaks in a name are escaped and a message stays
// on one line.
std::string Quoted(std::string_view text) {
  JsonWriter writer;
  writer.String(text);
  return writer.Text();
}

// Where one entry of a file goes.
struct Place {
  std::string_view file;        // the file the entry is written in (a name that outlives the load)
  std::string_view parentPath;  // path of its parent inside that file (the parent's own); empty at the top
  Transform* parent = nullptr;
  SceneObject* scope = nullptr;  // what the file's references start from; nullptr for the scene
  bool opensScope = false;       // the entry is the root of a prefab file
  int depth = 1;
  size_t index = 0;                         // among its siblings, to name an entry without a name
  const ParameterValues* values = nullptr;  // the parameters of the file the entry is written in
};

// One component entry, read once the whole tree exists so that references find their targets. The
// texts are the loader's (file names, object paths) and the documents' (the component's key), which
// all outlive the layers.
struct Layer {
  Component* component;
  const ComponentBinding* binding;
  JsonNode settings;
  std::string_view file;
  std::string_view objectPath;
  std::string_view componentKey;
  SceneObject* scope;
  // The component was made by this entry rather than set again by a placement: its rules are
  // checked at this layer, once all layers are read.
  bool adds;
};

class Loader;

// Reads values of one object or component entry; problems become messages that say where.
class ContentReader final : public detail::FieldReader {
 public:
  ContentReader(Loader& loader, std::string_view file, std::string_view objectPath, std::string_view component,
                SceneObject* scope)
      : FieldReader(Options{true, false, true}),
        loader_(loader),
        file_(file),
        objectPath_(objectPath),
        component_(component),
        scope_(scope) {}

  SceneObject* ResolveObject(std::string_view path, std::string& whyNot) override;

 protected:
  void Report(const std::string& path, const std::string& message) override;

 private:
  Loader& loader_;
  std::string_view file_;
  std::string_view objectPath_;
  std::string_view component_;
  SceneObject* scope_;
};

class Loader {
 public:
  /// With `findings`, what breaks a field's rule or leaves a required reference unset is listed there
  /// rather than logged.
  Loader(Scene& scene, const ContentFolder& folder, const ComponentRegistry& registry,
         std::vector<std::string>* findings = nullptr)
      : scene_(scene), runtime_(scene.GetRuntime()), folder_(folder), registry_(registry), findings_(findings) {}

  /// Builds `text` of `file`; `parsed` is its document when the caller has it already.
  std::vector<std::string> Load(std::string_view file, std::string_view text,
                                std::shared_ptr<const JsonDocument> parsed = nullptr);
  /// With true, a file whose components need what no loaded scene holds is rejected (scene_needs.h).
  void CheckNeeds(bool check) { checkNeeds_ = check; }
  /// With true, the file's parameters without a default read 0 rather than being a fault.
  void FillMissingParameters(bool fill) { fillMissing_ = fill; }

  // A prefab placed ten times repeats its messages word for word, since their paths start at the
  // prefab's root; the set lets the first one through and the vector keeps the order.
  void Error(std::string message) {
    if (seen_.insert(message).second) errors_.push_back(std::move(message));
  }
  /// A top-level object of this file by name, then a path below it.
  SceneObject* FindInScene(std::string_view path) const;

 private:
  SceneObject* Build(JsonNode entry, const Place& place);
  /// Places the prefab of `entry`; a group file's objects go in as siblings, and `wasGroup` says so.
  SceneObject* PlacePrefab(JsonNode entry, JsonNode prefab, const Place& place, const std::string& path,
                           bool& wasGroup);
  void PlaceGroup(JsonNode entry, const std::string& file, JsonNode declared, const Place& place,
                  const std::string& path);
  /// The parameters a file declares, with their defaults ("null" for none); faults are reported.
  ParameterValues Declared(const std::string& file, JsonNode root);
  /// `text` of `file` with `values` put in and parsed; nullptr (and a reported fault) when that fails.
  std::shared_ptr<const JsonDocument> Applied(const std::string& file, std::string_view text,
                                              const ParameterValues& values);
  const JsonDocument* Prefab(const std::string& file, std::string& whyNot);
  void AddComponents(SceneObject& object, JsonNode components, std::string_view file, const std::string& path,
                     SceneObject* scope, bool overriding);
  /// A file name kept for the whole load, for the places and layers that name it.
  std::string_view KeptName(std::string_view file) { return *names_.emplace(file).first; }
  /// True when an entry's components name a class this build leaves out.
  bool NamesLeftOutClass(JsonNode components) const;
  void CheckFieldRules(std::string_view file);

  Scene& scene_;
  Runtime& runtime_;
  const ContentFolder& folder_;
  const ComponentRegistry& registry_;
  std::vector<std::string>* findings_;
  std::vector<SceneObject*> roots_;
  std::vector<Layer> layers_;
  std::map<std::string, std::shared_ptr<const JsonDocument>> prefabs_;
  std::map<std::string, std::string> prefabErrors_;
  std::map<std::string, std::shared_ptr<const std::string>> prefabTexts_;
  // A placed group with its values, by file and values: the same placement twice is read once.
  struct AppliedGroup {
    ParameterValues values;
    std::shared_ptr<const JsonDocument> document;
  };
  std::map<std::string, AppliedGroup> groups_;
  ParameterValues fileValues_;

  const AppliedGroup* WithParameters(JsonNode entry, const std::string& file, JsonNode declared, const Place& place,
                                     ContentReader& reader);
  std::vector<std::string> prefabChain_;
  std::set<std::string, std::less<>> names_;
  // The paths of the objects with components, which their layers name; a deque keeps each in place.
  std::deque<std::string> paths_;
  std::vector<std::string> errors_;
  std::set<std::string> seen_;
  // Prefabs that place other prefabs many times can multiply without bound below the nesting limit.
  size_t objectsBuilt_ = 0;
  bool tooMany_ = false;
  bool checkNeeds_ = false;
  bool fillMissing_ = false;
};

void ContentReader::Report(const std::string& path, const std::string& message) {
  std::string text = std::string(file_) + ": object " + Quoted(objectPath_);
  if (!component_.empty()) text += ", component " + std::string(component_);
  if (!path.empty()) text += ", field " + Quoted(path);
  loader_.Error(text + ": " + message);
}

// In a prefab the search starts at that placement's root, so two Tanks each find their own
// "Turret". In the scene file the first part of the path names a top-level object.
SceneObject* ContentReader::ResolveObject(std::string_view path, std::string& whyNot) {
  if (scope_) {
    if (path == ".") return scope_;
    if (!path.empty())
      if (Transform* found = scope_->GetTransform().Find(path)) return &found->Owner();
    whyNot = "expected the path of an object in this prefab (below its root; \".\" is the root), found " +
             Quoted(path) + ", which names none";
    return nullptr;
  }
  if (SceneObject* found = loader_.FindInScene(path)) return found;
  whyNot = "expected the path of an object in this scene, found " + Quoted(path) + ", which names none";
  return nullptr;
}

SceneObject* Loader::FindInScene(std::string_view path) const {
  // For "Tank/Turret/Gun", `top` is Tank and Find() gets "Turret/Gun". Without a slash, `top` is
  // the whole path.
  const size_t slash = path.find('/');
  const std::string_view top = path.substr(0, slash);
  for (SceneObject* root : roots_) {
    if (root->Name() != top || root->IsDestroyPending()) continue;
    if (slash == std::string_view::npos) return root;
    Transform* found = root->GetTransform().Find(path.substr(slash + 1));
    // The first live root of that name decides; a later one with the same name is not tried.
    return found ? &found->Owner() : nullptr;
  }
  return nullptr;
}

std::vector<std::string> Loader::Load(std::string_view file, std::string_view text,
                                      std::shared_ptr<const JsonDocument> parsed) {
  // Nothing wakes before the whole file is built and every reference is set.
  Runtime::CreationBatch batch(runtime_);
  if (!parsed) parsed = ParseContentText(text);
  const JsonDocument& written = *parsed;
  if (!written.Ok()) {
    Error(std::string(file) + ": not JSON: " + written.Error());
    return errors_;
  }
  // A file with parameters is read with its own defaults put in.
  std::shared_ptr<const JsonDocument> applied;
  if (const JsonNode declared = written.Root().Member("parameters"); !declared.IsMissing()) {
    fileValues_ = Declared(std::string(file), written.Root());
    for (auto& [name, value] : fileValues_)
      if (value == "null" && fillMissing_)
        value = "0";
      else if (value == "null")
        Error(std::string(file) + ": parameter " + Quoted(name) +
              ": expected a default value (a scene file is not placed, so nothing else sets it), found null");
    if (errors_.empty()) applied = Applied(std::string(file), text, fileValues_);
    if (!errors_.empty()) return errors_;
  }
  const JsonDocument& document = applied ? *applied : written;
  const JsonNode root = document.Root();
  JsonNode objects = root.Member("objects");
  if (root.Kind() != JsonKind::Object || objects.Kind() != JsonKind::Array) {
    Error(std::string(file) + ": expected an object whose \"objects\" member is an array of objects, found " +
          (root.Kind() == JsonKind::Object ? "\"objects\" as " + objects.Describe() : root.Describe()));
    return errors_;
  }
  for (const JsonRepeatedMember& repeated : root.RepeatedMembers())
    Error(std::string(file) + ": member " + Quoted(repeated.name) + " written twice (" + repeated.first.Text() +
          ", and " + repeated.later.Text() + "); only the later would count");
  for (size_t i = 0; i < root.Size(); ++i) {
    const std::string_view name = root.MemberName(i);
    if (name != "objects" && name != "parameters")
      Error(std::string(file) + ": unknown member " + Quoted(name) + " (expected \"parameters\" or \"objects\")");
  }
  // Room for the layers of a long level: they are read in a second pass, so all are kept.
  layers_.reserve(1024);
  for (size_t i = 0; i < objects.Size(); ++i) {
    Place place;
    place.file = file;
    place.index = i;
    place.values = &fileValues_;
    Build(objects.At(i), place);
  }
  {
    // What a setting only warns about while a game runs (a sky or material name that names none, left
    // unset) is a fault of the file for the check, which a designer runs to hear of it.
    const Layer* reading = nullptr;
    const int sink = findings_ ? Log::AddSink([this, &reading](const LogEntry& entry) {
      if (entry.level < LogLevel::Warning || !reading) return;
      findings_->push_back(std::string(reading->file) + ": " + (entry.context.empty() ? "" : entry.context + ": ") +
                           entry.text);
    })
                               : 0;
    for (const Layer& layer : layers_) {
      reading = &layer;
      ContentReader reader(*this, layer.file, layer.objectPath, layer.componentKey, layer.scope);
      layer.binding->read(*layer.component, layer.settings, reader);
    }
    if (findings_) Log::RemoveSink(sink);
  }
  if (errors_.empty()) CheckFieldRules(file);
  if (errors_.empty() && checkNeeds_) {
    // What the file's components look up elsewhere must be there before any of them wakes.
    std::vector<const Scene*> others;
    SceneManager& scenes = runtime_.Scenes();
    for (int i = 0; i < scenes.SceneCount(); ++i)
      if (&scenes.GetSceneAt(i) != &scene_) others.push_back(&scenes.GetSceneAt(i));
    for (std::string& unmet : UnmetNeeds(scene_, file, others, registry_)) Error(std::move(unmet));
  }
  if (!errors_.empty()) {
    for (SceneObject* object : roots_) runtime_.Destroy(*object);
  }
  return errors_;
}

// Once every layer of a component is read (a placement may set what its prefab left out), its
// values meet their rules and its required references are looked at.
void Loader::CheckFieldRules(std::string_view file) {
  // A component read in several layers is checked once, at the layer that made it: that comes
  // before a placement's layers, which set a prefab's component again.
  for (const Layer& layer : layers_) {
    Component& component = *layer.component;
    if (!layer.adds || !component.Type().checkFields) continue;
    if (!findings_) {
      // As the physics world reports them, so a value is reported once, whoever finds it first.
      if (Status repaired = RepairBrokenFields(component); !repaired) Log::Error(repaired.Error(), &component.Owner());
      continue;
    }
    const std::string where = std::string(file) + ": " + component.Owner().Path() + ": ";
    for (const FieldFault& fault : component.Type().checkFields(component)) findings_->push_back(where + fault.text);
  }
}

// The members an object entry may have, found in one pass over the entry: a level builds hundreds
// of entries, and a search of the entry for each member was a good share of their building.
struct EntryMembers {
  JsonNode name, prefab, tag, active, position, rotation, scale, components, children, with;
  /// Every member of the entry is one of these.
  bool allKnown = true;

  explicit EntryMembers(JsonNode entry) {
    if (entry.Kind() != JsonKind::Object) return;
    for (size_t i = 0; i < entry.Size(); ++i)
      if (JsonNode* slot = Slot(entry.MemberName(i)))
        *slot = entry.MemberValue(i);
      else
        allKnown = false;
  }

 private:
  JsonNode* Slot(std::string_view member) {
    // The members most entries have come first.
    static constexpr std::pair<std::string_view, JsonNode EntryMembers::*> kSlots[] = {
        {"name", &EntryMembers::name},         {"prefab", &EntryMembers::prefab},
        {"position", &EntryMembers::position}, {"components", &EntryMembers::components},
        {"children", &EntryMembers::children}, {"rotation", &EntryMembers::rotation},
        {"scale", &EntryMembers::scale},       {"with", &EntryMembers::with},
        {"tag", &EntryMembers::tag},           {"active", &EntryMembers::active}};
    for (const auto& [name, slot] : kSlots)
      if (name == member) return &(this->*slot);
    return nullptr;
  }
};

SceneObject* Loader::Build(JsonNode entry, const Place& place) {
  const EntryMembers members(entry);
  const JsonNode nameNode = members.name;
  const JsonNode prefabNode = members.prefab;
  std::string path = Join(place.parentPath, nameNode.Kind() == JsonKind::String ? nameNode.String()
                                            : place.opensScope                  ? std::string_view("(root)")
                                                               : "[" + std::to_string(place.index) + "]");
  if (objectsBuilt_ >= kMaxObjectsPerFile) {
    if (tooMany_) return nullptr;  // said once
    tooMany_ = true;
    Error(std::string(place.file) + ": object " + Quoted(path) + ": expected at most " +
          std::to_string(kMaxObjectsPerFile) +
          " objects in one scene (prefabs placed inside prefabs included), found more");
    return nullptr;
  }
  if (place.depth > kMaxObjectNesting) {
    Error(std::string(place.file) + ": object " + Quoted(path) + ": expected objects nested at most " +
          std::to_string(kMaxObjectNesting) + " levels deep (children and prefabs together), found deeper");
    return nullptr;
  }
  if (entry.Kind() != JsonKind::Object) {
    Error(std::string(place.file) + ": object " + Quoted(path) + ": expected an object, found " + entry.Describe());
    return nullptr;
  }
  {
    ContentReader reader(*this, place.file, path, "", place.scope);
    // The pass that found the members knows whether any is unknown; only then is each one looked at.
    if (members.allKnown)
      reader.CheckRepeatedMembers(entry);
    else
      reader.CheckMembers(entry, place.opensScope ? kPrefabRootMembers : kObjectMembers, {});
    if (!nameNode.IsMissing() && nameNode.Kind() != JsonKind::String) {
      reader.PushMember("name");
      reader.Expected("a string", nameNode);
      return nullptr;
    }
    if (prefabNode.IsMissing() && !members.with.IsMissing()) {
      reader.PushMember("with");
      reader.Problem(
          "expected \"with\" only where a group of objects with parameters is placed, beside its \"prefab\"");
      return nullptr;
    }
    if (nameNode.IsMissing() && prefabNode.IsMissing()) {
      reader.Problem("expected a \"name\" (every object that does not place a prefab has one)");
      return nullptr;
    }
  }

  // A development tool cut from this build goes with everything under it, as if never written.
  if (NamesLeftOutClass(members.components)) return nullptr;

  SceneObject* object;
  if (!prefabNode.IsMissing()) {
    bool wasGroup = false;
    object = PlacePrefab(entry, prefabNode, place, path, wasGroup);
    if (!object) return nullptr;
    if (nameNode.IsMissing()) {
      path = Join(place.parentPath, object->Name());
    } else {
      object->SetName(std::string(nameNode.String()));
    }
  } else {
    object = &runtime_.CreateObject(std::string(nameNode.String()), &scene_);
    ++objectsBuilt_;
    if (place.parent) {
      object->GetTransform().SetParent(place.parent, false);
    } else {
      roots_.push_back(object);
    }
  }
  SceneObject* scope = place.opensScope ? object : place.scope;

  ContentReader reader(*this, place.file, path, "", scope);
  auto read = [&](std::string_view member, JsonNode node, auto& value) {
    if (node.IsMissing()) return false;
    reader.PushMember(member);
    const bool ok = detail::ReadValue(node, value, reader);
    reader.Pop();
    return ok;
  };
  Transform& transform = object->GetTransform();
  std::string tag;
  if (read("tag", members.tag, tag)) object->SetTag(std::move(tag));
  Vector3 position = transform.LocalPosition();
  Quaternion rotation = transform.LocalRotation();
  Vector3 scale = transform.LocalScale();
  const bool moved = read("position", members.position, position);
  const bool turned = read("rotation", members.rotation, rotation);
  const bool scaled = read("scale", members.scale, scale);
  if (moved || turned || scaled) transform.SetLocalPlacement(position, rotation, scale);

  if (const JsonNode components = members.components; !components.IsMissing())
    AddComponents(*object, components, place.file, path, scope, !prefabNode.IsMissing());

  if (const JsonNode children = members.children; !children.IsMissing()) {
    if (children.Kind() != JsonKind::Array) {
      reader.PushMember("children");
      reader.Expected("an array of objects", children);
      reader.Pop();
    }
    for (size_t i = 0; i < children.Size() && children.Kind() == JsonKind::Array; ++i) {
      Place child;
      child.file = place.file;
      child.parentPath = path;
      child.parent = &transform;
      child.scope = scope;
      child.depth = place.depth + 1;
      child.index = i;
      child.values = place.values;
      Build(children.At(i), child);
    }
  }

  bool active = true;
  if (read("active", members.active, active) && !active) object->SetActive(false);
  return object;
}

SceneObject* Loader::PlacePrefab(JsonNode entry, JsonNode prefab, const Place& place, const std::string& path,
                                 bool& wasGroup) {
  ContentReader reader(*this, place.file, path, "", place.scope);
  reader.PushMember("prefab");
  if (prefab.Kind() != JsonKind::String) {
    reader.Expected("the path of a prefab file in the content folder", prefab);
    return nullptr;
  }
  const Result<std::string> file = folder_.Normalize(prefab.String());
  if (!file) {
    reader.Problem(file.Error() + ", found " + prefab.Quote());
    return nullptr;
  }
  for (size_t i = 0; i < prefabChain_.size(); ++i) {
    if (prefabChain_[i] != file.Value()) continue;
    std::string chain;
    for (size_t j = i; j < prefabChain_.size(); ++j) chain += prefabChain_[j] + " -> ";
    reader.Problem("expected a prefab that does not contain itself, found the cycle " + chain + file.Value());
    return nullptr;
  }
  std::string whyNot;
  const JsonDocument* document = Prefab(file.Value(), whyNot);
  if (!document) {
    if (!whyNot.empty()) reader.Problem("cannot read " + Quoted(file.Value()) + ": " + whyNot);
    return nullptr;
  }
  if (const JsonNode top = document->Root(); top.Kind() == JsonKind::Object && !top.Member("objects").IsMissing()) {
    wasGroup = true;
    prefabChain_.push_back(file.Value());
    PlaceGroup(entry, file.Value(), top, place, path);
    prefabChain_.pop_back();
    return nullptr;
  }
  const JsonNode top = document->Root();
  const bool hasParameters = top.Kind() == JsonKind::Object && !top.Member("parameters").IsMissing();
  if (!hasParameters && !entry.Member("with").IsMissing()) {
    reader.Pop();
    reader.PushMember("with");
    reader.Problem("expected \"with\" only where a prefab with \"parameters\" is placed; " + Quoted(file.Value()) +
                   " declares none");
    return nullptr;
  }
  Place root;
  root.file = KeptName(file.Value());
  root.parent = place.parent;
  root.opensScope = true;
  root.depth = place.depth + 1;
  JsonNode built = top;
  if (hasParameters) {
    reader.Pop();
    const AppliedGroup* applied = WithParameters(entry, file.Value(), top, place, reader);
    if (!applied) return nullptr;
    built = applied->document->Root();
    root.values = &applied->values;
  }
  prefabChain_.push_back(file.Value());
  SceneObject* object = Build(built, root);
  prefabChain_.pop_back();
  return object;
}

const JsonDocument* Loader::Prefab(const std::string& file, std::string& whyNot) {
  if (auto known = prefabs_.find(file); known != prefabs_.end()) {
    if (!known->second) whyNot = prefabErrors_[file];
    return known->second.get();
  }
  std::shared_ptr<const JsonDocument>& slot = prefabs_[file];
  Result<ContentFolder::ParsedFile> read = folder_.ReadParsed(file);
  if (!read) {
    whyNot = prefabErrors_[file] = read.Error();
    return nullptr;
  }
  prefabTexts_[file] = read.Value().text;
  std::shared_ptr<const JsonDocument> document = std::move(read.Value().document);
  if (!document->Ok()) {
    // The fault is the prefab file's own; it is reported once, however often the prefab is placed.
    Error(file + ": not JSON: " + document->Error());
    return nullptr;
  }
  slot = std::move(document);
  return slot.get();
}

ParameterValues Loader::Declared(const std::string& file, JsonNode root) {
  ParameterValues values;
  const JsonNode declared = root.Member("parameters");
  if (declared.IsMissing()) return values;
  if (declared.Kind() != JsonKind::Object) {
    Error(file + ": member \"parameters\": expected an object of parameter names and default values, found " +
          declared.Describe());
    return values;
  }
  for (size_t i = 0; i < declared.Size(); ++i)
    values[std::string(declared.MemberName(i))] = JsonTextOf(declared.MemberValue(i));
  return values;
}

std::shared_ptr<const JsonDocument> Loader::Applied(const std::string& file, std::string_view text,
                                                    const ParameterValues& values) {
  Result<std::shared_ptr<const JsonDocument>> applied = ParseContentTextWith(file, text, values);
  if (!applied) {
    Error(applied.Error());
    return nullptr;
  }
  std::shared_ptr<const JsonDocument> document = std::move(applied).Value();
  if (!document->Ok()) {
    Error(file + ": not JSON once its parameters are put in: " + document->Error());
    return nullptr;
  }
  return document;
}

// The values a placement gives the parameters `declared` by `file`: the placement's "with", else the
// parameter of the same name of the file it is written in, else the default; the file's text with
// them put in, read once per set of values.
const Loader::AppliedGroup* Loader::WithParameters(JsonNode entry, const std::string& file, JsonNode declared,
                                                   const Place& place, ContentReader& reader) {
  const size_t before = errors_.size();
  ParameterValues values = Declared(file, declared);
  if (place.values)
    for (auto& [name, value] : values)
      if (const auto inherited = place.values->find(name);
          inherited != place.values->end() && inherited->second != "null")
        value = inherited->second;
  if (const JsonNode with = entry.Member("with"); !with.IsMissing()) {
    reader.PushMember("with");
    if (with.Kind() != JsonKind::Object) reader.Expected("an object of parameter values by name", with);
    for (size_t i = 0; i < with.Size() && with.Kind() == JsonKind::Object; ++i) {
      const std::string name(with.MemberName(i));
      const auto slot = values.find(name);
      if (slot == values.end()) {
        std::string known;
        for (const auto& [key, value] : values) known += (known.empty() ? "" : ", ") + Quoted(key);
        reader.PushMember(name);
        reader.Problem("expected a parameter of " + Quoted(file) + " (" + (known.empty() ? "it has none" : known) +
                       "), found " + Quoted(name));
        reader.Pop();
        continue;
      }
      slot->second = JsonTextOf(with.MemberValue(i));
    }
    reader.Pop();
  }
  for (const auto& [name, value] : values)
    if (value == "null")
      reader.Problem("expected a value for the parameter " + Quoted(name) + " of " + Quoted(file) +
                     " (in \"with\", or a parameter of the same name of this file), found none");
  if (errors_.size() != before) return nullptr;
  std::string key = file;
  for (const auto& [name, value] : values) key += "\n" + name + "=" + value;
  AppliedGroup& group = groups_[key];
  if (!group.document) {
    group.values = values;
    group.document = Applied(file, *prefabTexts_[file], values);
    if (!group.document) return nullptr;
  }
  return &group;
}

// A group's objects stand where the placement stands, as if written in the placing file: their
// references are that file's paths, and its parameters reach them when the placement sets none.
void Loader::PlaceGroup(JsonNode entry, const std::string& file, JsonNode declared, const Place& place,
                        const std::string& path) {
  ContentReader reader(*this, place.file, path, "", place.scope);
  if (place.opensScope) {
    reader.Problem("expected a prefab of one object as the root of a prefab, found the group of objects " +
                   Quoted(file));
    return;
  }
  for (size_t i = 0; i < entry.Size(); ++i) {
    const std::string_view member = entry.MemberName(i);
    if (std::find(kGroupPlacementMembers.begin(), kGroupPlacementMembers.end(), member) != kGroupPlacementMembers.end())
      continue;
    reader.PushMember(member);
    reader.Problem("a placed group of objects (" + Quoted(file) +
                   ") has no root to name, move or add to: expected only \"prefab\" and \"with\"");
    reader.Pop();
  }
  const AppliedGroup* group = WithParameters(entry, file, declared, place, reader);
  if (!group) return;
  const JsonNode root = group->document->Root();
  for (size_t i = 0; i < root.Size(); ++i) {
    const std::string_view member = root.MemberName(i);
    if (member != "objects" && member != "parameters")
      Error(file + ": unknown member " + Quoted(member) + " (expected \"parameters\" or \"objects\")");
  }
  const JsonNode objects = root.Member("objects");
  if (objects.Kind() != JsonKind::Array) {
    Error(file + ": expected \"objects\" as an array of objects, found " + objects.Describe());
    return;
  }
  for (size_t i = 0; i < objects.Size(); ++i) {
    Place member;
    member.file = KeptName(file);
    member.parentPath = place.parentPath;
    member.parent = place.parent;
    member.scope = place.scope;
    member.depth = place.depth + 1;
    member.index = i;
    member.values = &group->values;
    Build(objects.At(i), member);
  }
}

// "Collider" is the first collider of the object, "Collider#2" the second.
bool ParseComponentKey(std::string_view key, std::string_view& type, int& ordinal) {
  // `type` becomes a view into `key`, so the key's text must outlive it.
  const size_t hash = key.find('#');
  type = key.substr(0, hash);
  ordinal = 1;
  if (hash == std::string_view::npos) return !type.empty();
  const std::string_view number = key.substr(hash + 1);
  const auto result = std::from_chars(number.data(), number.data() + number.size(), ordinal);
  // All of the text after # must be a number from 1 up: "Collider#2" gives 2, while "Collider#",
  // "Collider#2x", "Collider#0" and "#2" are refused. A number too large for int fails through
  // result.ec.
  return !type.empty() && result.ec == std::errc() && result.ptr == number.data() + number.size() && ordinal >= 1;
}

// Matches the exact type, by address, and counts down: with ordinal 2 the first match leaves 1 and
// the second reaches 0. Components waiting to be destroyed are skipped, as in DumpObject(), so
// both number the live ones alike.
Component* NthOfType(const SceneObject& object, const ComponentType& type, int ordinal) {
  for (const auto& component : object.Components()) {
    if (&component->Type() != &type || component->IsDestroyPending()) continue;
    if (--ordinal == 0) return component.get();
  }
  return nullptr;
}

int CountOfType(const SceneObject& object, const ComponentType& type) {
  int count = 0;
  for (const auto& component : object.Components())
    if (&component->Type() == &type && !component->IsDestroyPending()) ++count;
  return count;
}

bool Loader::NamesLeftOutClass(JsonNode components) const {
  if (components.Kind() != JsonKind::Object) return false;
  for (size_t i = 0; i < components.Size(); ++i) {
    std::string_view typeName;
    int ordinal = 1;
    if (ParseComponentKey(components.MemberName(i), typeName, ordinal) && registry_.IsLeftOut(typeName)) return true;
  }
  return false;
}

void Loader::AddComponents(SceneObject& object, JsonNode components, std::string_view file, const std::string& path,
                           SceneObject* scope, bool overriding) {
  if (components.Kind() != JsonKind::Object) {
    ContentReader reader(*this, file, path, "", scope);
    reader.PushMember("components");
    reader.Expected("an object of component settings by code name", components);
    return;
  }
  for (const JsonRepeatedMember& repeated : components.RepeatedMembers()) {
    ContentReader reader(*this, file, path, repeated.name, scope);
    reader.Problem("written twice in one object (" + repeated.first.Text() + ", and " + repeated.later.Text() +
                   "); only the later would count (a second component of a class is written \"" +
                   std::string(repeated.name.substr(0, repeated.name.find('#'))) + "#2\")");
  }
  std::string_view keptPath;
  for (size_t i = 0; i < components.Size(); ++i) {
    const std::string_view key = components.MemberName(i);
    const JsonNode settings = components.MemberValue(i);
    ContentReader reader(*this, file, path, key, scope);
    std::string_view typeName;
    int ordinal = 1;
    if (!ParseComponentKey(key, typeName, ordinal)) {
      reader.Problem("expected a component code name, with #2, #3... for further components of one class");
      continue;
    }
    const ComponentBinding* binding = registry_.Find(typeName);
    if (!binding) {
      reader.Problem("expected a registered component type, found " + Quoted(typeName));
      continue;
    }
    if (settings.Kind() != JsonKind::Object) {
      reader.Expected("an object of settings", settings);
      continue;
    }
    // A placement sets the prefab's own component; anything else adds one.
    Component* component = overriding ? NthOfType(object, *binding->type, ordinal) : nullptr;
    if (!component && CountOfType(object, *binding->type) != ordinal - 1) {
      // "X#3" must follow the first two: otherwise the file would name a component by a number it
      // does not get.
      detail::FieldReader::Reading reading(reader, settings);
      const std::string earlier = ordinal == 2 ? "\"" + std::string(typeName) + "\""
                                               : "\"" + std::string(typeName) + "\" to \"" + std::string(typeName) +
                                                     "#" + std::to_string(ordinal - 1) + "\"";
      reader.PlacedProblem("expected " + earlier + " on this object before it, found " +
                           std::to_string(CountOfType(object, *binding->type)) + " of that class");
      continue;
    }
    const bool adds = !component;
    if (adds) component = &object.AddComponent(*binding->type);
    if (const JsonNode enabled = settings.Member(kEnabledKey); !enabled.IsMissing()) {
      bool flag = true;
      reader.PushMember(kEnabledKey);
      if (detail::ReadValue(enabled, flag, reader)) component->SetEnabled(flag);
      reader.Pop();
    }
    if (keptPath.empty()) keptPath = paths_.emplace_back(path);
    layers_.push_back({component, binding, settings, file, keptPath, key, scope, adds});
  }
}

// ---- dumps ---------------------------------------------------------------------------------------

void DumpObject(JsonWriter& writer, const SceneObject& object, const ComponentRegistry& registry) {
  // Uses the member names that Build() reads, but writes no "prefab": what a placement brought in
  // appears as plain objects with full values.
  writer.BeginObject();
  writer.Key("name");
  writer.String(object.Name());
  writer.Key("tag");
  writer.String(object.Tag());
  writer.Key("active");
  writer.Bool(object.ActiveSelf());
  const Transform& transform = object.GetTransform();
  writer.Key("position");
  detail::WriteValue(writer, transform.LocalPosition());
  // Written as three Euler degrees rather than a quaternion; reading accepts both forms.
  writer.Key("rotation");
  // Adding zero turns the -0 that the conversion can give into a plain 0.
  detail::WriteValue(writer, transform.LocalEulerAngles() + Vector3(0.0f));
  writer.Key("scale");
  detail::WriteValue(writer, transform.LocalScale());
  writer.Key("components");
  writer.BeginObject();
  // Counts per type, so that the second Collider gets the key "Collider#2", the form
  // ParseComponentKey() takes apart.
  std::map<const ComponentType*, int> seen;
  for (const auto& component : object.Components()) {
    if (component.get() == &transform || component->IsDestroyPending()) continue;
    const ComponentBinding* binding = registry.Find(component->Type());
    const int ordinal = ++seen[&component->Type()];
    writer.Key((binding ? binding->name : component->Type().name) +
               (ordinal > 1 ? "#" + std::to_string(ordinal) : std::string()));
    writer.BeginObject();
    // Only the disabled state is written; on loading, a missing member leaves the component's
    // state alone.
    if (!component->IsEnabled()) {
      writer.Key(kEnabledKey);
      writer.Bool(false);
    }
    // An unregistered component has no writer, so it appears under its type's own name, without
    // fields.
    if (binding) binding->write(*component, writer);
    writer.EndObject();
  }
  writer.EndObject();
  writer.Key("children");
  writer.BeginArray();
  for (const Transform* child : transform.Children())
    if (!child->Owner().IsDestroyPending()) DumpObject(writer, child->Owner(), registry);
  writer.EndArray();
  writer.EndObject();
}

std::vector<std::string> LoadFile(Scene& scene, const ContentFolder& folder, std::string_view file,
                                  const ComponentRegistry& registry, std::vector<std::string>* findings,
                                  bool checkNeeds = false) {
  const Result<ContentFolder::ParsedFile> read = folder.ReadParsed(file);
  if (!read) return {std::string(file) + ": cannot read the scene file: " + read.Error()};
  Loader loader(scene, folder, registry, findings);
  loader.CheckNeeds(checkNeeds);
  return loader.Load(file, *read.Value().text, read.Value().document);
}

// Puts in ahead the parameters that a load of a scene will put into the groups and prefabs it
// places, by the same rules as WithParameters (the placement's "with", else the placing file's value,
// else the default), so that the load finds the documents made. Faults are left to the load: a
// placement this walk cannot follow is passed over.
class ParametersAhead {
 public:
  explicit ParametersAhead(const ContentFolder& folder) : folder_(folder) {}

  void Scene(std::string_view file) {
    const Result<ContentFolder::ParsedFile> read = folder_.ReadParsed(file);
    if (!read) return;
    const std::string& text = *read.Value().text;
    const std::shared_ptr<const JsonDocument>& written = read.Value().document;
    if (!written->Ok()) return;
    const JsonNode declared = written->Root().Member("parameters");
    if (declared.IsMissing()) return Entries(written->Root().Member("objects"), nullptr, 1);
    ParameterValues values;
    if (!Defaults(declared, values)) return;
    for (const auto& [name, value] : values)
      if (value == "null") return;  // a fault the load reports
    const Result<std::shared_ptr<const JsonDocument>> applied = ParseContentTextWith(file, text, values);
    if (applied && applied.Value()->Ok()) Entries(applied.Value()->Root().Member("objects"), &values, 1);
  }

 private:
  static bool Defaults(JsonNode declared, ParameterValues& values) {
    if (declared.Kind() != JsonKind::Object) return false;
    for (size_t i = 0; i < declared.Size(); ++i)
      values[std::string(declared.MemberName(i))] = JsonTextOf(declared.MemberValue(i));
    return true;
  }

  void Entries(JsonNode entries, const ParameterValues* values, int depth) {
    for (size_t i = 0; i < entries.Size() && entries.Kind() == JsonKind::Array; ++i)
      Entry(entries.At(i), values, depth);
  }

  void Entry(JsonNode entry, const ParameterValues* values, int depth) {
    if (entry.Kind() != JsonKind::Object || depth > kMaxObjectNesting) return;
    if (const JsonNode prefab = entry.Member("prefab"); prefab.Kind() == JsonKind::String)
      Placed(entry, prefab, values, depth);
    Entries(entry.Member("children"), values, depth + 1);
  }

  void Placed(JsonNode entry, JsonNode prefab, const ParameterValues* placing, int depth) {
    const Result<std::string> file = folder_.Normalize(prefab.String());
    // A prefab that places itself, directly or through others, is a fault the load reports; with
    // values that differ at each turn its documents would all be new, so the walk stops at the file.
    if (!file || std::find(chain_.begin(), chain_.end(), file.Value()) != chain_.end()) return;
    chain_.push_back(file.Value());
    PlacedFile(entry, file.Value(), placing, depth);
    chain_.pop_back();
  }

  void PlacedFile(JsonNode entry, const std::string& file, const ParameterValues* placing, int depth) {
    const Result<ContentFolder::ParsedFile> read = folder_.ReadParsed(file);
    if (!read) return;
    const std::string& text = *read.Value().text;
    const std::shared_ptr<const JsonDocument>& written = read.Value().document;
    if (!written->Ok() || written->Root().Kind() != JsonKind::Object) return;
    const JsonNode top = written->Root();
    const JsonNode declared = top.Member("parameters");
    const bool group = !top.Member("objects").IsMissing();
    // A prefab of one object without parameters is built from its own document, as it is written.
    if (!group && declared.IsMissing()) {
      if (walked_.insert(written.get()).second) Entry(top, nullptr, depth + 1);
      return;
    }
    ParameterValues values;
    if (!declared.IsMissing() && !Defaults(declared, values)) return;
    if (placing)
      for (auto& [name, value] : values)
        if (const auto inherited = placing->find(name); inherited != placing->end() && inherited->second != "null")
          value = inherited->second;
    if (const JsonNode with = entry.Member("with"); with.Kind() == JsonKind::Object)
      for (size_t i = 0; i < with.Size(); ++i)
        if (const auto slot = values.find(with.MemberName(i)); slot != values.end())
          slot->second = JsonTextOf(with.MemberValue(i));
    for (const auto& [name, value] : values)
      if (value == "null") return;
    const Result<std::shared_ptr<const JsonDocument>> applied = ParseContentTextWith(file, text, values);
    // A document walked once has put in all it places: one placed again (or placing itself) is not
    // walked again.
    if (!applied || !applied.Value()->Ok() || !walked_.insert(applied.Value().get()).second) return;
    const JsonNode root = applied.Value()->Root();
    if (group) {
      Entries(root.Member("objects"), &values, depth + 1);
    } else {
      Entry(root, &values, depth + 1);
    }
  }

  const ContentFolder& folder_;
  std::unordered_set<const JsonDocument*> walked_;
  std::vector<std::string> chain_;  // the prefab files being walked, outermost first
};

}  // namespace

// Here `file` only names the source in messages; the text comes from the caller, while prefabs are
// still read from the folder.
std::vector<std::string> LoadSceneText(Scene& scene, const ContentFolder& folder, std::string_view file,
                                       std::string_view text, const ComponentRegistry& registry) {
  Loader loader(scene, folder, registry);
  return loader.Load(file, text);
}

std::vector<std::string> LoadGroupText(Scene& scene, const ContentFolder& folder, std::string_view file,
                                       std::string_view text, const ComponentRegistry& registry) {
  Loader loader(scene, folder, registry);
  loader.FillMissingParameters(true);
  return loader.Load(file, text);
}

std::vector<std::string> LoadSceneFile(Scene& scene, const ContentFolder& folder, std::string_view file,
                                       const ComponentRegistry& registry) {
  return LoadFile(scene, folder, file, registry, nullptr);
}

// Builds the objects in `scene` for real, and they stay there if loading had no errors. Rules are
// checked only after such a load, so the result holds either load errors or rule findings, not a
// mix.
std::vector<std::string> CheckSceneFile(Scene& scene, const ContentFolder& folder, std::string_view file,
                                        const ComponentRegistry& registry) {
  std::vector<std::string> findings;
  std::vector<std::string> faults = LoadFile(scene, folder, file, registry, &findings);
  faults.insert(faults.end(), findings.begin(), findings.end());
  return faults;
}

void ApplyParametersAhead(const ContentFolder& folder, std::string_view file) { ParametersAhead(folder).Scene(file); }

SceneManager::Builder SceneFileBuilder(ContentFolder folder, std::string file, const ComponentRegistry& registry) {
  return [folder = std::move(folder), file = std::move(file), &registry](Scene& scene) {
    const std::vector<std::string> errors = LoadFile(scene, folder, file, registry, nullptr, true);
    std::string message;
    for (const std::string& error : errors) message += (message.empty() ? "" : "\n") + error;
    return message.empty() ? Status::Ok() : Status::Fail(message);
  };
}

std::string DumpScene(const Scene& scene, const ComponentRegistry& registry) {
  JsonWriter writer(2);
  writer.BeginObject();
  writer.Key("objects");
  writer.BeginArray();
  for (const SceneObject* object : scene.RootObjects()) DumpObject(writer, *object, registry);
  writer.EndArray();
  writer.EndObject();
  return writer.Text();
}

}  // namespace engine
