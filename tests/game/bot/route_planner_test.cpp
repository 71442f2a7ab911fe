// The bot's choice of lane on small tracks laid out by hand: it takes the gates that help, keeps out
// of what would kill legs as short as its own, looks past the nearest row when the rows come too
// close to steer between, takes gems only where they cost nothing, and crosses a gap only in the arc
// of a pad that comes down beyond it.
#include "game/bot/route_planner.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using bot::SeenKind;
using bot::SeenObject;

SeenObject Gate(float x, float z, int shown) { return {SeenKind::Gate, x, z, 1.1f, shown}; }
SeenObject Thing(SeenKind kind, float x, float z) {
  const float halfWidth = kind == SeenKind::Wall    ? 1.65f
                          : kind == SeenKind::Bar   ? 1.6f
                          : kind == SeenKind::Flame ? 0.7f
                          : kind == SeenKind::Enemy ? 1.2f
                                                    : 0.55f;
  return {kind, x, z, halfWidth, 0};
}

SeenObject Pad(float x, float z) { return {SeenKind::Pad, x, z, 1.1f, 0}; }
/// A gap from `z` on, `length` long.
SeenObject Gap(float x, float z, float halfWidth, float length) { return {SeenKind::Gap, x, z, halfWidth, 0, length}; }

struct LaneCase {
  const char* what;
  bot::RunnerView runner;
  std::vector<SeenObject> track;
  /// The target must lie within [low, high].
  float low, high;
};

template <size_t N>
void ExpectLanes(const LaneCase (&cases)[N]) {
  for (const LaneCase& c : cases) {
    const float x = bot::PlanTargetX(c.runner, c.track);
    EXPECT_GE(x, c.low) << c.what;
    EXPECT_LE(x, c.high) << c.what;
  }
}

TEST(RoutePlannerTest, SteersWhereTheRunnerGainsAndSurvives) {
  const LaneCase cases[] = {
      {"the + gate, not the - gate", {0, 0, 0}, {Gate(-1.5f, 8, -2), Gate(1.5f, 8, 4)}, 0.4f, 2.6f},
      {"the bigger of two + gates", {0, 0, 0}, {Gate(-1.5f, 8, 5), Gate(1.5f, 8, 1)}, -2.6f, -0.4f},
      {"a wall across the middle on short legs: the nearer edge of the track",
       {-0.5f, 0, 0},
       {Thing(SeenKind::Wall, 0, 8)},
       -2.5f,
       -2.3f},
      {"a narrow flame leaves the middle free for the gem",
       {0, 0, 0},
       {Thing(SeenKind::Flame, -1.5f, 8), Thing(SeenKind::Gem, 0, 8)},
       -0.1f,
       0.1f},
      {"a bar sweeps the middle too: no gem there",
       {0, 0, 0},
       {Thing(SeenKind::Bar, -1.5f, 8), Thing(SeenKind::Gem, 0, 8)},
       0.6f,
       2.5f},
      {"legs too short to kick an enemy: the other lane",
       {-1.5f, 0, 0},
       {Thing(SeenKind::Enemy, -1.5f, 8)},
       0.0f,
       2.5f},
      {"gems where nothing hurts", {0, 0, 0}, {Thing(SeenKind::Gem, 1.5f, 8)}, 1.4f, 1.6f},
      {"no gem behind a wall the legs cannot take",
       {0, 0, 0},
       {Thing(SeenKind::Gem, 1.5f, 6), Thing(SeenKind::Wall, 1.5f, 7)},
       -2.5f,
       0.0f},
      {"long legs go through the wall for the + gate behind it",
       {-1.5f, 0, 0.6f},
       {Thing(SeenKind::Wall, -1.5f, 6), Gate(-1.5f, 7, 6), Gate(1.5f, 7, 1)},
       -2.6f,
       -0.4f},
  };
  ExpectLanes(cases);
}

TEST(RoutePlannerTest, CrossesAGapOnlyInTheArcOfAPadThatComesDownBeyondIt) {
  bot::RunnerView inTheAir{-1.5f, 20, 0};
  inTheAir.landingZ = 26;
  const LaneCase cases[] = {
      {"a lane gap: the other lane", {-1.5f, 0, 0}, {Gap(-1.5f, 8, 1.5f, 6)}, 0.25f, 2.5f},
      {"a gap across the track: onto the only pad", {-1.5f, 0, 0}, {Pad(1.5f, 6), Gap(0, 8, 3, 6)}, 0.5f, 2.5f},
      {"a pad whose arc comes down inside the gap is no way over: the lane beside it",
       {-1.5f, 0, 0},
       {Pad(-1.5f, 6), Gap(-1.5f, 7, 1.5f, 9)},
       0.25f,
       2.5f},
      {"the pad over the lane gap for the gems beyond, when nothing else is ahead",
       {-1.5f, 0, 0},
       {Pad(-1.5f, 6), Gap(-1.5f, 8, 1.5f, 6), Thing(SeenKind::Gem, -1.5f, 18)},
       -2.0f,
       -1.0f},
      {"in the air over a gap whose far edge is before the landing: a gate beyond, either lane",
       inTheAir,
       {Gap(0, 18, 3, 6), Gate(1.5f, 30, 4)},
       0.4f,
       2.6f},
      {"beside a lane gap on the ground: keep to the side until its far edge",
       {1.5f, 20, 0},
       {Gap(-1.5f, 16, 1.5f, 6), Gate(-1.5f, 26, 5)},
       1.0f,
       2.0f},
  };
  ExpectLanes(cases);
  // A gap stays ahead, one row, until the runner is past its far edge.
  EXPECT_EQ(bot::RowsAhead({1.5f, 20, 0}, {Gap(-1.5f, 16, 1.5f, 6)}).size(), 1u);
  EXPECT_TRUE(bot::RowsAhead({1.5f, 23, 0}, {Gap(-1.5f, 16, 1.5f, 6)}).empty());
  // In the air, a gap the jump clears is nothing to plan for; one it comes down in still is.
  EXPECT_TRUE(bot::RowsAhead(inTheAir, {Gap(0, 18, 3, 6)}).empty());
  EXPECT_EQ(bot::RowsAhead(inTheAir, {Gap(0, 18, 3, 8)}).size(), 1u);
}

TEST(RoutePlannerTest, LooksPastTheNearestRowWhenThereIsNoTimeToSteer) {
  // A runner that steers slowly: the bigger gate on the left has a wall right behind it, too close to
  // steer away from on legs that one gate leaves too short for it, so the smaller gate on the right is
  // the one that keeps the runner alive.
  bot::PlannerSettings slow;
  slow.steerPerForward = 0.3f;
  const std::vector<SeenObject> tight = {Gate(-1.5f, 6, 2), Gate(1.5f, 6, 1), Thing(SeenKind::Wall, -1.5f, 7.6f)};
  EXPECT_GT(bot::PlanTargetX({0, 0, 0}, tight, slow), 0.3f);
  // Far enough apart, the bigger gate and then the dodge are both in reach.
  const std::vector<SeenObject> roomy = {Gate(-1.5f, 6, 2), Gate(1.5f, 6, 1), Thing(SeenKind::Wall, -1.5f, 16)};
  EXPECT_LT(bot::PlanTargetX({0, 0, 0}, roomy, slow), -0.3f);
}

TEST(RoutePlannerTest, APathThatPaysOffLaterIsFoundAndEqualPathsGoToTheFirstLane) {
  const LaneCase cases[] = {
      {"a gem now on the left loses to the big gate on the right that it leaves no time to reach",
       {0, 0, 0},
       {Thing(SeenKind::Gem, -1.5f, 6), Gate(1.5f, 8, 5)},
       -0.1f,
       1.6f},
      {"a gem on the right now, or one on the left next that the right cannot reach: as good, so the left",
       {0, 0, 0},
       {Thing(SeenKind::Gem, 1.5f, 6), Thing(SeenKind::Gem, -1.5f, 8)},
       -1.5f,
       -1.5f},
  };
  ExpectLanes(cases);
}

TEST(RoutePlannerTest, RowsGroupWhatIsMetTogetherAndDropWhatIsBehind) {
  const std::vector<SeenObject> track = {Thing(SeenKind::Gem, 0, 14), Gate(-1.5f, 10, 1), Gate(1.5f, 10.5f, 2),
                                         Thing(SeenKind::Wall, 0, 2), Thing(SeenKind::Gem, 0, 60)};
  const auto rows = bot::RowsAhead({0, 5, 0}, track);
  ASSERT_EQ(rows.size(), 2u);  // the wall is behind, the far gem beyond the horizon
  EXPECT_EQ(rows[0].size(), 2u);
  EXPECT_FLOAT_EQ(rows[0][0].z, 10);
  EXPECT_EQ(rows[1][0].kind, SeenKind::Gem);
  // Nothing ahead: the runner keeps its line.
  EXPECT_FLOAT_EQ(bot::PlanTargetX({0.7f, 70, 0}, track), 0.7f);

  // The count of rows alone agrees with the rows, however the things lie.
  bot::RunnerView inTheAir{0, 5, 0};
  inTheAir.landingZ = 30;
  const struct {
    const char* what;
    bot::RunnerView runner;
    std::vector<SeenObject> track;
    size_t rows;
  } counts[] = {
      {"the track above", {0, 5, 0}, track, 2},
      {"a chain a stride apart: a row starts a stride past the last row's first",
       {0, 0, 0},
       {Thing(SeenKind::Gem, 0, 3), Thing(SeenKind::Gem, 0, 2), Thing(SeenKind::Gem, 0, 1), Thing(SeenKind::Gem, 0, 4)},
       2},
      {"exactly a stride apart is one row", {0, 0, 0}, {Gate(-1.5f, 8, 1), Gate(1.5f, 9.5f, 1)}, 1},
      {"the same distance twice", {0, 0, 0}, {Gate(1.5f, 8, 1), Gate(-1.5f, 8, 1), Thing(SeenKind::Gem, 0, 20)}, 2},
      {"a gap the jump clears, and one it comes down in",
       inTheAir,
       {Gap(0, 2, 3, 6), Gap(0, 12, 3, 20), Thing(SeenKind::Gem, 0, 31)},
       2},
      {"nothing", {0, 0, 0}, {}, 0},
  };
  for (const auto& c : counts) {
    EXPECT_EQ(bot::RowCount(c.runner, c.track), c.rows) << c.what;
    EXPECT_EQ(bot::RowsAhead(c.runner, c.track).size(), c.rows) << c.what;
  }
}

// Lanes are searched by what they could still score, and a lane that cannot beat the best found is
// left out: on tracks of every mix the choice must be the one trying every path gives.
TEST(RoutePlannerTest, RulingOutLanesByWhatTheyCouldStillScoreChoosesAsTryingEveryPathDoes) {
  std::mt19937 random(20270104);
  const auto uniform = [&random](float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random);
  };
  const SeenKind kinds[] = {SeenKind::Gate,  SeenKind::Wall, SeenKind::Bar, SeenKind::Flame,
                            SeenKind::Enemy, SeenKind::Gem,  SeenKind::Pad, SeenKind::Gap};
  const float lanes[] = {-1.5f, 0, 1.5f};
  for (int track = 0; track < 3000; ++track) {
    bot::RunnerView runner;
    runner.x = uniform(-2, 2);
    runner.legs = uniform(-0.05f, 1.2f);
    std::vector<SeenObject> seen;
    const int things = std::uniform_int_distribution<int>(1, 16)(random);
    for (int i = 0; i < things; ++i) {
      const SeenKind kind = kinds[std::uniform_int_distribution<int>(0, 7)(random)];
      const float x = lanes[std::uniform_int_distribution<int>(0, 2)(random)];
      const float z = uniform(1, 40);
      if (kind == SeenKind::Gate) {
        seen.push_back(Gate(x, z, std::uniform_int_distribution<int>(-8, 8)(random)));
      } else if (kind == SeenKind::Pad) {
        seen.push_back(Pad(x, z));
      } else if (kind == SeenKind::Gap) {
        seen.push_back(Gap(x, z, 1.6f, uniform(2, 8)));
      } else {
        seen.push_back(Thing(kind, x, z));
      }
    }
    SCOPED_TRACE(track);
    ASSERT_EQ(bot::PlanTargetX(runner, seen), bot::detail::PlanTargetXTryingEveryPath(runner, seen));
  }
}

}  // namespace
