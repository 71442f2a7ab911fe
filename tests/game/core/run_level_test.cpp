// A level run as a designer writes it: the run manager numbers the stage bar from the level label's
// number, gives the runner its markers and starts it on the first touch; the lose trigger ends it.
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "game/core/game_manager.h"
#include "game/core/lose_manager.h"
#include "game/player/input_system.h"
#include "game/player/player_controller.h"
#include "game/ui/level_ui.h"
#include "game/ui/stage_progress.h"
#include "tests/game/game_fixture.h"
#include "tests/game/player/runner_scene.h"

using namespace engine;

namespace {

constexpr const char* kLevel = R"({"objects": [
  {"name": "Level Progress", "components": {"LvlProgressBar": {"containerObjectToHide": "Level Progress/Bar"}},
   "children": [{"name": "Bar"}]},
  {"name": "Stage Progress", "components": {"StageProgress": {"toHideObject": "Stage Progress/Row"}},
   "children": [{"name": "Row"}]},
  {"name": "Touch Area", "components": {"InputSystem": {}}},
  {"name": "Result Triggers", "components": {"LoseManager": {}}},
  {"prefab": "prefabs/player.json", "position": [0, 0, 2]},
  {"name": "Meta"},
  {"name": "Bonus", "active": true},
  {"name": "Start", "position": [0, 0, 2]},
  {"name": "End", "position": [0, 0, 82]},
  {"name": "Run", "components": {"GameManager": {
     "currentPlayerController": "Player", "bonusObj": "Bonus", "metaObjectContainerToHide": "Meta",
     "startPoint": "Start", "endPoint": "End", "countLevelOnStages": 3}}}
]})";

class RunLevelTest : public ::testing::Test, FreshGameState {
 protected:
  RunLevelTest() {
    Varnel::UI::LevelUI::CurrentLvl = 8;  // the label publishes it at the level start
    scene.Load(kLevel);
    scene.Steps(1);
    manager = &scene.Get<GameManager>("Run");
    player = &scene.Get<PlayerController>("Player");
  }

  runner_scene::RunnerScene scene;
  GameManager* manager = nullptr;
  PlayerController* player = nullptr;
};

TEST_F(RunLevelTest, TheFirstFramePreparesTheStageBarAndHidesTheBonus) {
  // Level 8 in groups of 3: the group starts after level 6, two levels into it.
  EXPECT_EQ(scene.Get<StageProgress>("Stage Progress").StartValueCounting(), 7);
  EXPECT_FALSE(scene.Find("Bonus")->ActiveSelf());
  manager->CallShowBonusRewardObj(true);
  EXPECT_TRUE(scene.Find("Bonus")->ActiveSelf());
  EXPECT_EQ(manager->GetStartPoint(), &scene.Find("Start")->GetTransform());
  EXPECT_NE(manager->GetLegsShapeController(), nullptr);
}

TEST_F(RunLevelTest, TheFirstTouchStartsTheRunnerAndADeathEndsTheRun) {
  const float startZ = player->GetTransform().Position().z;
  scene.Steps(10);
  EXPECT_FALSE(player->isToMoving);
  EXPECT_FLOAT_EQ(player->GetTransform().Position().z, startZ) << "the runner waits for the touch";
  scene.Get<InputSystem>("Touch Area").OnTouch.Raise();
  EXPECT_TRUE(manager->isStartGame());
  EXPECT_TRUE(player->isToMoving);
  EXPECT_FALSE(scene.Find("Meta")->ActiveSelf());
  scene.Steps(10);
  EXPECT_GT(player->GetTransform().Position().z, startZ);
  scene.Get<LoseManager>("Result Triggers").CallToLoseGame();
  EXPECT_TRUE(manager->isEndGame());
}

}  // namespace
