/*
 * Builds the output in one left-to-right pass, copying plain text and replacing indexed
 * placeholders. Malformed input never fails; it comes out as written.
 */
#include "game/ui/composite_format.h"

#include <vector>

std::string FormatComposite(std::string_view format, std::initializer_list<std::string_view> args) {
  const std::vector<std::string_view> values(args);
  std::string out;
  out.reserve(format.size() + 16);
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    // Doubled braces are tested before placeholders, so "{{0}}" gives "{0}" and not an argument.
    if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
      out += c;
      ++i;
      continue;
    }
    if (c != '{') {
      out += c;
      continue;
    }
    const size_t close = format.find('}', i);
    if (close == std::string_view::npos) {
      out += format.substr(i);
      break;
    }
    const std::string_view inside = format.substr(i + 1, close - i - 1);
    const std::string_view digits = inside.substr(0, inside.find(':'));
    size_t index = 0;
    // At most five digits keeps the index at 99999 or below, so it cannot overflow.
    bool valid = !digits.empty() && digits.size() < 6;
    for (char d : digits) {
      if (d < '0' || d > '9') valid = false;
      index = index * 10 + static_cast<size_t>(d - '0');
    }
    if (valid && index < values.size()) {
      out += values[index];
    } else {
      out += format.substr(i, close - i + 1);
    }
    // The loop's increment then steps past the closing brace: in "Level {0}", i goes from 6 to 8,
    // then 9.
    i = close;
  }
  return out;
}
