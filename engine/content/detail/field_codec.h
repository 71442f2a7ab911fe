// The one codec behind every JSON use of field declarations (the save text, scene and prefab
// settings, debug dumps): reads a declared class from a JsonNode and writes it to a JsonWriter.
// Engine-internal; game code reaches it through json_fields.h and component_registry.h.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/content/enum_names.h"
#include "engine/core/curve.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/json/json_document.h"
#include "engine/json/json_writer.h"

namespace engine {
/// The member of a component entry that holds the designer's enabled flag rather than a field.
inline constexpr std::string_view kEnabledKey = "enabled";
}  // namespace engine

namespace engine::detail {

/// Where a read stands (the path of the value being read) and where its problems go.
class FieldReader {
 public:
  struct Options {
    /// Members a class does not declare are problems (scene files) rather than ignored (save text).
    bool strictMembers = false;
    /// An array is appended to the list already there (save text) rather than replacing it.
    bool appendLists = true;
    /// Values keep the rules of hand-written content: "Infinity" only in a curve key's tangents, an
    /// enum number that names a choice, colour channels from 0 to 1, curve keys in time order.
    bool contentValues = false;
  };

  explicit FieldReader(Options options) : options_(options) {}
  virtual ~FieldReader() = default;
  FieldReader(const FieldReader&) = delete;
  FieldReader& operator=(const FieldReader&) = delete;

  const Options& GetOptions() const { return options_; }
  /// "Player.Score.Value", "points[2].x"; empty at the top.
  const std::string& Path() const { return path_; }
  void PushMember(std::string_view name);
  void PushIndex(size_t index);
  void Pop();

  /// Records a problem at the current path; returns false so that readers can `return Problem(...)`.
  bool Problem(std::string message);
  /// The same, with the line and column of the value being read after the message.
  bool PlacedProblem(std::string message);
  bool Expected(std::string_view what, JsonNode found);
  /// Reports members of `node` not in `declared` (strict reads only), and names written twice.
  /// `reserved` is allowed at the top.
  void CheckMembers(JsonNode node, const std::vector<std::string_view>& declared, std::string_view reserved);
  /// Reports the names written twice in `node`, the part of CheckMembers for a node whose every
  /// member is known.
  void CheckRepeatedMembers(JsonNode node);

  /// The object a reference path names, or nullptr with the reason in `whyNot`. Plain JSON texts
  /// have no objects to point at.
  virtual SceneObject* ResolveObject(std::string_view path, std::string& whyNot);

  /// The value being read while it lives (ReadValue sets it), for the place of a problem.
  class Reading {
   public:
    Reading(FieldReader& reader, JsonNode node) : reader_(reader), outer_(reader.at_) { reader.at_ = node; }
    ~Reading() { reader_.at_ = outer_; }
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;

   private:
    FieldReader& reader_;
    JsonNode outer_;
  };
  /// While it lives, the tangents of the curve key at the current path may be infinite (a step).
  class ReadingKeyframe {
   public:
    explicit ReadingKeyframe(FieldReader& reader) : reader_(reader), outer_(reader.keyframeDepth_) {
      reader.keyframeDepth_ = reader.marks_.size();
    }
    ~ReadingKeyframe() { reader_.keyframeDepth_ = outer_; }
    ReadingKeyframe(const ReadingKeyframe&) = delete;
    ReadingKeyframe& operator=(const ReadingKeyframe&) = delete;

   private:
    FieldReader& reader_;
    size_t outer_;
  };
  /// True while reading the inTangent or outTangent of a curve key.
  bool InKeyframeTangent() const;

 protected:
  /// Receives each problem with the path it was found at.
  virtual void Report(const std::string& path, const std::string& message) = 0;

 private:
  Options options_;
  std::string path_;
  std::vector<size_t> marks_;
  JsonNode at_;
  size_t keyframeDepth_ = static_cast<size_t>(-1);
};

/// Writes a reference as the path of its target's object in its scene, or null.
void WriteObjectRef(JsonWriter& writer, const Object* target);

template <class T>
inline constexpr bool kUnsupportedField = false;

template <class T>
inline constexpr int kFloatCount = 0;
template <>
inline constexpr int kFloatCount<Vector2> = 2;
template <>
inline constexpr int kFloatCount<Vector3> = 3;
template <>
inline constexpr int kFloatCount<Vector4> = 4;
template <>
inline constexpr int kFloatCount<Color> = 4;
template <>
inline constexpr int kFloatCount<Quaternion> = 4;

class RecordReader;
class RecordWriter;

template <class T>
bool ReadValue(JsonNode node, T& value, FieldReader& reader);
template <class T>
void WriteValue(JsonWriter& writer, const T& value);

/// Reads the declared fields of `record` from an object node. Fields whose member is absent keep
/// their value; fields that do not fit keep it too and add a problem.
template <class T>
bool ReadRecord(JsonNode node, T& record, FieldReader& reader, std::string_view reserved = {});

class RecordReader {
 public:
  RecordReader(JsonNode node, FieldReader& reader) : node_(node), reader_(reader), unread_(node.Size()) {}

  // A component's rules are checked once all of its layers are read (field_rules.h); plain records
  // such as the save text keep what they read.
  template <class M>
  IgnoredFieldRules operator()(std::string_view name, M& member) {
    JsonNode child = Find(name);
    if (child.IsMissing()) return {};
    reader_.PushMember(name);
    ReadValue(child, member, reader_);
    reader_.Pop();
    return {};
  }

  template <class T>
  void Required(std::string_view name, Ref<T>& member) {
    (*this)(name, member);
  }

  template <class Get, class Set>
  void Property(std::string_view name, Get&& get, Set&& set) {
    JsonNode child = Find(name);
    if (child.IsMissing()) return;
    // Read into a copy of the current value so that the setter sees one whole new value.
    std::decay_t<decltype(get())> value = get();
    reader_.PushMember(name);
    const bool ok = ReadValue(child, value, reader_);
    reader_.Pop();
    if (ok) set(std::move(value));
  }

  /// True when every member of the node was read by a declared field: none is unknown.
  bool ReadEveryMember() const { return unread_ == 0; }

 private:
  /// The member `name` of the node. Once as many names were found as the node has members, none is
  /// left to find: the fields declared after them are not looked for (a class declares many fields
  /// and an entry sets a few, often none).
  JsonNode Find(std::string_view name) {
    if (unread_ == 0) return JsonNode();
    const size_t index = node_.MemberIndex(name);
    if (index == JsonNode::npos) return JsonNode();
    // A name declared twice reads the same member twice and counts once. Members past the marks'
    // reach are never counted: such a node is checked member by member afterwards.
    if (index < kMarked && !(found_ & (uint64_t{1} << index))) {
      found_ |= uint64_t{1} << index;
      --unread_;
    }
    return node_.MemberValue(index);
  }

  static constexpr size_t kMarked = 64;
  JsonNode node_;
  FieldReader& reader_;
  size_t unread_;       // members of the node no field has read yet
  uint64_t found_ = 0;  // the members read, by index
};

/// The names a class declares, in order, for the message about a member it does not declare.
class DeclaredNames {
 public:
  template <class M>
  IgnoredFieldRules operator()(std::string_view name, M&) {
    names.push_back(name);
    return {};
  }
  template <class T>
  void Required(std::string_view name, Ref<T>&) {
    names.push_back(name);
  }
  template <class Get, class Set>
  void Property(std::string_view name, Get&&, Set&&) {
    names.push_back(name);
  }
  std::vector<std::string_view> names;
};

class RecordWriter {
 public:
  explicit RecordWriter(JsonWriter& writer) : writer_(writer) {}

  template <class M>
  IgnoredFieldRules operator()(std::string_view name, M& member) {
    writer_.Key(name);
    WriteValue(writer_, member);
    return {};
  }

  template <class T>
  void Required(std::string_view name, Ref<T>& member) {
    (*this)(name, member);
  }

  template <class Get, class Set>
  void Property(std::string_view name, Get&& get, Set&&) {
    writer_.Key(name);
    WriteValue(writer_, get());
  }

 private:
  JsonWriter& writer_;
};

template <class T>
bool ReadRecord(JsonNode node, T& record, FieldReader& reader, std::string_view reserved) {
  if (node.Kind() != JsonKind::Object) return reader.Expected("an object", node);
  RecordReader visitor(node, reader);
  record.DeclareFields(visitor);
  if (!reader.GetOptions().strictMembers) return true;
  // Most entries set only declared fields, which the read has counted; the names are gathered for
  // the member by member check only when some member is left (or is the reserved one).
  if (visitor.ReadEveryMember() && (reserved.empty() || node.MemberIndex(reserved) == JsonNode::npos)) {
    reader.CheckRepeatedMembers(node);
    return true;
  }
  DeclaredNames declared;
  record.DeclareFields(declared);
  reader.CheckMembers(node, declared.names, reserved);
  return true;
}

template <class T>
bool ReadInteger(JsonNode node, T& value, FieldReader& reader) {
  if (node.Kind() != JsonKind::Integer) return reader.Expected("an integer", node);
  bool fits;
  if constexpr (std::is_signed_v<T>) {
    int64_t read = 0;
    fits = node.Int64(read) && std::in_range<T>(read);
    if (fits) value = static_cast<T>(read);
  } else {
    uint64_t read = 0;
    fits = node.UInt64(read) && std::in_range<T>(read);
    if (fits) value = static_cast<T>(read);
  }
  if (!fits) {
    return reader.Problem("expected an integer from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
                          std::to_string(std::numeric_limits<T>::max()) + ", found " + node.Quote());
  }
  return true;
}

/// True when `read` rounds to a finite float.
inline bool FitsFloat(double read) {
  // Below this bound a double rounds to a finite float (the largest float plus half its last step).
  const double bound = static_cast<double>(std::numeric_limits<float>::max()) + std::ldexp(1.0, 103);
  return std::isfinite(read) && std::fabs(read) < bound;
}

template <class T>
bool ReadFloat(JsonNode node, T& value, FieldReader& reader) {
  // JSON has no infinities; curves need them for step tangents, so they are written as these words.
  if (node.Kind() == JsonKind::String && (node.String() == "Infinity" || node.String() == "-Infinity")) {
    if (reader.GetOptions().contentValues && !reader.InKeyframeTangent())
      return reader.PlacedProblem(
          "expected a finite number (\"Infinity\" and \"-Infinity\" are for the tangents of a "
          "curve key, to make a step), found " +
          node.Quote());
    value = node.String()[0] == '-' ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    return true;
  }
  if (node.Kind() == JsonKind::String && node.String() == "NaN" && reader.GetOptions().contentValues)
    return reader.PlacedProblem("expected a number, found \"NaN\", which no setting takes");
  if (node.Kind() != JsonKind::Integer && node.Kind() != JsonKind::Number) return reader.Expected("a number", node);
  const double read = node.Double();
  bool fits = std::isfinite(read);
  if constexpr (std::is_same_v<T, float>) fits = FitsFloat(read);
  if (!fits) return reader.Problem("expected a number within the range of a float, found " + node.Quote());
  value = static_cast<T>(read);
  return true;
}

template <class E>
bool ReadEnum(JsonNode node, E& value, FieldReader& reader) {
  using Underlying = std::underlying_type_t<E>;
  if constexpr (NamedEnum<E>) {
    if (node.Kind() == JsonKind::String) {
      for (const auto& entry : EnumEntries(E{})) {
        if (entry.name == node.String()) {
          value = entry.value;
          return true;
        }
      }
    }
    if (node.Kind() != JsonKind::Integer) {
      std::string names;
      for (const auto& entry : EnumEntries(E{})) names += (names.empty() ? "" : ", ") + std::string(entry.name);
      return reader.Problem("expected one of " + names + " (or its number), found " + node.Quote());
    }
  }
  Underlying number{};
  if (!ReadInteger(node, number, reader)) return false;
  if constexpr (NamedEnum<E>) {
    if (reader.GetOptions().contentValues) {
      bool named = false;
      std::string choices;
      for (const auto& entry : EnumEntries(E{})) {
        named = named || entry.value == static_cast<E>(number);
        choices += (choices.empty() ? "" : ", ") + std::string(entry.name) + " (" +
                   std::to_string(static_cast<Underlying>(entry.value)) + ")";
      }
      if (!named) return reader.PlacedProblem("expected the number of one of " + choices + ", found " + node.Quote());
    }
  }
  value = static_cast<E>(number);
  return true;
}

template <class T>
bool ReadFloats(JsonNode node, T& value, FieldReader& reader) {
  constexpr int count = kFloatCount<T>;
  float read[4] = {0, 0, 0, 1};
  const bool euler = std::is_same_v<T, Quaternion> && node.Size() == 3;
  const bool rgb = std::is_same_v<T, Color> && node.Size() == 3;
  const char* what = std::is_same_v<T, Quaternion> ? "an array of 4 numbers (x, y, z, w) or 3 Euler angles in degrees"
                     : std::is_same_v<T, Color>    ? "an array of 4 numbers (r, g, b, a) or 3 (r, g, b)"
                     : count == 2                  ? "an array of 2 numbers"
                     : count == 3                  ? "an array of 3 numbers"
                                                   : "an array of 4 numbers";
  if (node.Kind() != JsonKind::Array || (node.Size() != static_cast<size_t>(count) && !euler && !rgb))
    return reader.Expected(what, node);
  // Items that are numbers which fit, as nearly every position, turn and colour of a level is
  // written, are taken as they are; otherwise each item is read with its path, for the message.
  bool plain = true;
  for (size_t i = 0; i < node.Size() && plain; ++i) {
    const JsonNode item = node.At(i);
    plain = (item.Kind() == JsonKind::Integer || item.Kind() == JsonKind::Number) && FitsFloat(item.Double());
    if (plain) read[i] = static_cast<float>(item.Double());
    if (plain && std::is_same_v<T, Color> && reader.GetOptions().contentValues) plain = read[i] >= 0 && read[i] <= 1;
  }
  for (size_t i = 0; i < node.Size() && !plain; ++i) {
    JsonNode item = node.At(i);
    reader.PushIndex(i);
    FieldReader::Reading reading(reader, item);
    bool ok = ReadFloat(item, read[i], reader);
    if (ok && std::is_same_v<T, Color> && reader.GetOptions().contentValues && !(read[i] >= 0 && read[i] <= 1))
      ok = reader.PlacedProblem("expected a colour channel from 0 to 1, found " + item.Quote());
    reader.Pop();
    if (!ok) return false;
  }
  if constexpr (std::is_same_v<T, Quaternion>) {
    value = euler ? EulerDegrees(Vector3(read[0], read[1], read[2])) : Quaternion(read[3], read[0], read[1], read[2]);
  } else if constexpr (std::is_same_v<T, Color>) {
    value = Color(read[0], read[1], read[2], read[3]);
  } else {
    for (int i = 0; i < count; ++i) value[i] = read[i];
  }
  return true;
}

template <class T>
bool ReadRef(JsonNode node, T& value, FieldReader& reader) {
  using Target = std::remove_pointer_t<decltype(value.Get())>;
  if (node.Kind() == JsonKind::Null) {
    value = T();
    return true;
  }
  if (node.Kind() != JsonKind::String) return reader.Expected("a path to an object of this scene (or null)", node);
  std::string whyNot;
  SceneObject* object = reader.ResolveObject(node.String(), whyNot);
  if (!object) return reader.Problem(whyNot);
  if constexpr (std::is_same_v<Target, SceneObject>) {
    value = T(object);
  } else {
    Target* component = object->GetComponent<Target>();
    if (!component) {
      std::string type;
      if constexpr (std::is_base_of_v<Component, Target>) {
        type = ComponentType::Of<Target>().name;  // the code name, once registered
      } else {
        type = DemangledName(typeid(Target));
      }
      return reader.Problem("expected an object with a " + type + " component, found " + node.Quote() + " without one");
    }
    value = T(component);
  }
  return true;
}

template <class T>
bool ReadList(JsonNode node, T& value, FieldReader& reader) {
  if (node.Kind() != JsonKind::Array) return reader.Expected("an array", node);
  // All or nothing: a list with an item that does not fit keeps its old contents.
  std::vector<typename T::value_type> items;
  items.reserve(node.Size());
  bool ok = true;
  for (size_t i = 0; i < node.Size(); ++i) {
    typename T::value_type item{};
    reader.PushIndex(i);
    ok = ReadValue(node.At(i), item, reader) && ok;
    reader.Pop();
    items.push_back(std::move(item));
  }
  if (!ok) return false;
  if (!reader.GetOptions().appendLists) value.clear();
  for (auto& item : items) value.push_back(std::move(item));
  return true;
}

/// Hand-written curve keys must come in time order: a key out of place is more often a slip than a
/// wish (the curve sorts them, so the designer would see another curve than the one written).
bool CheckCurveKeyOrder(JsonNode node, FieldReader& reader);

template <class T>
bool ReadValue(JsonNode node, T& value, FieldReader& reader) {
  FieldReader::Reading reading(reader, node);
  if constexpr (std::is_same_v<T, Keyframe>) {
    FieldReader::ReadingKeyframe keyframe(reader);
    return ReadRecord(node, value, reader);
  } else if constexpr (std::is_same_v<T, Curve>) {
    if (reader.GetOptions().contentValues && !CheckCurveKeyOrder(node, reader)) return false;
    return ReadRecord(node, value, reader);
  } else if constexpr (std::is_same_v<T, bool>) {
    if (node.Kind() != JsonKind::Boolean) return reader.Expected("a boolean", node);
    value = node.Bool();
    return true;
  } else if constexpr (std::is_enum_v<T>) {
    return ReadEnum(node, value, reader);
  } else if constexpr (std::is_integral_v<T>) {
    return ReadInteger(node, value, reader);
  } else if constexpr (std::is_floating_point_v<T>) {
    return ReadFloat(node, value, reader);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (node.Kind() != JsonKind::String) return reader.Expected("a string", node);
    value = std::string(node.String());
    return true;
  } else if constexpr (kFloatCount<T> > 0) {
    return ReadFloats(node, value, reader);
  } else if constexpr (IsRef<T>::value) {
    return ReadRef(node, value, reader);
  } else if constexpr (IsVector<T>::value) {
    return ReadList(node, value, reader);
  } else if constexpr (DeclaresFields<T, RecordReader>) {
    return ReadRecord(node, value, reader);
  } else {
    static_assert(kUnsupportedField<T>,
                  "field type not supported in JSON: use bool, integers, floats, std::string, enums, engine math "
                  "types, Ref<T>, std::vector of these, or a class that declares its fields");
    return false;
  }
}

template <class T>
void WriteValue(JsonWriter& writer, const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    writer.Bool(value);
  } else if constexpr (std::is_enum_v<T>) {
    if constexpr (NamedEnum<T>) {
      for (const auto& entry : EnumEntries(T{})) {
        if (entry.value == value) return writer.String(entry.name);
      }
    }
    WriteValue(writer, static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    writer.Int(value);
  } else if constexpr (std::is_integral_v<T>) {
    writer.UInt(value);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (std::isinf(value)) {
      writer.String(value < 0 ? "-Infinity" : "Infinity");
    } else if constexpr (std::is_same_v<T, float>) {
      writer.Float(value);
    } else {
      writer.Double(static_cast<double>(value));
    }
  } else if constexpr (std::is_same_v<T, std::string>) {
    writer.String(value);
  } else if constexpr (std::is_same_v<T, Color>) {
    writer.BeginArray();
    for (float channel : {value.r, value.g, value.b, value.a}) writer.Float(channel);
    writer.EndArray();
  } else if constexpr (std::is_same_v<T, Quaternion>) {
    writer.BeginArray();
    for (float part : {value.x, value.y, value.z, value.w}) writer.Float(part);
    writer.EndArray();
  } else if constexpr (kFloatCount<T> > 0) {
    writer.BeginArray();
    for (int i = 0; i < kFloatCount<T>; ++i) writer.Float(value[i]);
    writer.EndArray();
  } else if constexpr (IsRef<T>::value) {
    WriteObjectRef(writer, value.Get() ? AsObject(value.Get()) : nullptr);
  } else if constexpr (IsVector<T>::value) {
    writer.BeginArray();
    for (const auto& item : value) WriteValue(writer, static_cast<const typename T::value_type&>(item));
    writer.EndArray();
  } else if constexpr (DeclaresFields<T, RecordWriter>) {
    writer.BeginObject();
    RecordWriter visitor(writer);
    // Declarations take a non-const object because one function serves reading and writing.
    const_cast<T&>(value).DeclareFields(visitor);
    writer.EndObject();
  } else {
    static_assert(kUnsupportedField<T>,
                  "field type not supported in JSON: use bool, integers, floats, std::string, enums, engine math "
                  "types, Ref<T>, std::vector of these, or a class that declares its fields");
  }
}

}  // namespace engine::detail
