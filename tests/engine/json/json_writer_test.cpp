// The JSON writer: the content layout as the scene and save texts have it, and the classic layout
// of the stored records held byte for byte to the library writer it replaced (strings with broken
// UTF-8, doubles, nesting, empty containers).
#include "engine/json/json_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

using namespace engine;

namespace {

// Runs JsonWriter and nlohmann::json on the same input and compares the texts byte for byte, first
// on picked edge cases and then on pseudo-random sweeps whose fixed seeds make a failure
// repeatable. Strings and doubles are checked alone, then whole documents are read by JsonDocument
// and written in the classic layout. The content layout has no library counterpart and is held to
// literal text, and misuse of the writer is expected to end the process.
std::string Written(std::string_view text) { return JsonString(text); }

// Indent -1 puts the output on one line, and false leaves non-ASCII characters unescaped. The
// replace handler writes U+FFFD for broken UTF-8, where the default handler would throw.
std::string LibraryWritten(std::string_view text) {
  return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string ClassicDouble(double value) {
  JsonWriter writer(JsonFormat::Classic(0));
  writer.Double(value);
  return writer.Text();
}

}  // namespace

TEST(JsonWriter, WritesStringsAsTheLibraryDidEvenWhenTheyAreNotUtf8) {
  // Broken sequences come both cut off by the end of the string and interrupted by another byte.
  // In "\xE2\x82\xE2\x82\xAC" the byte that breaks the first sequence begins a valid one, so it
  // must not be swallowed with the broken part. The control-character case gives its length
  // because it starts with a zero byte.
  const std::string cases[] = {
      "",
      "plain",
      "quote \" and \\ and /",
      std::string("\0\x01\x1f\x7f", 4),
      "\b\f\n\r\t",
      "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",  // two, three and four bytes
      "\x80",
      "\xFF\xFE",
      "\xC3",
      "ab\xC3",
      "\xC3(",
      "\xE2\x82",
      "\xE2\x82(",
      "\xF0\x9F\x98",
      "\xF0\x9F\x98(",
      "\xC0\xAF",
      "\xC1\xBF",  // overlong
      "\xE0\x80\xAF",
      "\xE0\x9F\xBF",  // overlong three-byte forms
      "\xED\xA0\x80",
      "\xED\xBF\xBF",  // surrogates
      "\xF0\x8F\xBF\xBF",
      "\xF4\x90\x80\x80",
      "\xF5\x80\x80\x80",  // overlong, past U+10FFFF
      "\xE2\x82\xE2\x82\xAC",
      "\xF0\x9F\xC3\xA9",
      "x\x80y\xBFz",
  };
  for (const std::string& text : cases) EXPECT_EQ(Written(text), LibraryWritten(text)) << text;

  // And a sweep of short byte strings drawn from the bytes where UTF-8 has its edges.
  const unsigned char alphabet[] = {0x00, 0x1F, 0x20, '"',  '\\', 'a',  0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0,
                                    0xBF, 0xC0, 0xC2, 0xDF, 0xE0, 0xE1, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF};
  std::mt19937 random(7);
  for (int n = 0; n < 20000; ++n) {
    // Lengths run from 0 to 6, enough for a four-byte sequence with neighbours.
    std::string text(random() % 7, '\0');
    for (char& c : text) c = static_cast<char>(alphabet[random() % sizeof alphabet]);
    // An assertion ends the sweep at the first mismatch, and PrintToString makes unprintable bytes
    // readable.
    ASSERT_EQ(Written(text), LibraryWritten(text)) << testing::PrintToString(text);
  }
}

TEST(JsonWriter, WritesClassicDoublesAsTheLibraryDid) {
  // Besides everyday values these hold the largest double, the smallest normal and the smallest
  // subnormal, plus powers of ten on both sides of one. 9007199254740993 is 2^53 + 1, which a
  // double cannot hold, so it is stored as 9007199254740992.
  const double cases[] = {0.0,
                          -0.0,
                          1.0,
                          3.0,
                          -3.0,
                          0.1,
                          2.5,
                          1.0 / 3.0,
                          100.0,
                          1e15,
                          1e16,
                          1e17,
                          1e20,
                          1e-4,
                          1e-5,
                          123456789012345678.0,
                          1.7976931348623157e308,
                          5e-324,
                          2.2250738585072014e-308,
                          0.30000000000000004,
                          9007199254740993.0,
                          12.345};
  for (const double value : cases) EXPECT_EQ(ClassicDouble(value), nlohmann::json(value).dump()) << value;
  std::mt19937_64 random(11);
  for (int n = 0; n < 20000; ++n) {
    // Random bit patterns, rather than random values, spread the sweep over the whole exponent
    // range.
    const uint64_t bits = random();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    // NaN and the infinities have no JSON number; they are checked separately below, where both
    // become null.
    if (!std::isfinite(value)) continue;
    ASSERT_EQ(ClassicDouble(value), nlohmann::json(value).dump()) << bits;
  }
  EXPECT_EQ(ClassicDouble(std::numeric_limits<double>::quiet_NaN()), "null");
  EXPECT_EQ(ClassicDouble(-std::numeric_limits<double>::infinity()), "null");
}

TEST(JsonWriter, TheClassicLayoutIsTheLibrarysPrettyPrint) {
  const char* texts[] = {
      R"({"frames": [], "o": {}, "list": [1, [2, []], {"a": {"b": [{}]}}], "s": "x", "n": null, "f": [1.5, -0.0]})",
      R"([])",
      R"({})",
      R"([[[[1]]]])",
      R"("top")",
  };
  for (const char* text : texts) {
    const JsonDocument document = JsonDocument::Parse(text);
    for (const int indent : {0, 2, 4}) {
      JsonWriter writer(JsonFormat::Classic(indent));
      writer.Value(document.Root());
      // The library's dump(0) still breaks lines, so the writer's indent 0 corresponds to its -1.
      EXPECT_EQ(writer.Text(), nlohmann::ordered_json::parse(text).dump(indent == 0 ? -1 : indent)) << text;
    }
    // Plain nlohmann::json keeps members sorted by name, which makes it the model for
    // membersByName: the first text's members come out as f, frames, list, n, o, s.
    JsonFormat byName = JsonFormat::Classic(0);
    byName.membersByName = true;
    JsonWriter sorted(byName);
    sorted.Value(document.Root());
    EXPECT_EQ(sorted.Text(), nlohmann::json::parse(text).dump()) << text;
  }
}

TEST(JsonWriter, TheContentLayoutKeepsPlainArraysOnOneLine) {
  JsonWriter writer(2);
  writer.BeginObject();
  writer.Key("position");
  writer.BeginArray();
  writer.Float(3.0f);
  writer.Float(-0.0f);
  writer.Double(0.1);
  writer.Double(std::nan(""));
  writer.EndArray();
  // An array stays on its line until a container turns up inside it. Here -1 follows the bracket
  // directly, then the object and each element after it take their own lines, and so does the
  // closing bracket.
  writer.Key("mixed");
  writer.BeginArray();
  writer.Int(-1);
  writer.BeginObject();
  writer.EndObject();
  writer.UInt(UINT64_MAX);
  writer.EndArray();
  writer.Key("empty");
  writer.BeginArray();
  writer.EndArray();
  writer.Key("flag");
  writer.Bool(true);
  writer.EndObject();
  // A whole float loses its fraction (3.0f becomes 3), but negative zero stays -0.0 so its sign is
  // not lost.
  EXPECT_EQ(writer.Text(),
            "{\n  \"position\": [3, -0.0, 0.1, null],\n  \"mixed\": [-1,\n    {},\n    18446744073709551615\n  ],\n"
            "  \"empty\": [],\n  \"flag\": true\n}");
  JsonWriter compact;
  compact.BeginArray();
  // The digits are chosen for a float: widened to double, 1e20f is 100000002004087734272 and would
  // not print as 1e+20.
  compact.Float(1e20f);
  compact.String("a");
  compact.EndArray();
  EXPECT_EQ(compact.Text(), "[1e+20,\"a\"]");
}

TEST(JsonWriterDeathTest, AMismatchedCloseIsAProgrammersMistake) {
  // The block runs in a child process, and the last argument is a regular expression matched
  // against its error output, hence the escaped parentheses.
  EXPECT_DEATH(
      {
        JsonWriter writer;
        writer.BeginArray();
        writer.EndObject();
      },
      "JsonWriter::EndObject\\(\\)");
  // Inside an object a value may only follow a Key().
  EXPECT_DEATH(
      {
        JsonWriter writer;
        writer.BeginObject();
        writer.Int(1);
      },
      "needs a Key\\(\\) first");
}
