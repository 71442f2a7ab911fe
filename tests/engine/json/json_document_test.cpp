// The JSON reader: values and error texts exactly as the library parser gives them (the library is
// the oracle here), and the places of values and member names in the text, comments and all.
#include "engine/json/json_document.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/json/json_writer.h"

using namespace engine;

namespace {

// Two-space indentation matches the library's dump(2), which lets the tests compare whole trees as
// text.
std::string Pretty(JsonNode node) {
  JsonWriter writer(JsonFormat::Classic(2));
  writer.Value(node);
  return writer.Text();
}

/// The library's message for a text it rejects, without the exception's tag.
std::string LibraryError(std::string_view text, bool comments) {
  try {
    // The null callback is followed by two flags: the first makes a rejected text throw, the
    // second lets the parser skip comments.
    const nlohmann::json parsed = nlohmann::json::parse(text.begin(), text.end(), nullptr, true, comments);
    (void)parsed;
  } catch (const nlohmann::json::exception& error) {
    std::string message = error.what();
    // The message starts with a bracketed tag such as "[json.exception.parse_error.101] ", and the
    // cut keeps what follows the first "] ".
    return message.substr(message.find("] ") + 2);
  }
  // An accepted text gives an empty string, which no real error message equals.
  return "";
}

// Every value's text, cut out by its offsets, reads as the same value; every member name's text
// reads as its name.
void ExpectPlacesHold(std::string_view text, JsonNode node) {
  // Offsets count from the start of the whole document, so the recursion hands down the full text
  // and never this slice.
  const std::string_view own = text.substr(node.Begin(), node.End() - node.Begin());
  // Comments are allowed here because the slice of an object or array includes those written
  // between its children.
  const JsonDocument again = JsonDocument::Parse(own, true);
  // A failed assertion leaves only this call; the callers go on to check the remaining siblings.
  ASSERT_TRUE(again.Ok()) << "\"" << own << "\" at " << node.Begin() << ": " << again.Error();
  EXPECT_EQ(Pretty(again.Root()), Pretty(node)) << own;
  for (size_t i = 0; i < node.Size(); ++i) {
    // Members are taken by index because a name lookup would not test the order of the members.
    const JsonNode child = node.Kind() == JsonKind::Object ? node.MemberValue(i) : node.At(i);
    if (node.Kind() == JsonKind::Object) {
      const JsonDocument name =
          JsonDocument::Parse(text.substr(child.NameBegin(), child.NameEnd() - child.NameBegin()));
      EXPECT_EQ(name.Root().String(), node.MemberName(i));
    } else {
      EXPECT_EQ(child.NameBegin(), JsonNode::npos);
    }
    ExpectPlacesHold(text, child);
  }
}

// Shared by the next two tests. The texts cover escapes and a surrogate pair, the ends of the
// 64-bit integer ranges and a number beyond them, a leading byte order mark, repeated names at two
// depths, a bare string and number as root, and an escaped member name.
const char* const kTexts[] = {
    R"({"a": 1, "b": [true, false, null], "c": {"d": "e\"f\\g\u00e9\ud83d\ude00"}, "e": []})",
    R"([0, -0, -1, 18446744073709551615, 9223372036854775808, -9223372036854775808, 1.0, -0.0, 1e20,
        1E-7, 0.1, 123456789012345678901234567890, 2.5e+3])",
    "\xEF\xBB\xBF  {\"bom\" :\t\"first\" ,\r\n \"x\":{ } }  ",
    R"({"same": 1, "other": 2, "same": [3, {"same": 4}]})",
    R"("just a string")",
    R"(  -12.5e-3  )",
    R"({"\u0041": {"nested": [[[]], [{}], {"k": [1, [2, [3]]]}]}})",
};

}  // namespace

TEST(JsonDocument, ReadsEveryValueAsTheLibraryParserDoes) {
  for (const char* text : kTexts) {
    const JsonDocument document = JsonDocument::Parse(text);
    ASSERT_TRUE(document.Ok()) << text << ": " << document.Error();
    // The ordered variant keeps members as written; plain nlohmann::json would sort them by name
    // and the texts would differ.
    EXPECT_EQ(Pretty(document.Root()), nlohmann::ordered_json::parse(text).dump(2)) << text;
  }
}

TEST(JsonDocument, GivesEachValueAndMemberNameItsPlaceInTheText) {
  for (const char* text : kTexts) {
    const JsonDocument document = JsonDocument::Parse(text);
    ASSERT_TRUE(document.Ok()) << text;
    ExpectPlacesHold(text, document.Root());
  }
  // Comments between and inside values, of both kinds, hold no place.
  const std::string text =
      "// head\n{/* a */\"objects\" /* b */: [ // c\r {\"name\": \"A\"}, /* d */ 12 /**/ ]}// tail";
  // The carriage return after c has to end that line comment. If only a newline did, the comment
  // would swallow the rest of the text and the array would never close.
  const JsonDocument document = JsonDocument::Parse(text, true);
  ASSERT_TRUE(document.Ok()) << document.Error();
  ExpectPlacesHold(text, document.Root());
  const JsonNode objects = document.Root().Member("objects");
  EXPECT_EQ(text.substr(objects.NameBegin(), objects.NameEnd() - objects.NameBegin()), "\"objects\"");
  EXPECT_EQ(text.substr(objects.Begin(), objects.End() - objects.Begin()),
            "[ // c\r {\"name\": \"A\"}, /* d */ 12 /**/ ]");
  // The span stops right after the digits, leaving out the spaces and comments on both sides.
  EXPECT_EQ(text.substr(objects.At(1).Begin(), objects.At(1).End() - objects.At(1).Begin()), "12");
  // The head comment takes seven characters and its newline one, so the brace sits at offset 8.
  EXPECT_EQ(document.Root().Begin(), 8u);
  EXPECT_EQ(document.Root().End(), text.find("// tail"));
  // End is one past the last character, so the closing brace is found just before it.
  EXPECT_EQ(text[document.Root().End() - 1], '}');
}

// The two spans of such a member come from different writings: the value's offsets point at the
// later [3], while the name's offsets stay at 1, where the first "same" begins.
TEST(JsonDocument, ANameWrittenTwiceHoldsTheLaterValueAtTheFirstPlace) {
  const std::string text = R"({"same": 1, "other": 2, "same": [3]})";
  const JsonDocument document = JsonDocument::Parse(text);
  const JsonNode root = document.Root();
  ASSERT_EQ(root.Size(), 2u);
  EXPECT_EQ(root.MemberName(0), "same");
  EXPECT_EQ(root.Member("same").Kind(), JsonKind::Array);
  EXPECT_EQ(root.Member("same").Begin(), text.find("[3]"));
  EXPECT_EQ(root.Member("same").NameBegin(), 1u);
}

TEST(JsonDocument, NumbersKeepTheirKindAndRange) {
  const JsonDocument document = JsonDocument::Parse("[18446744073709551615, -9223372036854775808, 7, 7.0, -0]");
  const JsonNode root = document.Root();
  uint64_t big = 0;
  int64_t value = 0;
  EXPECT_TRUE(root.At(0).UInt64(big));
  EXPECT_EQ(big, UINT64_MAX);
  // The value is above INT64_MAX, so the signed read refuses it instead of wrapping; the negative
  // number below is refused by the unsigned read in the same way.
  EXPECT_FALSE(root.At(0).Int64(value));
  EXPECT_TRUE(root.At(1).Int64(value));
  EXPECT_EQ(value, INT64_MIN);
  EXPECT_FALSE(root.At(1).UInt64(big));
  EXPECT_TRUE(root.At(2).IsUnsigned());
  EXPECT_EQ(root.At(3).Kind(), JsonKind::Number);
  // Written with a fraction, 7.0 stays a floating-point number and is not read as an integer,
  // although its value is whole and it is quoted as 7.
  EXPECT_FALSE(root.At(3).Int64(value));
  EXPECT_EQ(root.At(4).Kind(), JsonKind::Integer);
  // The minus sign makes -0 a signed integer, even though its value is zero.
  EXPECT_FALSE(root.At(4).IsUnsigned());
  EXPECT_EQ(root.At(3).Quote(), "7");
  EXPECT_EQ(root.At(0).Quote(), "18446744073709551615");
}

TEST(JsonDocument, ATextThatIsNotJsonSaysWhereAsTheLibraryDoes) {
  struct Case {
    const char* text;
    bool comments;
  };
  // Among the cases, the byte C3 opens a two-byte UTF-8 sequence that 28 cannot continue, a raw
  // tab stands inside a string, and the last text holds two of the three bytes of a byte order
  // mark.
  const Case cases[] = {
      {"", false},
      {"{\"a\": }", false},
      {"{\"a\" 1}", false},
      {"[1, 2,]", false},
      {"{\"a\": 1} x", false},
      {"\"\xC3\x28\"", false},
      {"\"tab\there\"", false},
      {"// comment\n{}", false},
      {"{} /* open", true},
      {"[1,\n 2,\n tru]", true},
      {"\xEF\xBB", false},
  };
  for (const Case& c : cases) {
    const JsonDocument document = JsonDocument::Parse(c.text, c.comments);
    EXPECT_FALSE(document.Ok()) << c.text;
    EXPECT_EQ(document.Error(), LibraryError(c.text, c.comments)) << c.text;
    EXPECT_TRUE(document.Root().IsMissing());
  }
  // Spelled out, so that a change in the library's own wording is noticed as well. Column 5 is the
  // bracket after " tru", the character at which the literal breaks off.
  EXPECT_EQ(JsonDocument::Parse("[1,\n 2,\n tru]").Error(),
            "parse error at line 3, column 5: syntax error while parsing value - invalid literal; last read: "
            "'2,<U+000A> tru]'");
  EXPECT_TRUE(JsonDocument::Parse("// comment\n{}", true).Ok());
}

TEST(JsonDocument, ANumberTooLargeForADoubleSaysWhereItIs) {
  // The library refuses it after reading it and names no place; ours names the number's own.
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"1e999", "parse error at line 1, column 1: number overflow parsing '1e999'"},
      {"{\"a\": [1,\n  -1e400]}", "parse error at line 2, column 3: number overflow parsing '-1e400'"},
      {"// x\n\n   {\"b\": 1e400}", "parse error at line 3, column 10: number overflow parsing '1e400'"},
  };
  for (const Case& c : cases) {
    const JsonDocument document = JsonDocument::Parse(c.text, true);
    EXPECT_FALSE(document.Ok()) << c.text;
    EXPECT_EQ(document.Error(), c.error) << c.text;
  }
}

TEST(JsonDocument, NamesWrittenTwiceAreListedWithBothPlaces) {
  const JsonDocument document = JsonDocument::Parse("{\"a\": 1, \"b\": {\"c\": 1,\n \"c\": 2, \"c\": 3}, \"a\": 4}");
  ASSERT_TRUE(document.Ok());
  // The list covers only the object it is asked of: the root reports a, and the repeated c has to
  // be asked for on b.
  const std::vector<JsonRepeatedMember> top = document.Root().RepeatedMembers();
  ASSERT_EQ(top.size(), 1u);
  EXPECT_EQ(top[0].name, "a");
  EXPECT_EQ(top[0].first.Text(), "line 1, column 2");
  EXPECT_EQ(top[0].later.Text(), "line 2, column 19");
  const std::vector<JsonRepeatedMember> inner = document.Root().Member("b").RepeatedMembers();
  ASSERT_EQ(inner.size(), 2u) << "every later writing counts, each against the first";
  for (const JsonRepeatedMember& repeated : inner) {
    EXPECT_EQ(repeated.name, "c");
    EXPECT_EQ(repeated.first.Text(), "line 1, column 16");
  }
  EXPECT_EQ(inner[0].later.Text(), "line 2, column 2");
  EXPECT_EQ(inner[1].later.Text(), "line 2, column 10");
  EXPECT_TRUE(document.Root().Member("b").Member("c").RepeatedMembers().empty());
  EXPECT_EQ(document.Root().Member("b").Member("c").Place().Text(), "line 1, column 16");
}

TEST(JsonDocument, AMissingMemberAnswersEmpty) {
  const JsonDocument document = JsonDocument::Parse(R"({"a": [1]})");
  const JsonNode missing = document.Root().Member("b");
  EXPECT_TRUE(missing.IsMissing());
  EXPECT_EQ(missing.Describe(), "nothing");
  EXPECT_EQ(missing.Size(), 0u);
  EXPECT_EQ(missing.Begin(), JsonNode::npos);
  // Asking an array for a member, or for an index past its end, gives a missing node too, so
  // lookups can be chained without testing each step.
  EXPECT_TRUE(document.Root().Member("a").Member("x").IsMissing());
  EXPECT_TRUE(document.Root().Member("a").At(1).IsMissing());
  EXPECT_EQ(document.Root().Member("a").MemberName(0), "");
}
