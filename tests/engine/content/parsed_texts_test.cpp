// Content texts parsed once per process: a repeated text shares its document, any other text gets
// its own, and a text that is not JSON stays a fault however often it is asked for.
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

}  // namespace
