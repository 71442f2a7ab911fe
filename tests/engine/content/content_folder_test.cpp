// Reading texts of the content folder: a text read before comes back from memory only while its file
// is what it was, so an edited, replaced or removed file reads as it is now, and a link can still not
// lead out of the folder.
#include "engine/content/content_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

#include "tests/support/test_runtime.h"

using namespace engine;
using testing::HasSubstr;
using testing_support::TempDir;

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Read twice while static objects are still being made, as the benchmarks list the levels of the
// build before main() runs.
const std::string kBuildListBeforeMain[2] = {
    ContentFolder(testing_support::ShippedContentDir()).ReadText("build.json").Value(),
    ContentFolder(testing_support::ShippedContentDir()).ReadText("build.json").Value()};

TEST(ContentFolderTest, AFileCanBeReadBeforeMainRuns) {
  EXPECT_THAT(kBuildListBeforeMain[0], HasSubstr("\"scenes\""));
  EXPECT_EQ(kBuildListBeforeMain[1], kBuildListBeforeMain[0]);
}

TEST(ContentFolderTest, APathIsNamedInItsNormalFormOrRefused) {
  struct Case {
    const char* path;
    const char* normal;  // nullptr: refused
  };
  const Case cases[] = {
      {"prefabs/gate.json", "prefabs/gate.json"},
      {"gate.json", "gate.json"},
      {"prefabs/.hidden/gate.json", "prefabs/.hidden/gate.json"},
      {"a/.../b..json", "a/.../b..json"},
      {"prefabs/./gate.json", "prefabs/gate.json"},
      {"prefabs//gate.json", "prefabs/gate.json"},
      {"./gate.json", "gate.json"},
      {"prefabs/../gate.json", "gate.json"},
      {"a/b/../../c/gate.json", "c/gate.json"},
      {"prefabs/", nullptr},
      {"prefabs/gate.json/.", nullptr},
      {"prefabs/gate.json/..", nullptr},
      {"../gate.json", nullptr},
      {"prefabs/../../gate.json", nullptr},
      {"/prefabs/gate.json", nullptr},
      {"prefabs\\gate.json", nullptr},
      {".", nullptr},
      {"..", nullptr},
      {"", nullptr},
  };
  const ContentFolder folder("content");
  for (const Case& c : cases) {
    const Result<std::string> normal = folder.Normalize(c.path);
    if (c.normal) {
      ASSERT_TRUE(normal) << c.path << ": " << normal.Error();
      EXPECT_EQ(normal.Value(), c.normal) << c.path;
    } else {
      EXPECT_FALSE(normal) << c.path << " gave " << normal.Value();
    }
  }
  EXPECT_FALSE(folder.Normalize(std::string_view("a\0b.json", 8))) << "a name with a zero byte";
}

TEST(ContentFolderTest, AFileChangedAfterItWasReadReadsAsItIsNow) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& file, const fs::path& outside)> change;
    std::string text;   // what the second read gives; empty when it fails
    std::string fault;  // part of the reason it fails
  };
  const Case cases[] = {
      // Written again at once: the same length, and the same times at the clock's step.
      {"rewritten in place", [](const fs::path& file, const fs::path&) { Write(file, R"({"name": "Wall"})"); },
       R"({"name": "Wall"})", ""},
      {"replaced by another file",
       [](const fs::path& file, const fs::path&) {
         Write(fs::path(file).concat(".new"), R"({"name": "Ramp"})");
         fs::rename(fs::path(file).concat(".new"), file);
       },
       R"({"name": "Ramp"})", ""},
      {"removed", [](const fs::path& file, const fs::path&) { fs::remove(file); }, "", "no such file"},
      {"a folder now",
       [](const fs::path& file, const fs::path&) {
         fs::remove(file);
         fs::create_directory(file);
       },
       "", "no such file"},
      {"a link out of the folder now",
       [](const fs::path& file, const fs::path& outside) {
         Write(outside / "secret.json", R"({"name": "Gate"})");
         fs::remove(file);
         fs::create_symlink(outside / "secret.json", file);
       },
       "", "inside the content folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir content;
    TempDir outside;
    const fs::path file = content.Path() / "prefabs/gate.json";
    Write(file, R"({"name": "Gate"})");
    const ContentFolder folder(content.Path());
    const Result<std::string> first = folder.ReadText("prefabs/gate.json");
    ASSERT_TRUE(first) << first.Error();
    EXPECT_EQ(first.Value(), R"({"name": "Gate"})");
    ASSERT_TRUE(folder.ReadParsed("prefabs/gate.json"));
    c.change(file, outside.Path());
    // Asked the way the first read was, and by another spelling of the same path.
    for (const char* path : {"prefabs/gate.json", "prefabs/../prefabs/./gate.json"}) {
      const Result<std::string> again = folder.ReadText(path);
      if (c.text.empty()) {
        ASSERT_FALSE(again) << path << " read " << again.Value();
        EXPECT_THAT(again.Error(), HasSubstr(c.fault)) << path;
      } else {
        ASSERT_TRUE(again) << path << ": " << again.Error();
        EXPECT_EQ(again.Value(), c.text) << path;
      }
      // The text with its document reads the file as it is now too, the document the text's own.
      const Result<ContentFolder::ParsedFile> parsed = folder.ReadParsed(path);
      ASSERT_EQ(static_cast<bool>(parsed), static_cast<bool>(again)) << path;
      if (!parsed) continue;
      EXPECT_EQ(*parsed.Value().text, c.text) << path;
      ASSERT_TRUE(parsed.Value().document->Ok()) << path;
      EXPECT_EQ(parsed.Value().document->Root().Member("name").String(),
                JsonDocument::Parse(c.text).Root().Member("name").String())
          << path;
    }
  }
}

TEST(ContentFolderTest, AFolderThatNowLeadsToOtherFilesReadsThoseFiles) {
  // The shipped content has stood unchanged long enough for its texts to be kept after one read; the
  // folder is reached through a link that is then pointed at other files under the same names.
  TempDir root;
  const fs::path shipped = testing_support::ShippedContentDir();
  const fs::path link = root.Path() / "content";
  fs::create_directory_symlink(shipped, link);
  const ContentFolder folder(link);
  const Result<std::string> shippedText = folder.ReadText("build.json");
  ASSERT_TRUE(shippedText) << shippedText.Error();
  ASSERT_THAT(shippedText.Value(), HasSubstr("\"scenes\""));

  const fs::path other = root.Path() / "other";
  Write(other / "build.json", R"({"scenes": ["main.json"]})");
  fs::remove(link);
  fs::create_directory_symlink(other, link);
  const Result<std::string> otherText = folder.ReadText("build.json");
  ASSERT_TRUE(otherText) << otherText.Error();
  EXPECT_EQ(otherText.Value(), R"({"scenes": ["main.json"]})");
  fs::remove(other / "build.json");
  EXPECT_FALSE(folder.ReadText("build.json"));
}

}  // namespace
