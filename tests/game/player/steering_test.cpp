// Steering by drag in the shipped level 1, on the phone-sized screen: the runner moves sideways as far
// as the finger moved and runs straight on while the finger rests, and a thumb's sweep across two
// thirds of the screen takes it from one border of the track to the other.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/input.h"
#include "engine/device/haptics.h"
#include "game/core/game_manager.h"
#include "game/player/input_system.h"
#include "game/player/player_controller.h"
#include "tests/game/shipped_game.h"
#include "tests/support/test_runtime.h"

using namespace engine;
using testing_support::RunFrames;

namespace {

class SteeringTest : public ShippedGameTest {
 protected:
  SteeringTest() {
    Input::touchSupported = true;
    Haptics::Main().SetLogging(false);
  }

  /// Level 1 started and its run begun by a tap; the runner's controller, or nullptr.
  PlayerController* StartRun() {
    runtime.Scenes().LoadScene(0);
    GameManager* manager = WaitForLevel();
    if (!manager) return nullptr;
    Tap({270, 480});
    return manager->isStartGame() ? manager->GetPlayerController() : nullptr;
  }

  /// The finger, held down at `finger`, moves `dx` pixels sideways at `pixelsPerFrame`, a move each
  /// frame.
  void DragBy(float dx, float pixelsPerFrame = 8) {
    const float sign = dx < 0 ? -1.0f : 1.0f;
    for (float left = dx * sign; left > 0; left -= pixelsPerFrame) {
      finger.x += sign * (left < pixelsPerFrame ? left : pixelsPerFrame);
      Input::Push({mouse ? InputEvent::Type::PointerMove : InputEvent::Type::TouchMove, 0, finger, Key::None});
      RunFrames(runtime, 1);
    }
  }
  void Press() {
    Input::Push({mouse ? InputEvent::Type::PointerDown : InputEvent::Type::TouchDown, 0, finger, Key::None});
    RunFrames(runtime, 1);
  }
  void Release() {
    Input::Push({mouse ? InputEvent::Type::PointerUp : InputEvent::Type::TouchUp, 0, finger, Key::None});
    RunFrames(runtime, 1);
  }

  Vector2 finger{270, 480};
  /// Drags 40 pixels to the right, then rests: checks the runner's sideways travel and its run on.
  void DragThenRest();

  /// Steer with the mouse's left button instead of a finger.
  bool mouse = false;
};

// The shipped tuning: a 360-pixel sweep (two thirds of the 540-pixel screen) is 5.256 world units of
// travel, just over the 5.2 between the borders at +-2.6.
constexpr float kUnitsPerPixel = 5.256f / 360;

TEST_F(SteeringTest, ADragThenARestingFingerMovesTheRunnerByTheDragAndThenStraightOn) { DragThenRest(); }

TEST_F(SteeringTest, TheMouseSteersAsAFingerDoes) {
  mouse = true;
  DragThenRest();
}

void SteeringTest::DragThenRest() {
  PlayerController* player = StartRun();
  ASSERT_NE(player, nullptr) << "level 1 did not start its run on the first tap";
  const float startX = player->GetTransform().Position().x;
  Press();
  DragBy(40);
  RunFrames(runtime, 90);  // the body eases out of the drag
  const float afterDrag = player->GetTransform().Position().x;
  EXPECT_NEAR(afterDrag - startX, 40 * kUnitsPerPixel, 0.01f);
  const float zBefore = player->GetTransform().Position().z;
  RunFrames(runtime, 60);  // a second more with the finger resting on the screen
  EXPECT_NEAR(player->GetTransform().Position().x, afterDrag, 0.001f) << "a resting finger does not steer";
  EXPECT_GT(player->GetTransform().Position().z, zBefore + 2) << "while the runner runs on";
}

struct DragPath {
  const char* name;
  float pixelsPerFrame;
  std::vector<float> drags;     // pixels, with a rest of a second and a half after each
  std::vector<float> sideways;  // the runner's x after each rest, from where it started
};

void PrintTo(const DragPath& path, std::ostream* os) { *os << path.name; }

class SteeringPathTest : public SteeringTest, public testing::WithParamInterface<DragPath> {};

TEST_P(SteeringPathTest, SidewaysPositionsFollowTheFinger) {
  const DragPath& path = GetParam();
  PlayerController* player = StartRun();
  ASSERT_NE(player, nullptr);
  const float startX = player->GetTransform().Position().x;
  Press();
  for (size_t i = 0; i < path.drags.size(); ++i) {
    DragBy(path.drags[i], path.pixelsPerFrame);
    RunFrames(runtime, 90);
    EXPECT_NEAR(player->GetTransform().Position().x - startX, path.sideways[i], 0.01f) << "after drag " << i;
  }
  Release();
}

constexpr float k = kUnitsPerPixel;
INSTANTIATE_TEST_SUITE_P(DragPaths, SteeringPathTest,
                         testing::Values(DragPath{"Right40Back2", 8, {40, -2}, {40 * k, 38 * k}},
                                         DragPath{"Left40", 8, {-40}, {-40 * k}},
                                         DragPath{"Right40AndBack", 8, {40, -40}, {40 * k, 0}},
                                         DragPath{"SlowlyRight60", 2, {60}, {60 * k}},
                                         DragPath{"PastTheBorderThenBack100", 8, {300, -100}, {2.6f, 2.6f - 100 * k}}),
                         [](const testing::TestParamInfo<DragPath>& param) { return std::string(param.param.name); });

TEST_F(SteeringTest, AThumbSweepOverTwoThirdsOfTheScreenCrossesTheTrackFromBorderToBorder) {
  PlayerController* player = StartRun();
  ASSERT_NE(player, nullptr);
  ASSERT_FLOAT_EQ(player->leftSideClamp, -2.6f);
  ASSERT_FLOAT_EQ(player->rightSideClamp, 2.6f);
  finger = {450, 480};
  Press();
  DragBy(-200);
  RunFrames(runtime, 90);
  Release();
  ASSERT_FLOAT_EQ(player->GetTransform().Position().x, -2.6f) << "the runner waits at the left border";

  // A brisk sweep: 360 pixels in half a second.
  finger = {90, 480};
  Press();
  DragBy(360, 12);
  RunFrames(runtime, 90);
  EXPECT_FLOAT_EQ(player->GetTransform().Position().x, 2.6f) << "at the right border";

  // A shorter sweep back falls short of the other side.
  DragBy(-330, 12);
  RunFrames(runtime, 90);
  EXPECT_GT(player->GetTransform().Position().x, -2.6f + 0.2f);
  Release();
}

}  // namespace
