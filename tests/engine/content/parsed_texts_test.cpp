// Content texts parsed once per process: a repeated text shares its document, any other text gets
// its own, and a text that is not JSON stays a fault however often it is asked for. A text with
// parameters put in is shared only while its file, its values and its text are all the same.
#include "engine/content/parsed_texts.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

TEST(ParsedTextsTest, TheSameTextSharesOneDocumentAndAnyOtherTextGetsItsOwn) {
  const std::string text = R"({"objects": [{"name": "Gate"}]} // a gate)";
  const auto first = ParseContentText(text);
  // A copy of the text, not the same buffer: the cache goes by what the text says.
  const auto again = ParseContentText(std::string(text));
  ASSERT_TRUE(first->Ok());
  EXPECT_EQ(first.get(), again.get());
  EXPECT_EQ(first->Root().Member("objects").At(0).Member("name").String(), "Gate");

  struct Case {
    const char* what;
    std::string text;
  };
  const Case others[] = {
      {"another value", R"({"objects": [{"name": "Wall"}]} // a gate)"},
      {"only the spacing differs", R"({"objects": [{"name":"Gate"}]} // a gate)"},
      {"only the comment differs", R"({"objects": [{"name": "Gate"}]} // a wall)"},
  };
  for (const Case& other : others) {
    SCOPED_TRACE(other.what);
    const auto document = ParseContentText(other.text);
    ASSERT_TRUE(document->Ok());
    EXPECT_NE(document.get(), first.get());
    EXPECT_EQ(ParseContentText(other.text).get(), document.get());
  }
  EXPECT_EQ(ParseContentText(others[0].text)->Root().Member("objects").At(0).Member("name").String(), "Wall");
}

TEST(ParsedTextsTest, ATextThatIsNotJsonStaysAFaultWithItsReason) {
  const std::string broken = R"({"objects": [)";
  const auto first = ParseContentText(broken);
  const auto again = ParseContentText(broken);
  EXPECT_FALSE(first->Ok());
  EXPECT_FALSE(again->Ok());
  EXPECT_FALSE(first->Error().empty());
  EXPECT_EQ(again->Error(), first->Error());
}

std::string NameOfFirst(const Result<std::shared_ptr<const JsonDocument>>& parsed) {
  if (!parsed || !parsed.Value()->Ok()) return "(no document)";
  return std::string(parsed.Value()->Root().Member("objects").At(0).Member("name").String());
}

TEST(ParsedTextsTest, ATextWithValuesIsSharedOnlyWhileFileValuesAndTextAreTheSame) {
  const std::string text = R"({"parameters": {"x": 1}, "objects": [{"name": "Post {x} {xy}"}]})";
  const ParameterValues one = {{"x", "1"}};
  const auto first = ParseContentTextWith("post.json", text, one);
  ASSERT_TRUE(first) << first.Error();
  EXPECT_EQ(NameOfFirst(first), "Post 1 {xy}");
  EXPECT_EQ(ParseContentTextWith("post.json", std::string(text), one).Value().get(), first.Value().get());

  struct Case {
    const char* what;
    std::string file, text;
    ParameterValues values;
    const char* name;
  };
  const Case others[] = {
      {"another value", "post.json", text, {{"x", "2"}}, "Post 2 {xy}"},
      // Names and values that would read the same run together.
      {"a name and value that run together", "post.json", text, {{"x", "y1"}}, "Post y1 {xy}"},
      {"the name that takes in the value's first letter", "post.json", text, {{"xy", "1"}}, "Post {x} 1"},
      {"the file edited", "post.json", R"({"objects": [{"name": "Pole {x}"}]})", one, "Pole 1"},
      {"another file", "pole.json", R"({"objects": [{"name": "Pole {x}"}]})", one, "Pole 1"},
  };
  for (const Case& other : others) {
    SCOPED_TRACE(other.what);
    const auto parsed = ParseContentTextWith(other.file, other.text, other.values);
    EXPECT_EQ(NameOfFirst(parsed), other.name);
    EXPECT_NE(parsed.Value().get(), first.Value().get());
  }
  // The text as it was before the edit is put in again, not taken from the edited one.
  EXPECT_EQ(NameOfFirst(ParseContentTextWith("post.json", text, one)), "Post 1 {xy}");
}

TEST(ParsedTextsTest, AFaultOfTheValuesIsTheMessageOfPuttingThemIn) {
  const auto parsed = ParseContentTextWith("post.json", R"({"objects": [{"name": "=x + w"}]})", {{"x", "1"}});
  ASSERT_FALSE(parsed);
  EXPECT_NE(parsed.Error().find("post.json"), std::string::npos) << parsed.Error();
  EXPECT_NE(parsed.Error().find("\"w\""), std::string::npos) << parsed.Error();
}

}  // namespace
