// A death in the shipped level 2, as the player sees it: the runner runs straight into the first wall
// on its starting legs and is thrown back; the death camera keeps the thrown body on the screen for
// the whole moment before the lose screen, which comes only then.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/input.h"
#include "engine/device/haptics.h"
#include "engine/render/camera.h"
#include "game/core/game_c.h"
#include "game/core/game_manager.h"
#include "game/core/save_load_system.h"
#include "game/feel/cameras_controller.h"
#include "game/player/player_controller.h"
#include "tests/game/shipped_game.h"
#include "tests/support/test_runtime.h"

using namespace engine;
using testing_support::RunFrames;

namespace {

class DeathCameraTest : public ShippedGameTest {
 protected:
  DeathCameraTest() {
    Input::touchSupported = true;
    Haptics::Main().SetLogging(false);
  }

  bool LoseScreenShows() const { return runtime.Find("Canvas/Lose Screen")->ActiveSelf(); }

  /// Where `world` lands in the main camera's view, x and y from 0 to 1 across the screen; a point
  /// behind the camera reads as far off the screen.
  static Vector2 InView(const Vector3& world) {
    const Vector3 viewport = Camera::Main()->WorldToViewportPoint(world);
    if (viewport.z <= 0) return {-1, -1};
    return {viewport.x, viewport.y};
  }
};

TEST_F(DeathCameraTest, TheThrownRunnerStaysOnTheScreenUntilTheLoseScreenComes) {
  runtime.Scenes().LoadScene(0);
  GameManager* first = WaitForLevel();
  ASSERT_NE(first, nullptr);
  // Straight to level 2, whose first wall (z 26) the starting legs cannot survive.
  SaveLoadSystem::Instance()->Data()->Game.Level.SetValue(1);
  GameC::Instance()->RestartLevel();
  GameManager* manager = WaitForLevel(first->Id());
  ASSERT_NE(manager, nullptr);
  ASSERT_EQ(manager->Owner().GetScene().Name(), "level_2");
  PlayerController* player = manager->GetPlayerController();
  Tap({270, 480});
  ASSERT_TRUE(manager->isStartGame());
  for (int frame = 0; frame < 15 * 60 && player->IsInAlive(); ++frame) RunFrames(runtime, 1);
  ASSERT_FALSE(player->IsInAlive()) << "the runner did not die at the wall";
  const float diedAtZ = player->GetTransform().Position().z;
  ASSERT_NEAR(diedAtZ, 25, 1) << "the first wall";

  CharacterPlayer* runner = player->GetCharacterPlayerController()->CurrentCharacterPlayer();
  ASSERT_NE(runner, nullptr);
  const Transform& body = runner->Owner().GetTransform();
  int frames = 0;
  float thrownBack = 0;
  std::string offScreen;  // the first moment the runner left the view
  for (; frames < 180 && !LoseScreenShows(); ++frames) {
    RunFrames(runtime, 1);
    thrownBack = std::max(thrownBack, diedAtZ - body.Position().z);
    // The feet and the head: the whole runner, with a margin from the screen's edges.
    for (float height : {0.0f, 1.8f}) {
      const Vector2 at = InView(body.Position() + Vector3(0, height, 0));
      if (offScreen.empty() && !(at.x > 0.05f && at.x < 0.95f && at.y > 0.05f && at.y < 0.95f))
        offScreen = "frame " + std::to_string(frames) + " after the death, height " + std::to_string(height) + ": at " +
                    std::to_string(at.x) + ", " + std::to_string(at.y);
    }
  }
  EXPECT_EQ(offScreen, "") << "the runner left the screen";
  EXPECT_GT(thrownBack, 3) << "the runner is thrown back towards where the follow camera was";
  EXPECT_GE(frames, 55) << "the lose screen waits about a second";
  EXPECT_LE(frames, 65);
  EXPECT_TRUE(LoseScreenShows());
  EXPECT_EQ(CamerasController::Instance()->currentCamera(), CamerasController::Instance()->deathCamera.Get());
}

}  // namespace
