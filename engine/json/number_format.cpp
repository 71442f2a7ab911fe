#include "engine/json/number_format.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

// A finite value's shortest decimal digits: magnitude = d1.d2...dn * 10^exponent.
struct Digits {
  std::string digits;
  int exponent = 0;
};

template <class T>
bool ReadsBackAs(const char* text, T value) {
  if constexpr (sizeof(T) == sizeof(float))
    return std::strtof(text, nullptr) == value;
  else
    return std::strtod(text, nullptr) == value;
}

// The candidate mantissa * 10^scale, if it reads back as the value.
template <class T>
bool Fits(std::uint64_t mantissa, int scale, T value) {
  char text[48];
  std::snprintf(text, sizeof text, "%llue%d", static_cast<unsigned long long>(mantissa), scale);
  return ReadsBackAs(text, value);
}

// Correctly rounded digits ("%.*e", exact in glibc and musl alike) at growing precision until they
// read back. Where the value sits on a power of two its lower neighbour is nearer than the upper one,
// so the nearest digits can miss the narrow side while a neighbour one step up fits on the wide side:
// try both neighbours before adding a digit, as a shortest-digits algorithm would find them.
template <class T>
Digits ShortestDigits(T magnitude) {
  constexpr int kMaxDigits = sizeof(T) == sizeof(float) ? 9 : 17;
  for (int precision = 1; precision <= kMaxDigits; ++precision) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*e", precision - 1, static_cast<double>(magnitude));
    const char* e = std::strchr(text, 'e');
    const int exponent = std::atoi(e + 1);
    std::string digits;
    for (const char* c = text; c != e; ++c)
      if (*c != '.') digits += *c;
    std::uint64_t mantissa = std::strtoull(digits.c_str(), nullptr, 10);
    const int scale = exponent - (precision - 1);
    if (!ReadsBackAs(text, magnitude)) {
      if (Fits(mantissa + 1, scale, magnitude))
        ++mantissa;
      else if (mantissa > 1 && Fits(mantissa - 1, scale, magnitude))
        --mantissa;
      else if (precision < kMaxDigits)
        continue;
    }
    digits = std::to_string(mantissa);
    // A neighbour can carry into one more digit (999 + 1) or drop one (100 - 1).
    Digits shortest{digits, scale + static_cast<int>(digits.size()) - 1};
    while (shortest.digits.size() > 1 && shortest.digits.back() == '0') shortest.digits.pop_back();
    return shortest;
  }
  return {"0", 0};  // not reached: kMaxDigits digits always read back
}

// Fixed notation of the digits; values that need zeros before the point are integers, written exactly.
template <class T>
std::string FixedLayout(const Digits& d, T magnitude) {
  const int count = static_cast<int>(d.digits.size());
  if (d.exponent >= count) {
    char text[400];
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(magnitude));
    return text;
  }
  if (d.exponent >= 0) {
    std::string text = d.digits.substr(0, d.exponent + 1);
    if (d.exponent + 1 < count) text += "." + d.digits.substr(d.exponent + 1);
    return text;
  }
  return "0." + std::string(-d.exponent - 1, '0') + d.digits;
}

std::string ScientificLayout(const Digits& d) {
  std::string text = d.digits.substr(0, 1);
  if (d.digits.size() > 1) text += "." + d.digits.substr(1);
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
  return text + exponent;
}

// The length the fixed form has, counted from the digits as to_chars counts it to choose the form.
int FixedLength(const Digits& d) {
  const int count = static_cast<int>(d.digits.size());
  if (d.exponent >= count - 1) return d.exponent + 1;
  if (d.exponent >= 0) return count + 1;
  return count + 1 - d.exponent;
}

std::string NotFinite(bool negative, bool isNan) { return std::string(negative ? "-" : "") + (isNan ? "nan" : "inf"); }

template <class T>
std::string Shortest(T value, bool fixedOnly) {
  const bool negative = std::signbit(value);
  if (!std::isfinite(value)) return NotFinite(negative, std::isnan(value));
  const std::string sign = negative ? "-" : "";
  const T magnitude = std::fabs(value);
  if (magnitude == 0) return sign + "0";
  const Digits d = ShortestDigits(magnitude);
  if (fixedOnly) return sign + FixedLayout(d, magnitude);
  const std::string scientific = ScientificLayout(d);
  if (FixedLength(d) <= static_cast<int>(scientific.size())) return sign + FixedLayout(d, magnitude);
  return sign + scientific;
}

}  // namespace

namespace portable {

bool ReadDouble(std::string_view text, double& out) {
  const std::string_view digits = !text.empty() && text[0] == '-' ? text.substr(1) : text;
  if (digits.empty() || digits[0] == '+' || digits[0] == '-' || std::isspace(static_cast<unsigned char>(digits[0])))
    return false;
  if (digits.size() > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) return false;
  const std::string copy(text);
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size()) return false;
  // Out of range means too large or too small for anything but zero; a denormal result is a value.
  if (errno == ERANGE && (std::isinf(value) || value == 0)) return false;
  out = value;
  return true;
}

std::string ShortestText(float value) { return Shortest(value, false); }
std::string ShortestText(double value) { return Shortest(value, false); }
std::string ShortestFixedText(float value) { return Shortest(value, true); }
std::string ShortestFixedText(double value) { return Shortest(value, true); }

}  // namespace portable

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
namespace {

template <class T>
std::string ToChars(T value, bool fixedOnly) {
  char buffer[400];  // the longest fixed double, DBL_MAX, has 309 digits
  const auto result = fixedOnly ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
                                : std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string ShortestText(float value) { return ToChars(value, false); }
std::string ShortestText(double value) { return ToChars(value, false); }
std::string ShortestFixedText(float value) { return ToChars(value, true); }
std::string ShortestFixedText(double value) { return ToChars(value, true); }
bool ReadDouble(std::string_view text, double& out) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}
#else
std::string ShortestText(float value) { return portable::ShortestText(value); }
std::string ShortestText(double value) { return portable::ShortestText(value); }
std::string ShortestFixedText(float value) { return portable::ShortestFixedText(value); }
std::string ShortestFixedText(double value) { return portable::ShortestFixedText(value); }
bool ReadDouble(std::string_view text, double& out) { return portable::ReadDouble(text, out); }
#endif

}  // namespace engine
