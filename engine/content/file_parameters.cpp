/*
 * Puts parameter values into the text of a content file before it is parsed. ApplyParameters()
 * walks the text once, copies comments and whatever stands outside strings, and rewrites the
 * strings, calling on Expression where a value has to be computed. Expression descends from Sum()
 * through Product() to Factor(), which gives operators their precedence, and keeps its first error
 * for the caller's message. JsonTextOf() works the other way, from a parsed value back to text
 * that can serve as a parameter.
 */
#include "engine/content/file_parameters.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "engine/json/json_writer.h"
#include "engine/json/number_format.h"

namespace engine {
namespace {

std::string LineOf(std::string_view text, size_t offset) {
  size_t line = 1;
  for (size_t i = 0; i < offset && i < text.size(); ++i)
    if (text[i] == '\n') ++line;
  return "line " + std::to_string(line);
}

// isalpha() is undefined for negative values, which a plain char can hold for bytes outside ASCII;
// hence the cast, here and below.
bool IsNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::string NumberText(double value) { return ShortestText(value); }

// + - * / and parentheses over numbers and numeric parameters, in double precision.
class Expression {
 public:
  // Keeps a view and a reference, not copies: the source text and the values must outlive the
  // object.
  Expression(std::string_view source, const ParameterValues& values) : source_(source), values_(values) {}

  // Meant for one call per object, since neither the position nor the error is reset.
  std::optional<double> Evaluate(std::string& whyNot) {
    const std::optional<double> value = Sum();
    SkipSpace();
    // Sum() stops at the first thing it cannot use, so a leftover is an error: "2 3" yields 2 and
    // stops at "3".
    if (value && at_ != source_.size())
      Fail("expected an operator or the end, found \"" + std::string(source_.substr(at_)) + "\"");
    if (!error_.empty()) {
      whyNot = error_;
      return std::nullopt;
    }
    return value;
  }

 private:
  void SkipSpace() {
    while (at_ < source_.size() && source_[at_] == ' ') ++at_;
  }
  // Spaces are skipped even when the character does not match; the character itself is consumed
  // only on a match.
  bool Take(char c) {
    SkipSpace();
    if (at_ < source_.size() && source_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  // Only the first message is kept, as it is nearest to the cause. The empty result lets callers
  // return the call directly, and it ends the loops in Sum() and Product().
  std::optional<double> Fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
    return std::nullopt;
  }
  // Folds from the left, so "10 - 4 - 3" is (10 - 4) - 3 = 3. A failed right side empties `value`,
  // which ends the loop.
  std::optional<double> Sum() {
    std::optional<double> value = Product();
    while (value) {
      if (Take('+')) {
        const std::optional<double> right = Product();
        value = right ? std::optional(*value + *right) : std::nullopt;
      } else if (Take('-')) {
        const std::optional<double> right = Product();
        value = right ? std::optional(*value - *right) : std::nullopt;
      } else {
        break;
      }
    }
    return value;
  }
  // Binds tighter than Sum(), which takes its operands from here: "2 + 3 * 4" adds 2 to the
  // product 12 and gives 14.
  std::optional<double> Product() {
    std::optional<double> value = Factor();
    while (value) {
      if (Take('*')) {
        const std::optional<double> right = Factor();
        value = right ? std::optional(*value * *right) : std::nullopt;
      } else if (Take('/')) {
        const std::optional<double> right = Factor();
        // Checked before dividing, because a double division by zero would give an infinity or NaN
        // instead of an error.
        if (right && *right == 0) return Fail("divides by zero");
        value = right ? std::optional(*value / *right) : std::nullopt;
      } else {
        break;
      }
    }
    return value;
  }
  std::optional<double> Factor() {
    SkipSpace();
    // The minus applies to the next factor only and may repeat: "--2" is 2, and "-2 * 3" negates
    // before it multiplies.
    if (Take('-')) {
      const std::optional<double> value = Factor();
      return value ? std::optional(-*value) : std::nullopt;
    }
    if (Take('(')) {
      const std::optional<double> value = Sum();
      if (value && !Take(')')) return Fail("expected \")\"");
      return value;
    }
    if (at_ < source_.size() && IsNameStart(source_[at_])) {
      const size_t begin = at_;
      while (at_ < source_.size() && IsNameChar(source_[at_])) ++at_;
      const std::string_view name = source_.substr(begin, at_ - begin);
      const auto found = values_.find(name);
      if (found == values_.end()) return Fail("names no parameter \"" + std::string(name) + "\"");
      // The stored value is JSON text, so "110" reads as a number, while a quoted string, an array
      // or "null" fails with this message.
      return ParseNumber(found->second,
                         "parameter \"" + std::string(name) + "\" is " + found->second + ", not a number");
    }
    // Gathers characters loosely and leaves the verdict to ParseNumber(): "1.2.3" is taken as one
    // piece, so the message can quote all of it.
    const size_t begin = at_;
    auto digitOrPoint = [&] {
      return at_ < source_.size() && (std::isdigit(static_cast<unsigned char>(source_[at_])) || source_[at_] == '.');
    };
    while (digitOrPoint()) ++at_;
    // An exponent, signed or not: "1e-3".
    if (at_ > begin && at_ < source_.size() && (source_[at_] == 'e' || source_[at_] == 'E')) {
      ++at_;
      if (at_ < source_.size() && (source_[at_] == '+' || source_[at_] == '-')) ++at_;
      while (digitOrPoint()) ++at_;
    }
    // Nothing was gathered: the expression is empty, an operand is missing, or it starts with a
    // sign other than minus, as in "+3".
    if (begin == at_)
      return Fail("expected a number, a parameter or \"(\" at \"" + std::string(source_.substr(at_)) + "\"");
    return ParseNumber(source_.substr(begin, at_ - begin),
                       "\"" + std::string(source_.substr(begin, at_ - begin)) + "\" is not a number");
  }
  std::optional<double> ParseNumber(std::string_view text, std::string whyNot) {
    double value = 0;
    if (!ReadDouble(text, value) || !std::isfinite(value)) return Fail(std::move(whyNot));
    return value;
  }

  std::string_view source_;
  const ParameterValues& values_;
  size_t at_ = 0;
  std::string error_;
};

// The text a parameter leaves inside another string: a string's characters as written, a number's digits.
std::optional<std::string> InnerText(const std::string& json) {
  // Escapes stay as written, since the piece lands between the quotes of another JSON string and
  // would break it if they were decoded.
  if (json.size() >= 2 && json.front() == '"') return json.substr(1, json.size() - 2);
  if (json.empty() || json.front() == '[' || json.front() == '{' || json == "null") return std::nullopt;
  return json;
}

}  // namespace

std::string JsonTextOf(JsonNode value) {
  std::string out;
  switch (value.Kind()) {
    case JsonKind::Array:
      out = "[";
      for (size_t i = 0; i < value.Size(); ++i) out += (i ? ", " : "") + JsonTextOf(value.At(i));
      return out + "]";
    case JsonKind::Object:
      out = "{";
      for (size_t i = 0; i < value.Size(); ++i) {
        out += std::string(i ? ", " : "") + JsonString(value.MemberName(i)) + ": " + JsonTextOf(value.MemberValue(i));
      }
      return out + "}";
    // In a set of parameter values, "null" marks a parameter that still has to be given.
    case JsonKind::Missing: return "null";
    // Quote() gives a number as it was written, so carrying it over does not round it.
    default: return value.Quote();
  }
}

// Inserted values are not scanned again: a parameter whose text holds "{other}" leaves those
// braces in the result.
Result<std::string> ApplyParameters(std::string_view file, std::string_view text, const ParameterValues& values) {
  using R = Result<std::string>;
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '/' && i + 1 < text.size() && (text[i + 1] == '/' || text[i + 1] == '*')) {
      // Comments are copied as they are: a brace or a quote in one means nothing.
      const size_t end = text[i + 1] == '/' ? text.find('\n', i) : text.find("*/", i + 2);
      // A line comment stops before its line break, which the next round copies; a block comment
      // takes in its two closing characters. An unclosed one runs to the end of the text.
      const size_t stop = end == std::string_view::npos ? text.size() : end + (text[i + 1] == '/' ? 0 : 2);
      out.append(text.substr(i, stop - i));
      i = stop;
      continue;
    }
    if (c != '"') {
      out += c;
      ++i;
      continue;
    }
    // A backslash skips the character after it, so an escaped quote does not end the string. The
    // skip can pass the end of the text, hence the >= below.
    size_t end = i + 1;
    while (end < text.size() && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
    if (end >= text.size()) {  // an open string: the parser says what is wrong
      out.append(text.substr(i));
      break;
    }
    const std::string_view inner = text.substr(i + 1, end - i - 1);
    if (!inner.empty() && inner.front() == '=') {
      std::string_view source = inner.substr(1);
      while (!source.empty() && source.front() == ' ') source.remove_prefix(1);
      while (!source.empty() && source.back() == ' ') source.remove_suffix(1);
      const bool bareName =
          !source.empty() && IsNameStart(source.front()) && std::all_of(source.begin(), source.end(), IsNameChar);
      // A bare name puts in the JSON text itself, so strings and arrays work too. An unknown name
      // falls through to Expression, which fails and names it.
      if (const auto found = values.find(source); bareName && found != values.end()) {
        out += found->second;
      } else {
        std::string whyNot;
        const std::optional<double> value = Expression(source, values).Evaluate(whyNot);
        if (!value)
          return R::Fail(std::string(file) + ": the derived value \"" + std::string(inner) + "\" (" + LineOf(text, i) +
                         ") " + whyNot);
        // The number replaces the string together with its quotes: with speed at 110, "=speed * 2"
        // becomes 220.
        out += NumberText(*value);
      }
    } else {
      // Names of members are strings too and pass through here, so braces in them are filled in as
      // well.
      std::string written = "\"";
      for (size_t k = 0; k < inner.size(); ++k) {
        if (inner[k] == '{') {
          const size_t close = inner.find('}', k);
          // When the braces hold no parameter's name, only the opening one is copied and the
          // search goes on behind it: "{x{name}" still gets its name filled in.
          if (close != std::string_view::npos) {
            const auto found = values.find(inner.substr(k + 1, close - k - 1));
            if (found != values.end()) {
              const std::optional<std::string> piece = InnerText(found->second);
              if (!piece)
                return R::Fail(std::string(file) + ": the text \"" + std::string(inner) + "\" (" + LineOf(text, i) +
                               ") puts in the parameter \"" + found->first + "\", which is " + found->second +
                               ", not a string or a number");
              written += *piece;
              // Stops on the closing brace; the loop's own step moves past it.
              k = close;
              continue;
            }
          }
        }
        written += inner[k];
      }
      out += written + "\"";
    }
    i = end + 1;
  }
  return R::Ok(std::move(out));
}

}  // namespace engine
