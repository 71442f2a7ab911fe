// Shortest round-trip text for floats and doubles, the same bytes on every build: the desktop's
// std::to_chars writes these, but the browser build's C++ library has no floating-point to_chars, and
// saves, replays and state dumps must read the same on both.
#pragma once

#include <string>
#include <string_view>

namespace engine {

/// The shortest text that reads back as the same value, as std::to_chars(first, last, value) writes
/// it: fixed or scientific ("1e+20", "1.5e-07"), whichever is shorter, fixed on a tie. "inf", "-inf",
/// "nan" and "-nan" for values that are not finite.
std::string ShortestText(float value);
std::string ShortestText(double value);

/// The shortest fixed-notation text that reads back as the same value, as
/// std::to_chars(first, last, value, std::chars_format::fixed) writes it.
std::string ShortestFixedText(float value);
std::string ShortestFixedText(double value);

/// Reads the whole text as a decimal number as std::from_chars does: an optional '-', digits with an
/// optional point and exponent, or "inf"/"nan"; false for anything else (spaces, '+', hex) and for
/// values out of range.
bool ReadDouble(std::string_view text, double& out);

/// The forms above as the browser build computes them, from correctly rounded printf digits; where
/// the library has floating-point to_chars and from_chars (the desktop) those serve instead, and
/// the tests hold these to them.
namespace portable {
std::string ShortestText(float value);
std::string ShortestText(double value);
std::string ShortestFixedText(float value);
std::string ShortestFixedText(double value);
bool ReadDouble(std::string_view text, double& out);
}  // namespace portable

}  // namespace engine
