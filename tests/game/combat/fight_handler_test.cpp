// The fight's prompts live in the main scene, which a level's references cannot reach: a fight that
// leaves them unset finds them there by name when it starts, hidden as they wait, while a prompt the
// level sets itself is the one the fight shows.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/anim/anim_components.h"
#include "engine/content/content_folder.h"
#include "engine/content/scene_file.h"
#include "engine/core/runtime.h"
#include "engine/ui/ui_components.h"
#include "game/combat/fight_handler.h"
#include "game/game_components.h"
#include "tests/game/game_fixture.h"
#include "tests/support/test_runtime.h"

using namespace engine;
using testing_support::kFrame;
using testing_support::RunFrames;

namespace {

constexpr const char* kMain = R"({"objects": [
  {"name": "Canvas", "children": [
    {"name": "Tap Fast Prompt", "active": false},
    {"name": "Finish Him Prompt", "active": false}]}
]})";

class FightPromptsTest : public ::testing::Test, FreshGameState {
 protected:
  void Load(std::string_view sceneName, std::string_view text) {
    RegisterUiComponents();
    RegisterAnimComponents();
    RegisterGameComponents();
    Scene& scene = runtime.Scenes().CreateScene(std::string(sceneName));
    const auto faults = LoadSceneText(scene, ContentFolder("."), std::string(sceneName) + ".json", text);
    EXPECT_TRUE(faults.empty()) << faults.front();
  }
  /// Starts the fight of the level's "Fight" and plays past the tap-fast prompt's delay.
  void FightUntilThePrompt() {
    RunFrames(runtime, 1);
    SceneObject* fight = runtime.Find("Fight");
    ASSERT_NE(fight, nullptr);
    fight->GetComponent<FightHandler>()->CallToFight(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    RunFrames(runtime, static_cast<int>(FightHandler::delayBeforeFight / kFrame) + 2);
  }
  bool Shown(std::string_view path) {
    for (const auto& object : runtime.Objects())
      if (object->Path() == path) return object->ActiveSelf();
    ADD_FAILURE() << "no object " << path;
    return false;
  }

  Runtime runtime;
};

TEST_F(FightPromptsTest, UnsetPromptsAreTheMainScenesHiddenOnesFoundByName) {
  Load("main", kMain);
  Load("level_1", R"({"objects": [{"name": "Fight", "components": {"FightHandler": {}}}]})");
  EXPECT_FALSE(Shown("Canvas/Tap Fast Prompt"));
  FightUntilThePrompt();
  EXPECT_TRUE(Shown("Canvas/Tap Fast Prompt")) << "the level's fight showed the main scene's prompt";
  EXPECT_FALSE(Shown("Canvas/Finish Him Prompt")) << "not before the last tap is due";
}

TEST_F(FightPromptsTest, APromptTheLevelSetsIsTheOneShown) {
  Load("main", kMain);
  Load("level_1", R"({"objects": [
    {"name": "Fight", "components": {"FightHandler": {"containerOfFightTapFast": "Own Prompt"}}},
    {"name": "Own Prompt", "active": false}
  ]})");
  FightUntilThePrompt();
  EXPECT_TRUE(Shown("Own Prompt"));
  EXPECT_FALSE(Shown("Canvas/Tap Fast Prompt")) << "the main scene's prompt was shown as well";
}

}  // namespace
