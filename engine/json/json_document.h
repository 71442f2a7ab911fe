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

}  // namespace engine
