// Random: seeded determinism (replays depend on it), the bounds of every kind of draw and the spread.
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <utility>
#include <vector>

using namespace engine;

namespace {

// A mixed run of every kind of draw, so that each one is covered by the determinism tests.
std::vector<float> DrawMixed(int rounds) {
  std::vector<float> out;
  for (int i = 0; i < rounds; ++i) {
    out.push_back(static_cast<float>(Random::Range(-50, 50)));
    out.push_back(Random::Range(-2.5f, 7.0f));
    out.push_back(Random::Value());
    Vector3 a = Random::InsideUnitSphere();
    Vector3 b = Random::OnUnitSphere();
    Vector2 c = Random::InsideUnitCircle();
    out.insert(out.end(), {a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y});
  }
  return out;
}

TEST(RandomTest, TheSameSeedGivesTheSameSequenceAndOtherSeedsDiffer) {
  Random::InitState(1234);
  std::vector<float> first = DrawMixed(200);
  Random::InitState(1234);
  EXPECT_EQ(DrawMixed(200), first);
  Random::InitState(1235);
  EXPECT_NE(DrawMixed(200), first);
  Random::InitState(0);
  EXPECT_NE(DrawMixed(200), first);
}

TEST(RandomTest, SequenceIsFixedAcrossBuildsAndPlatforms) {
  // Recorded once: a replay made by one build must replay the same on another. A change here breaks
  // every stored replay.
  Random::InitState(42);
  std::vector<int> ints;
  for (int i = 0; i < 6; ++i) ints.push_back(Random::Range(0, 1000000));
  EXPECT_EQ(ints, (std::vector<int>{949220, 680503, 395852, 610204, 434164, 417270}));
  Random::InitState(7);
  EXPECT_EQ(Random::Value(), 0.490209877f);
}

TEST(RandomTest, AStreamOfItsOwnRunsTheSameSequenceAndLeavesTheGamesSourceAlone) {
  Random::InitState(42);
  EXPECT_EQ(Random::Seed(), 42u);
  RandomStream stream(Random::Seed());
  std::vector<int> fromStream;
  for (int i = 0; i < 3; ++i) fromStream.push_back(stream.Range(0, 1000000));
  EXPECT_EQ(fromStream, (std::vector<int>{949220, 680503, 395852})) << "the same generator as the game's source";
  // Draws from the stream between the source's draws change none of them.
  std::vector<int> interleaved;
  for (int i = 0; i < 6; ++i) {
    interleaved.push_back(Random::Range(0, 1000000));
    (void)stream.Range(0.0f, 1.0f);
  }
  EXPECT_EQ(interleaved, (std::vector<int>{949220, 680503, 395852, 610204, 434164, 417270}));
  stream.Seed(7);
  EXPECT_EQ(stream.Value(), 0.490209877f);
}

TEST(RandomTest, IntRangesStayInsideAndReachEveryValue) {
  Random::InitState(99);
  struct Case {
    int min, max;
  };
  for (Case c : std::vector<Case>{{0, 1}, {0, 2}, {-3, 4}, {10, 17}, {-100, -90}}) {
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
      int v = Random::Range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
      seen.insert(v);
    }
    EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min) << c.min << ".." << c.max;
  }
  // The widest span does not overflow: both halves of the int range are drawn.
  int negative = 0;
  for (int i = 0; i < 1000; ++i) negative += Random::Range(INT_MIN, INT_MAX) < 0;
  EXPECT_GT(negative, 400);
  EXPECT_LT(negative, 600);
}

TEST(RandomTest, AnEmptyOrReversedIntRangeGivesItsMinimum) {
  Random::InitState(5);
  for (auto [min, max] : std::vector<std::pair<int, int>>{{5, 5}, {5, 2}, {-3, -7}, {INT_MAX, INT_MIN}, {0, 0}}) {
    EXPECT_EQ(Random::Range(min, max), min) << min << ", " << max;
  }
}

TEST(RandomTest, FloatDrawsStayInsideTheirClosedRanges) {
  Random::InitState(3);
  double sum = 0;
  for (int i = 0; i < 20000; ++i) {
    float v = Random::Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    sum += v;
    float r = Random::Range(-2.0f, 3.0f);
    ASSERT_GE(r, -2.0f);
    ASSERT_LE(r, 3.0f);
    float reversed = Random::Range(3.0f, -2.0f);
    ASSERT_GE(reversed, -2.0f);
    ASSERT_LE(reversed, 3.0f);
    // Ranges whose width rounding could push past an end.
    float narrow = Random::Range(0.1f, 0.3f);
    ASSERT_GE(narrow, 0.1f);
    ASSERT_LE(narrow, 0.3f);
  }
  EXPECT_NEAR(sum / 20000, 0.5, 0.01);
  EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, PointsFillTheUnitShapesEvenly) {
  Random::InitState(11);
  constexpr int kDraws = 20000;
  Vector3 insideSum(0), onSum(0);
  Vector2 circleSum(0);
  int insideOuterHalf = 0;  // volume beyond radius 0.7937 is half the ball
  for (int i = 0; i < kDraws; ++i) {
    Vector3 inside = Random::InsideUnitSphere();
    Vector3 on = Random::OnUnitSphere();
    Vector2 circle = Random::InsideUnitCircle();
    ASSERT_LE(glm::length(inside), 1.0f);
    ASSERT_NEAR(glm::length(on), 1.0f, 1e-5f);
    ASSERT_LE(glm::length(circle), 1.0f);
    insideOuterHalf += glm::length(inside) > 0.7937f;
    insideSum += inside;
    onSum += on;
    circleSum += circle;
  }
  EXPECT_NEAR(insideOuterHalf / static_cast<float>(kDraws), 0.5f, 0.02f);
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(insideSum[axis] / kDraws, 0, 0.02f);
    EXPECT_NEAR(onSum[axis] / kDraws, 0, 0.02f);
  }
  EXPECT_NEAR(circleSum.x / kDraws, 0, 0.02f);
  EXPECT_NEAR(circleSum.y / kDraws, 0, 0.02f);
}

}  // namespace
