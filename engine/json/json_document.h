// Reading JSON text: a parsed document and read-only views of its values, each with its place in the
// text, so that a reader can name where a fault is and a tool can rewrite one value in place. The
// project's one way to read JSON; the parser behind it stays inside this folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The kind of a JSON value; Missing stands for a member that is not there.
enum class JsonKind { Missing, Null, Boolean, Integer, Number, String, Array, Object };

/// A place in a text for people: line and column both count from 1, the column in bytes.
struct JsonPlace {
  size_t line = 0;
  size_t column = 0;
  /// "line 3, column 14".
  std::string Text() const;
};

/// A member name written a second time in one object: its value replaced the earlier one.
struct JsonRepeatedMember {
  std::string_view name;
  /// Where the earlier and the later name begin in the text.
  JsonPlace first, later;
};

struct JsonDocumentData;

/// A read-only view of one value of a JsonDocument; valid while the document lives. A missing member
/// is a view of kind Missing; asking it anything else yields empty answers.
class JsonNode {
 public:
  /// Offsets in the parsed text are bytes from its start; npos where there is no such place.
  static constexpr size_t npos = static_cast<size_t>(-1);

  JsonNode() = default;

  JsonKind Kind() const;
  bool IsMissing() const { return data_ == nullptr; }
  /// For messages: "null", "a boolean", "an integer", "a number", "a string", "an array", "an object".
  std::string Describe() const;
  /// Scalar text for messages: the number as written, a string quoted; otherwise Describe().
  std::string Quote() const;

  bool Bool() const;
  /// The integer when it is one and fits in int64 / uint64.
  bool Int64(int64_t& out) const;
  bool UInt64(uint64_t& out) const;
  /// True for an integer written without a minus sign (read as uint64, whatever its size).
  bool IsUnsigned() const;
  /// Any number (integers included) as a double.
  double Double() const;
  std::string_view String() const;

  /// Items of an array, members of an object, 0 otherwise.
  size_t Size() const;
  /// An item of an array (Missing when out of range or not an array).
  JsonNode At(size_t index) const;
  /// A member of an object by name (Missing when absent or not an object). A name written twice
  /// holds the later value at the place of the first, as the library parser always kept it.
  JsonNode Member(std::string_view name) const;
  /// The index of member `name` of an object in the order of the text (npos when absent or not an
  /// object), for a reader that goes on to MemberName() and MemberValue().
  size_t MemberIndex(std::string_view name) const;
  /// The index-th member of an object, in the order of the text.
  std::string_view MemberName(size_t index) const;
  JsonNode MemberValue(size_t index) const;

  /// Where the value begins in the text (its first byte: a bracket, a quote, a digit or a letter).
  size_t Begin() const;
  /// Just past the value's last byte (past the closing bracket or quote).
  size_t End() const;
  /// For the value of an object member: where its name begins (the opening quote), and just past the
  /// name's closing quote; npos for other values.
  size_t NameBegin() const;
  size_t NameEnd() const;
  /// Line and column of Begin(); of the name for an object member's value (where a reader looks).
  JsonPlace Place() const;
  /// For an object: each member name written again after its first time, in the order of the text.
  std::vector<JsonRepeatedMember> RepeatedMembers() const;

 private:
  friend class JsonDocument;
  JsonNode(const JsonDocumentData* data, uint32_t index) : data_(data), index_(index) {}
  const JsonDocumentData* data_ = nullptr;
  uint32_t index_ = 0;
};

/// A parsed text. Parsing never throws: a text that is not JSON gives a document that is not Ok().
class JsonDocument {
 public:
  /// With allowComments, // and /* */ comments count as white space (hand-written content files).
  static JsonDocument Parse(std::string_view text, bool allowComments = false);
  JsonDocument(JsonDocument&&) noexcept;
  JsonDocument& operator=(JsonDocument&&) noexcept;
  ~JsonDocument();

  bool Ok() const;
  /// Why the text is not JSON ("parse error at line 2, column 7: syntax error ..."); "the text is not
  /// JSON" when the parser names no place; empty when Ok().
  const std::string& Error() const;
  /// The top value (Missing when not Ok()).
  JsonNode Root() const;

 private:
  JsonDocument();
  std::unique_ptr<JsonDocumentData> data_;
};

/// The flat arrays behind a document's views. Here rather than in the source so that the views'
/// small accessors inline: a level's load asks them hundreds of thousands of times.
struct JsonDocumentData {
  struct Value {
    JsonKind kind = JsonKind::Null;
    bool boolean = false;
    bool isUnsigned = false;
    int64_t integer = 0;
    uint64_t unsignedInteger = 0;
    double number = 0;
    std::string string;
    /// The member's name, for the values of objects.
    std::string name;
    size_t begin = 0, end = 0;
    size_t nameBegin = JsonNode::npos, nameEnd = JsonNode::npos;
    /// Items or members: children[first, first + count).
    uint32_t first = 0, count = 0;
  };
  struct Repeat {
    uint32_t object;    // the object the name was written twice in
    uint32_t value;     // the member whose value the later one replaced
    size_t laterBegin;  // where the later name begins
  };
  std::vector<Value> values;
  std::vector<uint32_t> children;
  std::vector<Repeat> repeats;
  /// Offsets where each line begins, for places people read.
  std::vector<size_t> lineStarts;
  bool ok = false;
  std::string error;
};

inline JsonKind JsonNode::Kind() const { return data_ ? data_->values[index_].kind : JsonKind::Missing; }

inline double JsonNode::Double() const {
  if (!data_) return 0.0;
  const JsonDocumentData::Value& value = data_->values[index_];
  if (value.kind == JsonKind::Number) return value.number;
  if (value.kind != JsonKind::Integer) return 0.0;
  return value.isUnsigned ? static_cast<double>(value.unsignedInteger) : static_cast<double>(value.integer);
}

inline std::string_view JsonNode::String() const {
  return Kind() == JsonKind::String ? std::string_view(data_->values[index_].string) : std::string_view();
}

inline size_t JsonNode::Size() const {
  const JsonKind kind = Kind();
  return kind == JsonKind::Array || kind == JsonKind::Object ? data_->values[index_].count : 0;
}

inline JsonNode JsonNode::At(size_t index) const {
  if (Kind() != JsonKind::Array || index >= Size()) return JsonNode();
  return JsonNode(data_, data_->children[data_->values[index_].first + index]);
}

inline size_t JsonNode::MemberIndex(std::string_view name) const {
  if (Kind() != JsonKind::Object) return npos;
  const JsonDocumentData::Value& object = data_->values[index_];
  for (uint32_t i = 0; i < object.count; ++i) {
    const std::string& member = data_->values[data_->children[object.first + i]].name;
    // The first letter tells most names apart without a call to compare them.
    if (member.size() == name.size() && (name.empty() || member[0] == name[0]) && member == name) return i;
  }
  return npos;
}

inline JsonNode JsonNode::Member(std::string_view name) const {
  const size_t index = MemberIndex(name);
  return index == npos ? JsonNode() : JsonNode(data_, data_->children[data_->values[index_].first + index]);
}

inline JsonNode JsonNode::MemberValue(size_t index) const {
  if (Kind() != JsonKind::Object || index >= Size()) return JsonNode();
  return JsonNode(data_, data_->children[data_->values[index_].first + index]);
}

inline std::string_view JsonNode::MemberName(size_t index) const {
  const JsonNode value = MemberValue(index);
  return value.IsMissing() ? std::string_view() : std::string_view(data_->values[value.index_].name);
}

}  // namespace engine
