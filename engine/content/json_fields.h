// JSON text of any class that declares its fields (fields.h): the save text and other plain records.
// Writing follows the declaration order; reading fills an existing, default-built object leniently.
//
// Value forms: bool as true/false; integers as integers; floats as the shortest number that reads
// back exactly (infinities, which JSON lacks, as the strings "Infinity" and "-Infinity"; NaN as null); std::string as a
// string; enums by name when declared with ENGINE_ENUM_NAMES (a number is read too); std::vector as an array; a class
// that declares fields as an object; Vector2/3/4 as [x, y(, z(, w))]; Quaternion as [x, y, z, w] (three Euler degrees
// are read too); Color as [r, g, b, a] ([r, g, b] is read too); Ref<T> is written as the path of its object.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/detail/field_codec.h"

namespace engine {

/// What reading a text found. Problems are one line each: "Player.Score.Value: expected an integer,
/// found a string".
struct ReadReport {
  /// The text was JSON; when false nothing was read and `problems` says why.
  bool parsed = false;
  std::vector<std::string> problems;
  /// Parsed, and every member present fitted its field.
  bool Ok() const { return parsed && problems.empty(); }
};

/// One line of JSON without white space: the declared fields of `object`, in declaration order.
template <class T>
std::string ToJsonText(const T& object) {
  JsonWriter writer;
  detail::WriteValue(writer, object);
  return writer.Text();
}

namespace detail {
/// Collects problems as "path: message" lines.
class ReportReader final : public FieldReader {
 public:
  explicit ReportReader(ReadReport& report, Options options = {}) : FieldReader(options), report_(report) {}

 protected:
  void Report(const std::string& path, const std::string& message) override;

 private:
  ReadReport& report_;
};
}  // namespace detail

/// Reads `text` into an existing object (built with its defaults). Members present fill fields in
/// place, through the setter for properties; an array is appended to the list already in the field
/// (for the usual empty default that is the array itself); missing members keep their values and
/// unknown members are ignored. A member of the wrong type (null included), a number out of its
/// field's range, or a list with an item that does not fit keeps the field as it was and adds a
/// problem. A text that is not JSON reads nothing. Never throws.
template <class T>
ReadReport ReadJsonText(std::string_view text, T& into) {
  ReadReport report;
  JsonDocument document = JsonDocument::Parse(text);
  report.parsed = document.Ok();
  if (!report.parsed) {
    report.problems.push_back("not JSON: " + document.Error());
    return report;
  }
  detail::ReportReader reader(report);
  detail::ReadValue(document.Root(), into, reader);
  return report;
}

/// Reads a hand-written content file that is not a scene (content/skies.json) into `into`: comments
/// are allowed, a member the class does not declare is a problem, a list replaces the one in the
/// field, and values keep the rules of content (colour channels from 0 to 1). Never throws.
template <class T>
ReadReport ReadContentJsonText(std::string_view text, T& into) {
  ReadReport report;
  JsonDocument document = JsonDocument::Parse(text, true);
  report.parsed = document.Ok();
  if (!report.parsed) {
    report.problems.push_back("not JSON: " + document.Error());
    return report;
  }
  detail::ReportReader reader(report, {.strictMembers = true, .appendLists = false, .contentValues = true});
  detail::ReadValue(document.Root(), into, reader);
  return report;
}

}  // namespace engine
