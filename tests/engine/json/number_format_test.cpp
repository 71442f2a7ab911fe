// The browser build's shortest round-trip number text held byte for byte to the desktop's
// std::to_chars and std::from_chars, so that saves, replays and state dumps read the same on both.
#include "engine/json/number_format.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

using namespace engine;

namespace {

template <class T>
std::string ToChars(T value) {
  // std::to_chars writes no terminating null, so the string is built from the start of the buffer
  // to the returned end.
  char buffer[400];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

template <class T>
std::string ToCharsFixed(T value) {
  // Fixed form spells out every place: the largest double takes 309 digits and 5e-324 takes 326
  // characters, so 400 is enough and the error code is not looked at.
  char buffer[400];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed).ptr);
}

template <class T>
void ExpectSameAsToChars(T value) {
  // Comparing text instead of values tells -0 from 0 and lets NaN be checked, which == could not
  // do.
  EXPECT_EQ(portable::ShortestText(value), ToChars(value)) << "bits of a " << sizeof(T) * 8 << "-bit value";
  EXPECT_EQ(portable::ShortestFixedText(value), ToCharsFixed(value)) << "fixed, " << sizeof(T) * 8 << "-bit value";
}

template <class T, class Bits>
T FromBits(Bits bits) {
  // Equal sizes keep the copy from reading past the bits or leaving part of the value unset.
  static_assert(sizeof(T) == sizeof(Bits));
  T value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

}  // namespace

TEST(NumberFormat, WritesTrickyValuesAsToCharsDoes) {
  using F = std::numeric_limits<float>;
  using D = std::numeric_limits<double>;
  // Powers of two (whose lower neighbour is nearer), the ends of each range, integers past the
  // mantissa (written exactly in fixed form), the fixed/scientific tie lengths, and the game's own.
  const float floats[] = {
      0.0f,         -0.0f,     1.0f,       0.1f,      0.3f,          2.5f,           270.0f,          482.5f,
      1e-5f,        1.5e-7f,   1e15f,      1e20f,     123456792,     16777216,       8388608.5f,      9.999999e-5f,
      100000.0f,    1e7f,      1234567.0f, 0.02f,     1.0f / 3.0f,   F::min(),       F::denorm_min(), F::max(),
      F::epsilon(), 0x1p-126f, 0x1p90f,    0x1p-100f, F::infinity(), -F::infinity(), F::quiet_NaN(),  -F::quiet_NaN()};
  for (float value : floats) ExpectSameAsToChars(value);
  // 9007199254740993 is 2^53 + 1, which a double cannot hold, so the literal becomes
  // 9007199254740992 before it is tested.
  const double doubles[] = {0.0,
                            -0.0,
                            0.1,
                            0.3,
                            1.0 / 3.0,
                            1e23,
                            9007199254740993.0,
                            123456789012345678.0,
                            5e-324,
                            D::min(),
                            D::max(),
                            D::epsilon(),
                            0x1p-1022,
                            0x1p1000,
                            0x1p-1000,
                            1e-5,
                            1e15,
                            1e16,
                            1e21,
                            1e22,
                            299792458.0,
                            0.000123,
                            1e100,
                            D::infinity(),
                            -D::infinity(),
                            D::quiet_NaN()};
  for (double value : doubles) ExpectSameAsToChars(value);
}

TEST(NumberFormat, WritesEveryPowerOfTwoAndItsNeighboursAsToCharsDoes) {
  // The exponent goes above the 23 mantissa bits: 127 with low 0 is 1.0, low 1 is the next float
  // up, and 0x7fffff is the last one below 2.0. Exponent 0 gives zero and subnormals; 255, left
  // out here, holds infinity and NaN.
  for (std::uint32_t exponent = 0; exponent < 255; ++exponent)
    for (std::uint32_t low : {0u, 1u, 0x7fffffu}) ExpectSameAsToChars(FromBits<float>(exponent << 23 | low));
  // The same walk for doubles, with 52 mantissa bits and 2047 as the exponent left out.
  for (std::uint64_t exponent = 0; exponent < 2047; ++exponent)
    for (std::uint64_t low : {std::uint64_t{0}, std::uint64_t{1}, (std::uint64_t{1} << 52) - 1})
      ExpectSameAsToChars(FromBits<double>(exponent << 52 | low));
}

TEST(NumberFormat, WritesRandomBitPatternsAsToCharsDoes) {
  // The fixed seed repeats the same patterns on each run, so a failure can be reproduced.
  std::mt19937_64 random(20261224);
  for (int i = 0; i < 20000; ++i) {
    ExpectSameAsToChars(FromBits<float>(static_cast<std::uint32_t>(random())));
    ExpectSameAsToChars(FromBits<double>(static_cast<std::uint64_t>(random())));
  }
  // Values of the size the game writes: positions, times, gains.
  std::uniform_real_distribution<float> ordinary(-2000.0f, 2000.0f);
  // Random bits spread over all exponents and seldom land in this range, so it gets a pass of its
  // own.
  for (int i = 0; i < 20000; ++i) ExpectSameAsToChars(ordinary(random));
}

TEST(NumberFormat, ReadsDoublesAsFromCharsDoes) {
  const char* texts[] = {"1",   "0.5", "-2.25", "1e3", "2.5E-3", ".5",  "5.",    "0",        "-0",     "+1",
                         " 1",  "1 ",  "0x10",  "inf", "-inf",   "nan", "1e400", "-1e400",   "1e-400", "1e-310",
                         "abc", "",    "-",     "1e",  "1.2.3",  "--1", "12a",   "infinity", "0.1e+2"};
  for (const char* text : texts) {
    const std::string_view view(text);
    double expected = -7, read = -7;
    const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), expected);
    // std::from_chars succeeds on a readable prefix, so the end has to be checked too: "12a" reads
    // 12 and stops at the a, which counts as refused. A leading plus or space is refused outright,
    // and 1e400 reports a range error.
    const bool fromCharsReads = error == std::errc() && end == view.data() + view.size();
    EXPECT_EQ(portable::ReadDouble(view, read), fromCharsReads) << '"' << text << '"';
    // For a refused text only the refusal has to agree; what is left in the output is not
    // compared.
    if (fromCharsReads) {
      EXPECT_EQ(ToChars(read), ToChars(expected)) << '"' << text << '"';
    }
  }
}
