// Where the game looks for its content and keeps its saves: installed, in the build folder, copied
// elsewhere, or told on the command line.
#include "app/game_folders.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/test_runtime.h"

namespace {

namespace fs = std::filesystem;

/// A machine in a folder: an unpacked package (usr/bin, usr/share/longstride), a build folder with
/// its executable's folder, and a source tree with content.
class ContentSearchTest : public ::testing::Test {
 protected:
  ContentSearchTest() {
    for (const fs::path& folder : {Root() / "usr/bin", Installed(), BuildApp(), Source(), Root() / "copy"})
      fs::create_directories(folder);
    MakeContent(Installed());
    MakeContent(Source());
  }
  fs::path Root() const { return temp.Path(); }
  fs::path Installed() const { return Root() / "usr/share/longstride"; }
  fs::path BuildApp() const { return Root() / "build/app"; }
  fs::path Source() const { return Root() / "src/content"; }
  static void MakeContent(const fs::path& folder) { std::ofstream(folder / "build.json") << "{}"; }
  ContentSearch From(const fs::path& executableDir) const {
    return {executableDir, "../share/longstride", BuildApp(), Source()};
  }

  testing_support::TempDir temp;
};

TEST_F(ContentSearchTest, EachPlaceTheExecutableRunsFromFindsItsOwnContent) {
  struct Case {
    const char* name;
    fs::path executableDir;
    fs::path expected;
  };
  const Case cases[] = {
      {"installed", Root() / "usr/bin", Installed()},
      {"build folder", BuildApp(), Source()},
      // The same folder spelt another way is still the build folder.
      {"build folder through ..", Root() / "build/app/../app", Source()},
  };
  for (const Case& c : cases) {
    auto found = FindContentFolder({}, From(c.executableDir));
    ASSERT_TRUE(found) << c.name << ": " << found.Error();
    EXPECT_EQ(fs::weakly_canonical(found.Value()), fs::weakly_canonical(c.expected)) << c.name;
  }
}

TEST_F(ContentSearchTest, AnInstalledOrCopiedBinaryNeverFallsBackToTheSourceTree) {
  fs::remove(Installed() / "build.json");
  auto installed = FindContentFolder({}, From(Root() / "usr/bin"));
  ASSERT_FALSE(installed);
  EXPECT_NE(installed.Error().find((Root() / "usr/share/longstride").string()), std::string::npos) << installed.Error();
  EXPECT_NE(installed.Error().find("pass --content DIR"), std::string::npos) << installed.Error();
  EXPECT_FALSE(FindContentFolder({}, From(Root() / "copy")));
}

TEST_F(ContentSearchTest, ContentBesideTheExecutableIsTriedAfterTheInstalledFolder) {
  fs::create_directories(Root() / "copy/content");
  MakeContent(Root() / "copy/content");
  auto found = FindContentFolder({}, From(Root() / "copy"));
  ASSERT_TRUE(found) << found.Error();
  EXPECT_EQ(found.Value(), Root() / "copy/content");
  const std::vector<fs::path> order = ContentCandidates(From(Root() / "usr/bin"));
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0], Installed());
}

TEST_F(ContentSearchTest, TheContentOptionWinsAndMustHoldABuildList) {
  auto chosen = FindContentFolder(Source(), From(Root() / "usr/bin"));
  ASSERT_TRUE(chosen) << chosen.Error();
  EXPECT_EQ(chosen.Value(), Source());
  // A wrong --content is refused, not replaced by the installed content.
  auto wrong = FindContentFolder(Root() / "copy", From(Root() / "usr/bin"));
  ASSERT_FALSE(wrong);
  EXPECT_NE(wrong.Error().find("--content must name a content folder"), std::string::npos) << wrong.Error();
}

TEST(DataFolderPathTest, FollowsTheXdgRulesUnlessTheCommandLineNamesAFolder) {
  struct Case {
    const char* dataDir;
    const char* xdg;
    const char* home;
    const char* expected;  // nullptr: no folder
  };
  const Case cases[] = {
      {"/d", "/xdg", "/home/p", "/d"},
      {"", "/xdg", "/home/p", "/xdg/longstride"},
      {"", "", "/home/p", "/home/p/.local/share/longstride"},
      {"", nullptr, "/home/p", "/home/p/.local/share/longstride"},
      // Relative values are invalid in the XDG rules: they would move with the working folder.
      {"", "relative/data", "/home/p", "/home/p/.local/share/longstride"},
      {"", nullptr, nullptr, nullptr},
      {"", "relative/data", "", nullptr},
  };
  for (const Case& c : cases) {
    const std::string label = std::string("dataDir=") + c.dataDir + " XDG_DATA_HOME=" + (c.xdg ? c.xdg : "(unset)") +
                              " HOME=" + (c.home ? c.home : "(unset)");
    auto folder = DataFolderPath(c.dataDir, c.xdg, c.home);
    if (!c.expected) {
      ASSERT_FALSE(folder) << label;
      EXPECT_NE(folder.Error().find("--data-dir DIR"), std::string::npos) << folder.Error();
      continue;
    }
    ASSERT_TRUE(folder) << label << ": " << folder.Error();
    EXPECT_EQ(folder.Value(), fs::path(c.expected)) << label;
  }
}

}  // namespace
