// A shipped build leaves the QA console's class out: the main scene still loads and checks clean,
// without the console's object and everything under it, and the rest of the screen is all there.
// Run in every build, with a registry that lacks the console as a shipped build's does.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/content/build_list.h"
#include "engine/content/component_registry.h"
#include "engine/content/scene_file.h"
#include "tests/game/shipped_game.h"
#include "tests/support/test_runtime.h"

using namespace engine;
using ::testing::IsEmpty;

namespace {

class ConsoleLeftOutTest : public ShippedGameTest {
 protected:
  ConsoleLeftOutTest() {
    for (const std::string& name : ComponentRegistry::Global().Names())
      if (name != "QAConsole") shipped.Add(*ComponentRegistry::Global().Find(name));
    shipped.LeaveOut("QAConsole");
  }
  ComponentRegistry shipped;
};

TEST_F(ConsoleLeftOutTest, TheMainSceneLoadsAndChecksCleanWithoutTheConsole) {
  EXPECT_THAT(CheckBuild(testing_support::ShippedContentDir(), shipped), IsEmpty());
  Scene& scene = runtime.Scenes().CreateScene("main");
  EXPECT_THAT(LoadSceneFile(scene, ContentFolder(testing_support::ShippedContentDir()), "main.json", shipped),
              IsEmpty());
  EXPECT_EQ(runtime.Find("Canvas/QA Console"), nullptr);
  for (const char* kept : {"Canvas/Loading Curtain", "Canvas/Coins", "Canvas/Level Label", "Canvas/Touch Area"})
    EXPECT_NE(runtime.Find(kept), nullptr) << kept;
}

TEST_F(ConsoleLeftOutTest, TheBuildsOwnRegistryKnowsTheConsoleExactlyWhenItIsBuiltIn) {
#if LONGSTRIDE_QA_CONSOLE
  EXPECT_NE(ComponentRegistry::Global().Find("QAConsole"), nullptr);
  EXPECT_FALSE(ComponentRegistry::Global().IsLeftOut("QAConsole"));
#else
  EXPECT_EQ(ComponentRegistry::Global().Find("QAConsole"), nullptr);
  EXPECT_TRUE(ComponentRegistry::Global().IsLeftOut("QAConsole"));
#endif
  EXPECT_THAT(CheckBuild(testing_support::ShippedContentDir()), IsEmpty());
}

}  // namespace
