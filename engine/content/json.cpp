/*
 * Wraps the nlohmann parser behind an untyped pointer and writes JSON text by hand. Parse() keeps
 * the value tree in a heap-allocated Impl, and a JsonNode points into that tree, so a view stays
 * one pointer wide. The writer holds a stack of open containers; Key() and BeforeValue() between
 * them put in the commas, line breaks and spaces, so the value methods add just their own text.
 */
#include "engine/content/json.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/assert.h"
#include "engine/core/json_syntax_error.h"

namespace engine {
namespace {

// Ordered, so that members keep the order of the text: components are created in file order.
using Json = nlohmann::ordered_json;

// The header holds nodes as void pointers so that it needs no parser types; a non-null one points
// to a Json of this alias, which makes the cast valid.
const Json* AsJson(const void* node) { return static_cast<const Json*>(node); }

}  // namespace

// ---- nodes ---------------------------------------------------------------------------------------

JsonKind JsonNode::Kind() const {
  if (!node_) return JsonKind::Missing;
  switch (AsJson(node_)->type()) {
    case Json::value_t::null: return JsonKind::Null;
    case Json::value_t::boolean: return JsonKind::Boolean;
    // The parser stores 5 as unsigned and -5 as signed; callers see one Integer kind for both.
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return JsonKind::Integer;
    case Json::value_t::number_float: return JsonKind::Number;
    case Json::value_t::string: return JsonKind::String;
    case Json::value_t::array: return JsonKind::Array;
    case Json::value_t::object: return JsonKind::Object;
    default: return JsonKind::Null;  // binary and discarded values do not come out of a text parse
  }
}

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

std::string JsonNode::Quote() const {
  // Null for a missing node; the branches below that dereference it run only for kinds a real
  // value has.
  const Json* json = AsJson(node_);
  switch (Kind()) {
    case JsonKind::Boolean: return json->get<bool>() ? "true" : "false";
    case JsonKind::Integer:
      return json->is_number_unsigned() ? std::to_string(json->get<uint64_t>()) : std::to_string(json->get<int64_t>());
    case JsonKind::Number: {
      // The parsed double is written, not the source characters, so 2.50 comes out as 2.5.
      JsonWriter writer;
      writer.Double(json->get<double>());
      return writer.Text();
    }
    case JsonKind::String: {
      JsonWriter writer;
      writer.String(json->get_ref<const std::string&>());
      return writer.Text();
    }
    default: return Describe();
  }
}

bool JsonNode::Bool() const { return Kind() == JsonKind::Boolean && AsJson(node_)->get<bool>(); }

bool JsonNode::Int64(int64_t& out) const {
  const Json* json = AsJson(node_);
  if (!json) return false;
  // is_number_integer() is true for unsigned values too, so those are left to the range test
  // below. 9223372036854775808, one past INT64_MAX, is refused there but fits UInt64(). On failure
  // `out` is untouched.
  if (json->is_number_integer() && !json->is_number_unsigned()) {
    out = json->get<int64_t>();
    return true;
  }
  if (json->is_number_unsigned() && json->get<uint64_t>() <= static_cast<uint64_t>(INT64_MAX)) {
    out = static_cast<int64_t>(json->get<uint64_t>());
    return true;
  }
  return false;
}

bool JsonNode::UInt64(uint64_t& out) const {
  const Json* json = AsJson(node_);
  if (!json) return false;
  if (json->is_number_unsigned()) {
    out = json->get<uint64_t>();
    return true;
  }
  // A signed value passes only from zero up; -1 would otherwise wrap to the largest uint64.
  if (json->is_number_integer() && json->get<int64_t>() >= 0) {
    out = static_cast<uint64_t>(json->get<int64_t>());
    return true;
  }
  return false;
}

double JsonNode::Double() const {
  // Integers are taken too, because the writer puts 3.0 out as 3. Beyond 2^53 the result may be
  // rounded.
  const Json* json = AsJson(node_);
  return json && json->is_number() ? json->get<double>() : 0.0;
}

std::string_view JsonNode::String() const {
  const Json* json = AsJson(node_);
  return json && json->is_string() ? std::string_view(json->get_ref<const std::string&>()) : std::string_view();
}

size_t JsonNode::Size() const {
  const Json* json = AsJson(node_);
  return json && (json->is_array() || json->is_object()) ? json->size() : 0;
}

JsonNode JsonNode::At(size_t index) const {
  const Json* json = AsJson(node_);
  if (!json || !json->is_array() || index >= json->size()) return JsonNode();
  return JsonNode(&(*json)[index]);
}

JsonNode JsonNode::Member(std::string_view name) const {
  const Json* json = AsJson(node_);
  if (!json || !json->is_object()) return JsonNode();
  const auto& members = json->get_ref<const Json::object_t&>();
  // An ordered_json object is a vector of pairs: the search by name is linear, and MemberName()
  // and MemberValue() can index it by position.
  for (const auto& [key, value] : members)
    if (key == name) return JsonNode(&value);
  return JsonNode();
}

std::string_view JsonNode::MemberName(size_t index) const {
  const Json* json = AsJson(node_);
  if (!json || !json->is_object() || index >= json->size()) return {};
  const auto& members = json->get_ref<const Json::object_t&>();
  return (members.begin() + static_cast<std::ptrdiff_t>(index))->first;
}

JsonNode JsonNode::MemberValue(size_t index) const {
  const Json* json = AsJson(node_);
  if (!json || !json->is_object() || index >= json->size()) return JsonNode();
  const auto& members = json->get_ref<const Json::object_t&>();
  return JsonNode(&(members.begin() + static_cast<std::ptrdiff_t>(index))->second);
}

// ---- documents -----------------------------------------------------------------------------------

struct JsonDocument::Impl {
  Json root;
  bool ok = false;
  std::string error;
};

JsonDocument::JsonDocument() : impl_(std::make_unique<Impl>()) {}
// A move hands over the Impl pointer, so nodes taken earlier stay valid. The moved-from document
// has no Impl left and may only be assigned to or destroyed. These members are defined here
// because unique_ptr needs the complete Impl to delete it.
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;
JsonDocument::~JsonDocument() = default;

JsonDocument JsonDocument::Parse(std::string_view text, bool allowComments) {
  JsonDocument document;
  Impl& impl = *document.impl_;
  // The null stands for no parser callback; the false turns exceptions off, so bad text yields a
  // discarded value instead of a throw.
  impl.root = Json::parse(text.begin(), text.end(), nullptr, false, allowComments);
  impl.ok = !impl.root.is_discarded();
  if (!impl.ok) {
    impl.root = Json();
    // A discarded value carries no reason, so the message is worked out from the text separately.
    impl.error = JsonSyntaxError(text, allowComments);
  }
  return document;
}

bool JsonDocument::Ok() const { return impl_->ok; }
const std::string& JsonDocument::Error() const { return impl_->error; }
JsonNode JsonDocument::Root() const { return impl_->ok ? JsonNode(&impl_->root) : JsonNode(); }

// ---- writing -------------------------------------------------------------------------------------

void JsonWriter::NewLine(size_t depth) {
  text_ += '\n';
  text_.append(depth * static_cast<size_t>(indent_), ' ');
}

// Writes what separates a value from the one before it, and runs once per value, ahead of its
// text. After a key it only clears the flag, as Key() has already written the comma and the line
// break. With indent 2, an array of 1, 2 and an object begins "[1, 2," and the object follows on a
// new line, two spaces in.
void JsonWriter::BeforeValue(bool container) {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (levels_.empty()) return;
  Level& level = levels_.back();
  ENGINE_ASSERT(level.isArray, "JsonWriter::BeforeValue(): a value inside an object needs a Key() first");
  if (level.count++ > 0) text_ += ',';
  if (indent_ > 0) {
    // Plain values stay on the array's line; the first container breaks it for the rest.
    if (container) level.multiline = true;
    if (level.multiline) {
      NewLine(levels_.size());
    } else if (level.count > 1) {
      text_ += ' ';
    }
  }
}

void JsonWriter::BeginObject() {
  BeforeValue(true);
  text_ += '{';
  // The multiline flag is read for arrays alone; members of an object start a new line whenever
  // there is an indent.
  levels_.push_back({false, 0, true});
}

void JsonWriter::EndObject() {
  ENGINE_ASSERT(!levels_.empty() && !levels_.back().isArray && !afterKey_,
                "JsonWriter::EndObject(): no object is open, or a key has no value");
  const bool empty = levels_.back().count == 0;
  // Popped first, so that the brace lines up with the line that opened the object. An empty object
  // stays "{}".
  levels_.pop_back();
  if (indent_ > 0 && !empty) NewLine(levels_.size());
  text_ += '}';
}

void JsonWriter::BeginArray() {
  BeforeValue(true);
  text_ += '[';
  levels_.push_back({true, 0, false});
}

void JsonWriter::EndArray() {
  ENGINE_ASSERT(!levels_.empty() && levels_.back().isArray, "JsonWriter::EndArray(): no array is open");
  const bool multiline = levels_.back().multiline;
  levels_.pop_back();
  if (indent_ > 0 && multiline) NewLine(levels_.size());
  text_ += ']';
}

void JsonWriter::Key(std::string_view name) {
  ENGINE_ASSERT(!levels_.empty() && !levels_.back().isArray && !afterKey_,
                "JsonWriter::Key(): keys belong inside an object, one per value");
  Level& level = levels_.back();
  // Members are counted here because BeforeValue() returns early after a key.
  if (level.count++ > 0) text_ += ',';
  if (indent_ > 0) NewLine(levels_.size());
  Quoted(name);
  text_ += indent_ > 0 ? ": " : ":";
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

// T stays float for Float(): 0.1f gives "0.1", where widening it to double first would give
// 0.10000000149011612.
template <class T>
void JsonWriter::Number(T value) {
  // Null() calls BeforeValue() itself, so this test must come before the call below, or the value
  // would be counted twice.
  if (!std::isfinite(value)) return Null();
  BeforeValue(false);
  // "-0" would read back as the integer zero and lose its sign.
  if (value == 0 && std::signbit(value)) {
    text_ += "-0.0";
    return;
  }
  // The shortest form of a double that reads back exactly has at most 24 characters, so to_chars
  // cannot run out of room here.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  text_.append(buffer, result.ptr);
}

void JsonWriter::Float(float value) { Number(value); }
void JsonWriter::Double(double value) { Number(value); }

void JsonWriter::String(std::string_view value) {
  BeforeValue(false);
  Quoted(value);
}

void JsonWriter::Quoted(std::string_view value) {
  text_ += '"';
  for (const char c : value) {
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
