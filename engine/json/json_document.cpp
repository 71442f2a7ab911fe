// The document is built from the library parser's events, so that the library stays the judge of
// what is JSON and of every value (escapes, numbers, UTF-8, comments) and of the error texts, while
// the nodes live in two flat arrays of our own. The parser reports no places; a cursor that walks
// the same text token by token, one token per event, gives each value its offsets.
#include "engine/json/json_document.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "engine/json/json_writer.h"

namespace engine {

namespace {

using Data = JsonDocumentData;

JsonPlace PlaceOf(const std::vector<size_t>& lineStarts, size_t offset) {
  const auto next = std::upper_bound(lineStarts.begin(), lineStarts.end(), offset);
  const size_t lineStart = next == lineStarts.begin() ? 0 : *(next - 1);
  return {static_cast<size_t>(next - lineStarts.begin()), offset - lineStart + 1};
}
using Sax = nlohmann::json_sax<nlohmann::json>;

/// Walks the text from token to token. The parser has read (or is reading) the same text, so the
/// cursor only needs to know where tokens start and end: what lies between two tokens is white
/// space, comments, ':' and ','.
class TokenCursor {
 public:
  struct Token {
    size_t begin, end;
  };

  explicit TokenCursor(std::string_view text) : text_(text) {
    // The parser skips a UTF-8 byte order mark at the start.
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
  }

  // Returns the next token's range, or an empty range at the end of the text. A backslash inside a
  // string skips two bytes, so an escaped quote does not end it: "a\"b" gives the range 0 to 6.
  Token Next() {
    SkipBetweenTokens();
    const size_t begin = pos_;
    if (pos_ >= text_.size()) return {begin, begin};
    const char c = text_[pos_];
    if (c == '"') {
      ++pos_;
      while (pos_ < text_.size() && text_[pos_] != '"') pos_ += text_[pos_] == '\\' ? 2 : 1;
      // Steps over the closing quote. The limit matters when the text breaks off inside the
      // string, as a backslash in last place moves pos_ past the end.
      pos_ = std::min(pos_ + 1, text_.size());
    } else if (c == '{' || c == '}' || c == '[' || c == ']') {
      ++pos_;
    } else {
      while (pos_ < text_.size() && !IsDelimiter(text_[pos_])) ++pos_;
    }
    return {begin, pos_};
  }

 private:
  static bool IsDelimiter(char c) { return std::string_view(" \t\n\r,:[]{}\"/").find(c) != std::string_view::npos; }

  void SkipBetweenTokens() {
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ',' || c == ':') {
        ++pos_;
      } else if (text_.substr(pos_, 2) == "//") {
        // As the parser reads it: a line comment ends with the line, or at a NUL byte.
        pos_ += 2;
        while (pos_ < text_.size() && text_[pos_] != '\n' && text_[pos_] != '\r' && text_[pos_] != '\0') ++pos_;
        // Steps over the line end, or stays at the end of the text when the comment is the last
        // thing in it.
        pos_ = std::min(pos_ + 1, text_.size());
      } else if (text_.substr(pos_, 2) == "/*") {
        const size_t close = text_.find("*/", pos_ + 2);
        pos_ = close == std::string_view::npos ? text_.size() : close + 2;
      } else {
        return;
      }
    }
  }

  std::string_view text_;
  size_t pos_ = 0;
};

/// Builds the flat node arrays from the parser's events.
class Builder final : public Sax {
 public:
  Builder(Data& data, std::string_view text) : data_(data), cursor_(text) {}

  // Each value event calls Add exactly once, which takes one token from the cursor. An event that
  // took none, or two, would shift the offsets of everything after it.
  bool null() override {
    Add(JsonKind::Null);
    return true;
  }
  bool boolean(bool value) override {
    data_.values[Add(JsonKind::Boolean)].boolean = value;
    return true;
  }
  bool number_integer(number_integer_t value) override {
    data_.values[Add(JsonKind::Integer)].integer = value;
    return true;
  }
  bool number_unsigned(number_unsigned_t value) override {
    // The reference stays good only until the next Add, which may move the values array.
    Data::Value& added = data_.values[Add(JsonKind::Integer)];
    added.isUnsigned = true;
    added.unsignedInteger = value;
    return true;
  }
  bool number_float(number_float_t value, const string_t&) override {
    data_.values[Add(JsonKind::Number)].number = value;
    return true;
  }
  bool string(string_t& value) override {
    data_.values[Add(JsonKind::String)].string = std::move(value);
    return true;
  }
  bool binary(binary_t&) override { return false; }  // a text parse has none
  bool start_object(std::size_t) override { return Open(JsonKind::Object); }
  bool start_array(std::size_t) override { return Open(JsonKind::Array); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }

  bool key(string_t& name) override {
    const TokenCursor::Token token = cursor_.Next();
    key_ = std::move(name);
    keyBegin_ = token.begin;
    keyEnd_ = token.end;
    // A name written twice: the later value takes the place of the first (as the library's own
    // ordered objects keep it), so a reader sees each name once.
    replaceSlot_ = kNoSlot;
    for (size_t slot = open_.back().base; slot < pending_.size(); ++slot)
      if (data_.values[pending_[slot]].name == key_) replaceSlot_ = slot;
    if (replaceSlot_ != kNoSlot) data_.repeats.push_back({open_.back().index, pending_[replaceSlot_], keyBegin_});
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
    message_ = error.what();
    // "[json.exception.parse_error.101] parse error at line 1, column 2: ..." reads better without the tag.
    if (const size_t tag = message_.find("] "); tag != std::string::npos) message_.erase(0, tag + 2);
    // A number too large for a double ("1e400") is refused after its token was read, with no place
    // in the message; the token is the next one the cursor has not passed yet.
    if (message_.find(" at line ") == std::string::npos) {
      const size_t begin = cursor_.Next().begin;
      message_ = "parse error at " + PlaceOf(data_.lineStarts, begin).Text() + ": " + message_;
    }
    return false;
  }

  const std::string& Message() const { return message_; }

 private:
  static constexpr size_t kNoSlot = static_cast<size_t>(-1);
  struct OpenContainer {
    uint32_t index;
    size_t base;  // where its children start in pending_
  };

  // Appends a value and enters it in the open container, if there is one. With {"a":1,"a":2} the
  // values are the object, 1 and 2; the second "a" puts index 2 into the slot that held index 1,
  // so the 1 stays in values but no child list refers to it.
  uint32_t Add(JsonKind kind) {
    const TokenCursor::Token token = cursor_.Next();
    const auto index = static_cast<uint32_t>(data_.values.size());
    Data::Value& value = data_.values.emplace_back();
    value.kind = kind;
    value.begin = token.begin;
    value.end = token.end;
    // The root has no parent and is left out of pending_.
    if (open_.empty()) return index;
    if (data_.values[open_.back().index].kind == JsonKind::Object) {
      if (replaceSlot_ != kNoSlot) {
        // The member keeps the name offsets of its first appearance, while its value offsets are
        // those of the later one.
        const Data::Value& first = data_.values[pending_[replaceSlot_]];
        value.nameBegin = first.nameBegin;
        value.nameEnd = first.nameEnd;
        value.name = std::move(key_);
        pending_[replaceSlot_] = index;
        replaceSlot_ = kNoSlot;
        return index;
      }
      value.name = std::move(key_);
      value.nameBegin = keyBegin_;
      value.nameEnd = keyEnd_;
    }
    pending_.push_back(index);
    return index;
  }

  bool Open(JsonKind kind) {
    const uint32_t index = Add(kind);
    // The base is read after Add, which has put the container itself into its parent's part of
    // pending_. The base therefore lies past it and marks the start of its own children.
    open_.push_back({index, pending_.size()});
    return true;
  }

  // Moves the finished container's children from the top of pending_ to the end of children. For
  // [1,[2]] the values are outer 0, 1 at 1, inner 2 and 2 at 3. The inner array closes first with
  // first 0 and count 1, then the outer with first 1 and count 2, leaving children as 3, 1, 2.
  bool Close() {
    const OpenContainer container = open_.back();
    open_.pop_back();
    Data::Value& value = data_.values[container.index];
    // Until here the end was that of the opening bracket; the closing bracket's token extends it
    // over the whole container.
    value.end = cursor_.Next().end;
    value.first = static_cast<uint32_t>(data_.children.size());
    value.count = static_cast<uint32_t>(pending_.size() - container.base);
    data_.children.insert(data_.children.end(), pending_.begin() + static_cast<std::ptrdiff_t>(container.base),
                          pending_.end());
    // Drops this container's children and leaves the parent's slots, the container's own among
    // them, on top for the next sibling.
    pending_.resize(container.base);
    return true;
  }

  Data& data_;
  TokenCursor cursor_;
  std::vector<OpenContainer> open_;
  // A stack of the children of all containers still open, innermost last; each OpenContainer's
  // base marks where its share begins.
  std::vector<uint32_t> pending_;
  std::string key_;
  size_t keyBegin_ = 0, keyEnd_ = 0;
  size_t replaceSlot_ = kNoSlot;
  std::string message_;
};

}  // namespace

// ---- nodes ---------------------------------------------------------------------------------------

std::string JsonPlace::Text() const { return "line " + std::to_string(line) + ", column " + std::to_string(column); }

namespace {
// Null for a missing node, so callers must check the result or the kind before reading through it.
const Data::Value* ValueOf(const Data* data, uint32_t index) { return data ? &data->values[index] : nullptr; }
}  // namespace

std::string JsonNode::Describe() const {
  switch (Kind()) {
    case JsonKind::Missing: return "nothing";
    case JsonKind::Null: return "null";
    case JsonKind::Boolean: return "a boolean";
    case JsonKind::Integer: return "an integer";
    case JsonKind::Number: return "a number";
    case JsonKind::String: return "a string";
    case JsonKind::Array: return "an array";
    case JsonKind::Object: return "an object";
  }
  return "nothing";
}

// Booleans, numbers and strings come out as JSON text made from the stored value, so their
// spelling may differ from the source. Other kinds give the words of Describe.
std::string JsonNode::Quote() const {
  const Data::Value* value = ValueOf(data_, index_);
  switch (Kind()) {
    case JsonKind::Boolean: return value->boolean ? "true" : "false";
    case JsonKind::Integer:
      return value->isUnsigned ? std::to_string(value->unsignedInteger) : std::to_string(value->integer);
    case JsonKind::Number: {
      JsonWriter writer;
      writer.Double(value->number);
      return writer.Text();
    }
    case JsonKind::String: {
      JsonWriter writer;
      writer.String(value->string);
      return writer.Text();
    }
    default: return Describe();
  }
}

bool JsonNode::Bool() const { return Kind() == JsonKind::Boolean && data_->values[index_].boolean; }

// False for other kinds and for values above INT64_MAX, such as 9223372036854775808; out is then
// left as it was.
bool JsonNode::Int64(int64_t& out) const {
  if (Kind() != JsonKind::Integer) return false;
  const Data::Value& value = data_->values[index_];
  if (!value.isUnsigned) {
    out = value.integer;
    return true;
  }
  if (value.unsignedInteger > static_cast<uint64_t>(INT64_MAX)) return false;
  out = static_cast<int64_t>(value.unsignedInteger);
  return true;
}

// The counterpart for the unsigned range: a negative integer such as -1 is refused and out stays
// untouched.
bool JsonNode::UInt64(uint64_t& out) const {
  if (Kind() != JsonKind::Integer) return false;
  const Data::Value& value = data_->values[index_];
  if (value.isUnsigned) {
    out = value.unsignedInteger;
    return true;
  }
  if (value.integer < 0) return false;
  out = static_cast<uint64_t>(value.integer);
  return true;
}

bool JsonNode::IsUnsigned() const { return Kind() == JsonKind::Integer && data_->values[index_].isUnsigned; }

size_t JsonNode::Begin() const { return data_ ? data_->values[index_].begin : npos; }
size_t JsonNode::End() const { return data_ ? data_->values[index_].end : npos; }
// Also npos for the root and for array items, which have no name.
size_t JsonNode::NameBegin() const { return data_ ? data_->values[index_].nameBegin : npos; }
size_t JsonNode::NameEnd() const { return data_ ? data_->values[index_].nameEnd : npos; }

JsonPlace JsonNode::Place() const {
  if (!data_) return {};
  const Data::Value& value = data_->values[index_];
  return PlaceOf(data_->lineStarts, value.nameBegin != npos ? value.nameBegin : value.begin);
}

std::vector<JsonRepeatedMember> JsonNode::RepeatedMembers() const {
  std::vector<JsonRepeatedMember> repeated;
  if (Kind() != JsonKind::Object) return repeated;
  for (const Data::Repeat& repeat : data_->repeats) {
    if (repeat.object != index_) continue;
    const Data::Value& value = data_->values[repeat.value];
    repeated.push_back(
        {value.name, PlaceOf(data_->lineStarts, value.nameBegin), PlaceOf(data_->lineStarts, repeat.laterBegin)});
  }
  return repeated;
}

// ---- documents -----------------------------------------------------------------------------------

JsonDocument::JsonDocument() : data_(std::make_unique<JsonDocumentData>()) {}
// The data lives on the heap, so a move hands over the pointer and nodes taken earlier still point
// at the same data.
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;
JsonDocument::~JsonDocument() = default;

JsonDocument JsonDocument::Parse(std::string_view text, bool allowComments) {
  JsonDocument document;
  Data& data = *document.data_;
  // About one value per dozen bytes in the content files; fewer reallocations while building.
  data.values.reserve(text.size() / 12 + 1);
  data.children.reserve(text.size() / 12 + 1);
  data.lineStarts.push_back(0);
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n') data.lineStarts.push_back(i + 1);
  Builder builder(data, text);
  data.ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json,
                                      /*strict=*/true, allowComments) &&
            !data.values.empty();
  if (!data.ok) {
    data.values.clear();
    data.children.clear();
    data.repeats.clear();
    data.error = builder.Message().empty() ? "the text is not JSON" : builder.Message();
  }
  return document;
}

bool JsonDocument::Ok() const { return data_->ok; }
const std::string& JsonDocument::Error() const { return data_->error; }
JsonNode JsonDocument::Root() const { return data_->ok ? JsonNode(data_.get(), 0) : JsonNode(); }

}  // namespace engine
