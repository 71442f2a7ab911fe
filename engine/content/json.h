// A small JSON layer of our own over the parser: a compact (or indented) text writer, a parsed
// document and read-only views of its values. Game code and templates use these, never the library.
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

/// A read-only view of one value of a JsonDocument; valid while the document lives. A missing member
/// is a view of kind Missing; asking it anything else yields empty answers.
class JsonNode {
 public:
  JsonNode() = default;

  JsonKind Kind() const;
  bool IsMissing() const { return node_ == nullptr; }
  /// For messages: "null", "a boolean", "an integer", "a number", "a string", "an array", "an object".
  std::string Describe() const;
  /// Scalar text for messages: the number as written, a string quoted; otherwise Describe().
  std::string Quote() const;

  bool Bool() const;
  /// The integer when it is one and fits in int64 / uint64.
  bool Int64(int64_t& out) const;
  bool UInt64(uint64_t& out) const;
  /// Any number (integers included) as a double.
  double Double() const;
  std::string_view String() const;

  /// Items of an array, members of an object, 0 otherwise.
  size_t Size() const;
  /// An item of an array (Missing when out of range or not an array).
  JsonNode At(size_t index) const;
  /// A member of an object by name (Missing when absent or not an object).
  JsonNode Member(std::string_view name) const;
  /// The index-th member of an object, in the order of the text.
  std::string_view MemberName(size_t index) const;
  JsonNode MemberValue(size_t index) const;

 private:
  friend class JsonDocument;
  explicit JsonNode(const void* node) : node_(node) {}
  const void* node_ = nullptr;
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
  /// Why the text is not JSON ("syntax error at line 2, column 7: ..."); empty when Ok().
  const std::string& Error() const;
  /// The top value (Missing when not Ok()).
  JsonNode Root() const;

 private:
  struct Impl;
  JsonDocument();
  std::unique_ptr<Impl> impl_;
};

/// Writes JSON text in order of the calls. Indent 0 writes one line without white space; a positive
/// indent writes one member per line, with arrays of plain values kept on one line.
class JsonWriter {
 public:
  explicit JsonWriter(int indent = 0) : indent_(indent) {}

  /// Containers open and close in pairs; a mismatched close is a programmer's mistake.
  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  /// The name of the next member; only inside an object, once per value.
  void Key(std::string_view name);

  void Null();
  void Bool(bool value);
  void Int(int64_t value);
  void UInt(uint64_t value);
  /// Shortest text that reads back as the same float; NaN and infinities, which JSON lacks, as null.
  void Float(float value);
  void Double(double value);
  void String(std::string_view value);

  /// The text so far (complete once every container is closed).
  const std::string& Text() const { return text_; }

 private:
  struct Level {
    bool isArray;
    int count;
    bool multiline;
  };
  void BeforeValue(bool container);
  void NewLine(size_t depth);
  void Quoted(std::string_view value);
  template <class T>
  void Number(T value);

  int indent_;
  std::string text_;
  std::vector<Level> levels_;
  bool afterKey_ = false;
};

}  // namespace engine
