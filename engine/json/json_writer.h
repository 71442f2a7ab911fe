// Writing JSON text in the order of the calls, in one of the two layouts the project's files use:
// the content layout (scene settings, save text, messages) and the classic one of the stored records
// (state dumps, preferences, analytics lines), which keeps the bytes those files have always had.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/json_document.h"

namespace engine {

/// How a JsonWriter lays out its text.
struct JsonFormat {
  /// 0 writes one line without white space; n > 0 writes one member per line, n spaces a level.
  int indent = 0;
  /// With an indent, arrays of plain values stay on one line (the first container breaks it for the
  /// rest); when false every item has a line of its own.
  bool plainArraysOnOneLine = true;
  /// Doubles in the classic form: a whole number keeps its ".0" and far ones get an exponent
  /// ("3.0", "0.1", "1e+20"). Otherwise the shortest form that reads back the same ("3", "1e+20").
  bool classicDoubles = false;
  /// Value(): members of objects by name (byte order) instead of the order of the text.
  bool membersByName = false;

  /// The layout of the stored records: what the library writer always gave them.
  static JsonFormat Classic(int indent) { return {indent, false, true, false}; }
};

/// Writes JSON text in order of the calls. Strings come out as valid UTF-8: a byte sequence that is
/// not UTF-8 is written as U+FFFD, so a stored text always reads back.
class JsonWriter {
 public:
  explicit JsonWriter(int indent = 0) : format_{indent} {}
  explicit JsonWriter(const JsonFormat& format) : format_(format) {}

  /// Containers open and close in pairs; a mismatched close is a programmer's mistake (aborts).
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
  /// As the format says; NaN and infinities as null.
  void Double(double value);
  void String(std::string_view value);
  /// A parsed value again, with this writer's layout (integers as integers, members as the format says).
  void Value(JsonNode node);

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

  JsonFormat format_;
  std::string text_;
  std::vector<Level> levels_;
  bool afterKey_ = false;
};

/// `text` as one JSON string, quotes included (as JsonWriter::String writes it).
std::string JsonString(std::string_view text);

}  // namespace engine
