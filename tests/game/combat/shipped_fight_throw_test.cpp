// The boss fight of a shipped level, played through the input system as a player would: the runner
// crosses the level on long legs, its legs are then set to the case's value while it hovers in front
// of the boss, a finger taps about 8 times a second until the level is won, and the thrown boss's
// tiles are read. Longer legs throw the boss farther down the bonus row, the reward multiplier on the
// win screen is the highest tile the tumbling body touched, and the win comes 3 + 7 × legs seconds
// after the throw.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/runtime.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/device/haptics.h"
#include "engine/ui/text.h"
#include "game/combat/boss_main.h"
#include "game/core/game_manager.h"
#include "game/economy/bonus_tile_item.h"
#include "game/economy/bonuses_controller.h"
#include "game/player/input_system.h"
#include "game/player/player_controller.h"
#include "tests/game/shipped_game.h"
#include "tests/support/test_runtime.h"

using namespace engine;
using testing_support::kFrame;
using testing_support::RunFrames;

namespace {

constexpr int kTilesInRow = 10;
constexpr Vector2 kTapAt{270, 600};

struct ThrowCase {
  int level;                   // 1-based, as the player counts them
  float legs;                  // the runner's legs coefficient at the throw
  std::vector<float> touched;  // the multipliers of the tiles the boss touches, in row order
  float multiplier;            // the reward multiplier: the highest of them
};

std::ostream& operator<<(std::ostream& out, const ThrowCase& c) {
  return out << "level " << c.level << ", legs " << c.legs;
}

/// What one fight ended with.
struct FightOutcome {
  std::vector<float> touched;  // the multipliers of the tiles the boss touched, in row order
  float multiplier = 0;        // the reward multiplier at the win
  float legsAtThrow = 0;
  float secondsFromThrowToWin = -1;
  std::string shownMultiplier;  // the win screen's multiplier text
};

class ShippedFightThrowTest : public ShippedGameTest, public testing::WithParamInterface<ThrowCase> {
 protected:
  ShippedFightThrowTest() {
    Input::touchSupported = true;
    Haptics::Main().SetLogging(false);
  }

  /// The save of a player who has finished `finished` levels, so that the main scene starts the next.
  void SaveAtLevel(int finished) {
    store->SetString("Data", R"({"Game":{"Level":{"Value":)" + std::to_string(finished) +
                                 R"(},"Coins":{"Value":0},"TutorialShown":{"Value":true}}})");
  }

  /// Plays `level` to its win with `legs` at the fight; fails the test when a stage never comes.
  FightOutcome PlayFight(int level, float legs) {
    FightOutcome outcome;
    SaveAtLevel(level - 1);
    runtime.Scenes().LoadScene(0);
    GameManager* manager = nullptr;
    for (int frame = 0; frame < 240 && !manager; ++frame) {
      RunFrames(runtime, 1);
      GameManager* candidate = GameManager::Instance();
      if (candidate && InputSystem::Instance() && InputSystem::Instance()->OnTouch.SubscriberCount() > 0)
        manager = candidate;
    }
    if (!manager) {
      ADD_FAILURE() << "the level never waited for its first touch";
      return outcome;
    }
    EXPECT_EQ(manager->Owner().GetScene().Name(), "level_" + std::to_string(level));
    PlayerController* runner = manager->GetPlayerController();
    BossMain* boss = FindComponent<BossMain>("Boss Fight/Boss");
    if (!runner || !boss) {
      ADD_FAILURE() << "no runner or no boss";
      return outcome;
    }
    Tap({270, 480});
    // Long legs carry the runner through the walls of its lane to the fight, whatever the case's legs.
    runner->CallIncrementLegsValuePercent(100);

    // The fight has begun when the runner, past the finish, leaves the track to hover before the boss
    // (a jump pad on the way lifts it too, before the finish).
    const float finish = manager->GetEndPoint() ? manager->GetEndPoint()->Position().z : 0;
    auto fighting = [&] {
      const Vector3 at = runner->GetTransform().Position();
      return at.z > finish && at.y > 0.01f;
    };
    int frames = 0;
    for (; frames < 90 * 60 && runner->IsInAlive() && !fighting(); ++frames) RunFrames(runtime, 1);
    if (!fighting()) {
      ADD_FAILURE() << "the runner never reached the fight";
      return outcome;
    }
    runner->CallIncrementLegsValuePercent((legs - runner->GetValueOfLegs()) * 100);

    // A finger down every 7 or 8 frames and up two frames later, until the run is won.
    float sinceThrow = -1;
    for (int frame = 0; frame < 120 * 60 && !manager->isEndGame(); ++frame) {
      const int phase = frame % 15;
      if (phase == 0 || phase == 7) Input::Push({InputEvent::Type::TouchDown, 0, kTapAt, Key::None});
      if (phase == 2 || phase == 9) Input::Push({InputEvent::Type::TouchUp, 0, kTapAt, Key::None});
      const bool aliveBefore = boss->IsInAlive();
      runtime.Frame(kFrame);
      if (sinceThrow >= 0) sinceThrow += Time::deltaTime;
      if (aliveBefore && !boss->IsInAlive()) {
        sinceThrow = 0;
        outcome.legsAtThrow = runner->GetValueOfLegs();
      }
    }
    if (!manager->isEndGame() || sinceThrow < 0) {
      ADD_FAILURE() << "the fight was not won after a throw";
      return outcome;
    }
    outcome.secondsFromThrowToWin = sinceThrow;
    outcome.multiplier = BonusesController::currentMaxBonusValue();
    for (int i = 0; i < kTilesInRow; ++i) {
      BonusTileItem* tile = FindComponent<BonusTileItem>("Bonus/Tiles/Tile " + std::to_string(i));
      if (!tile) {
        ADD_FAILURE() << "no tile " << i;
        continue;
      }
      if (tile->IsUsed()) outcome.touched.push_back(tile->bonusCoeffValue);
    }
    if (Text* shown = FindComponent<Text>("Canvas/Win Screen/Multiplier")) {
      for (int frame = 0; frame < 600 && shown->text.empty(); ++frame) RunFrames(runtime, 1);
      outcome.shownMultiplier = shown->text;
    } else {
      ADD_FAILURE() << "no multiplier on the win screen";
    }
    return outcome;
  }

  template <class T>
  T* FindComponent(const std::string& path) {
    SceneObject* object = runtime.Find(path);
    return object ? object->GetComponent<T>() : nullptr;
  }
};

TEST_P(ShippedFightThrowTest, LongerLegsThrowTheBossOntoAHigherTileAndTheWinWaitsForTheFlight) {
  const ThrowCase c = GetParam();
  const FightOutcome outcome = PlayFight(c.level, c.legs);
  EXPECT_NEAR(outcome.legsAtThrow, c.legs, 1e-4f);
  EXPECT_EQ(outcome.touched, c.touched);
  EXPECT_EQ(outcome.multiplier, c.multiplier);
  EXPECT_EQ(outcome.shownMultiplier, FormatFloat(c.multiplier) + "x");
  // The win waits in whole frames: the first frame whose step reaches the end of the wait ends it.
  EXPECT_NEAR(outcome.secondsFromThrowToWin, 3 + 7 * c.legs, 1.5f * kFrame);
}

// Each level places its row 8 past its fight, so the throws come down alike: the boss's body, 3.3
// long, is on the first tile as it goes; the weakest throw topples it onto the second, half legs roll
// it to the fifth, and full legs fly it over the row's first half to tumble on to the last tile. (Half
// legs land near the fifth tile's edge: two hits fewer in the fight, the boss thrown 0.2 nearer, and it
// stops on the fourth.)
const std::vector<float> kShortThrow = {1, 1.5f};
const std::vector<float> kHalfThrow = {1, 1.5f, 2, 2.5f, 3};
const std::vector<float> kFullThrow = {1, 3.5f, 4, 4.5f, 5, 5.5f};

INSTANTIATE_TEST_SUITE_P(ShortToFullLegs, ShippedFightThrowTest,
                         testing::Values(ThrowCase{1, 0.1f, kShortThrow, 1.5f}, ThrowCase{1, 0.5f, kHalfThrow, 3},
                                         ThrowCase{1, 1.0f, kFullThrow, 5.5f}, ThrowCase{2, 0.1f, kShortThrow, 1.5f},
                                         ThrowCase{2, 0.5f, kHalfThrow, 3}, ThrowCase{2, 1.0f, kFullThrow, 5.5f},
                                         ThrowCase{3, 0.1f, kShortThrow, 1.5f}, ThrowCase{3, 0.5f, kHalfThrow, 3},
                                         ThrowCase{3, 1.0f, kFullThrow, 5.5f}));

}  // namespace
