#include "engine/core/text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/json/number_format.h"

namespace engine {
namespace {

// Shortest round-trip digits, written the way the game's texts show numbers: plain decimals for
// ordinary magnitudes, "1E-05" / "1E+15" beyond them.
template <class T>
std::string FormatShortest(T value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  std::string text = ShortestText(value);
  auto e = text.find('e');
  if (e == std::string::npos) return text;
  // The shortest form is scientific: rewrite its exponent as E+XX / E-XX with at least two digits.
  std::string mantissa = text.substr(0, e);
  int exponent = std::stoi(text.substr(e + 1));
  const T magnitude = std::fabs(value);
  if (magnitude >= T(1e-5) && magnitude < T(1e15)) {
    return ShortestFixedText(value);
  }
  char exponentText[16];
  std::snprintf(exponentText, sizeof exponentText, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return mantissa + exponentText;
}

}  // namespace

std::string FormatFloat(float value) { return FormatShortest(value); }
std::string FormatDouble(double value) { return FormatShortest(value); }

}  // namespace engine
