/*
 * Builds JSON text by appending to one string, while a stack of open containers decides where
 * commas, line breaks and indentation go. Scalars and opening brackets pass through BeforeValue,
 * which writes the separator for array items; for object members Key writes it and sets afterKey_,
 * so the value that follows adds none. Calls must nest properly and each Key needs exactly one
 * value, otherwise Check aborts the process. Value copies a parsed JsonNode tree by driving these
 * same calls, and names and strings alike go through Quoted, which escapes them and replaces
 * malformed UTF-8.
 */
#include "engine/json/json_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include "engine/json/number_format.h"

namespace engine {
namespace {

// The writer sits below the engine core and its assertion helper; the message reads the same.
void Check(bool ok, const char* message) {
  if (ok) return;
  std::fprintf(stderr, "assertion failed: %s\n", message);
  std::fflush(stderr);
  std::abort();
}

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

/// The length of the well-formed UTF-8 sequence that starts at `at` (1 to 4), or how many of its
/// bytes were well-formed before the fault, as a negative count (0 for a byte that starts none).
int SequenceAt(std::string_view text, size_t at) {
  // Read as unsigned, since a plain char may be signed and bytes from 0x80 up would then compare
  // as negative.
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return 1;
  int length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
  } else {
    // Reached by stray continuation bytes (0x80 to 0xBF), by 0xC0 and 0xC1, which could only start
    // overlong forms, and by 0xF5 and above.
    return 0;
  }
  for (int i = 1; i < length; ++i) {
    // Text that ends inside a sequence counts as a fault too: E2 82 at the very end gives -2.
    if (at + static_cast<size_t>(i) >= text.size()) return -i;
    const auto byte = static_cast<unsigned char>(text[at + static_cast<size_t>(i)]);
    if (byte < (i == 1 ? low : 0x80) || byte > (i == 1 ? high : 0xBF)) return -i;
  }
  return length;
}

}  // namespace

void JsonWriter::NewLine(size_t depth) {
  text_ += '\n';
  text_.append(depth * static_cast<size_t>(format_.indent), ' ');
}

// Must run once per value, before any of its text, because it counts the item and uses up
// afterKey_. With indent 2, the items 1, 2 and then an object give "[1, 2," with the object on a
// new line indented by two spaces.
void JsonWriter::BeforeValue(bool container) {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (levels_.empty()) return;
  Level& level = levels_.back();
  Check(level.isArray, "JsonWriter::BeforeValue(): a value inside an object needs a Key() first");
  if (level.count++ > 0) text_ += ',';
  if (format_.indent > 0) {
    // Plain values stay on the array's line; the first container breaks it for the rest.
    if (container) level.multiline = true;
    if (level.multiline) {
      // The open array is itself on the stack, so the stack's size is already the depth of its
      // items.
      NewLine(levels_.size());
    } else if (level.count > 1) {
      text_ += ' ';
    }
  }
}

void JsonWriter::BeginObject() {
  BeforeValue(true);
  text_ += '{';
  levels_.push_back({false, 0, true});
}

void JsonWriter::EndObject() {
  Check(!levels_.empty() && !levels_.back().isArray && !afterKey_,
        "JsonWriter::EndObject(): no object is open, or a key has no value");
  const bool empty = levels_.back().count == 0;
  levels_.pop_back();
  // After the pop the size is the container's own depth, which lines the closing bracket up with
  // the line that opened it. An empty object stays "{}".
  if (format_.indent > 0 && !empty) NewLine(levels_.size());
  text_ += '}';
}

void JsonWriter::BeginArray() {
  BeforeValue(true);
  text_ += '[';
  levels_.push_back({true, 0, !format_.plainArraysOnOneLine});
}

void JsonWriter::EndArray() {
  // afterKey_ needs no test here: Key refuses arrays, and BeginArray cleared the flag if the array
  // was itself a member's value.
  Check(!levels_.empty() && levels_.back().isArray, "JsonWriter::EndArray(): no array is open");
  const Level level = levels_.back();
  levels_.pop_back();
  if (format_.indent > 0 && level.multiline && level.count > 0) NewLine(levels_.size());
  text_ += ']';
}

void JsonWriter::Key(std::string_view name) {
  Check(!levels_.empty() && !levels_.back().isArray && !afterKey_,
        "JsonWriter::Key(): keys belong inside an object, one per value");
  Level& level = levels_.back();
  if (level.count++ > 0) text_ += ',';
  if (format_.indent > 0) NewLine(levels_.size());
  Quoted(name);
  text_ += format_.indent > 0 ? ": " : ":";
  afterKey_ = true;
}

void JsonWriter::Null() {
  BeforeValue(false);
  text_ += "null";
}

void JsonWriter::Bool(bool value) {
  BeforeValue(false);
  text_ += value ? "true" : "false";
}

void JsonWriter::Int(int64_t value) {
  BeforeValue(false);
  text_ += std::to_string(value);
}

void JsonWriter::UInt(uint64_t value) {
  BeforeValue(false);
  text_ += std::to_string(value);
}

template <class T>
void JsonWriter::Number(T value) {
  // Infinities and NaN have no JSON form. Null calls BeforeValue itself, so this has to come
  // before the call below or the item would be counted twice.
  if (!std::isfinite(value)) return Null();
  BeforeValue(false);
  // "-0" would read back as the integer zero and lose its sign.
  if (value == 0 && std::signbit(value)) {
    text_ += "-0.0";
    return;
  }
  // T stays float for floats: widened to double first, 0.1f would be 0.10000000149 and need many
  // more digits.
  text_ += ShortestText(value);
}

void JsonWriter::Float(float value) { Number(value); }

void JsonWriter::Double(double value) {
  if (!format_.classicDoubles || !std::isfinite(value)) return Number(value);
  BeforeValue(false);
  // The library's own digits (Grisu2), which are not always the shortest ones.
  text_ += nlohmann::json(value).dump();
}

void JsonWriter::String(std::string_view value) {
  BeforeValue(false);
  Quoted(value);
}

std::string JsonString(std::string_view text) {
  JsonWriter writer;
  writer.String(text);
  return writer.Text();
}

void JsonWriter::Value(JsonNode node) {
  switch (node.Kind()) {
    case JsonKind::Missing:
    case JsonKind::Null: return Null();
    case JsonKind::Boolean: return Bool(node.Bool());
    case JsonKind::Integer: {
      uint64_t unsignedValue = 0;
      int64_t value = 0;
      // Unsigned integers keep their own path because values above INT64_MAX would make Int64
      // fail.
      if (node.IsUnsigned() && node.UInt64(unsignedValue)) return UInt(unsignedValue);
      node.Int64(value);
      return Int(value);
    }
    case JsonKind::Number: return Double(node.Double());
    case JsonKind::String: return String(node.String());
    case JsonKind::Array:
      BeginArray();
      for (size_t i = 0; i < node.Size(); ++i) Value(node.At(i));
      return EndArray();
    case JsonKind::Object: {
      std::vector<size_t> order(node.Size());
      for (size_t i = 0; i < order.size(); ++i) order[i] = i;
      // Sorts positions rather than members, since the node is a read-only view; without the
      // option the order of the text stays.
      if (format_.membersByName)
        std::sort(order.begin(), order.end(),
                  [&](size_t a, size_t b) { return node.MemberName(a) < node.MemberName(b); });
      BeginObject();
      for (const size_t i : order) {
        Key(node.MemberName(i));
        Value(node.MemberValue(i));
      }
      return EndObject();
    }
  }
}

void JsonWriter::Quoted(std::string_view value) {
  text_ += '"';
  for (size_t i = 0; i < value.size();) {
    const int length = SequenceAt(value, i);
    if (length > 1) {
      text_.append(value.substr(i, static_cast<size_t>(length)));
      i += static_cast<size_t>(length);
      continue;
    }
    if (length <= 0) {
      // One U+FFFD per fault; the byte that broke a sequence starts the next one.
      text_ += kReplacement;
      // Skips only the well-formed part: E2 82 41 gives -2, so one replacement is written and 41
      // is then read afresh as "A".
      i += length == 0 ? 1 : static_cast<size_t>(-length);
      continue;
    }
    const char c = value[i++];
    switch (c) {
      case '"': text_ += "\\\""; break;
      case '\\': text_ += "\\\\"; break;
      case '\b': text_ += "\\b"; break;
      case '\f': text_ += "\\f"; break;
      case '\n': text_ += "\\n"; break;
      case '\r': text_ += "\\r"; break;
      case '\t': text_ += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          static constexpr char kHex[] = "0123456789abcdef";
          text_ += "\\u00";
          text_ += kHex[(c >> 4) & 0xf];
          text_ += kHex[c & 0xf];
        } else {
          text_ += c;
        }
    }
  }
  text_ += '"';
}

}  // namespace engine
