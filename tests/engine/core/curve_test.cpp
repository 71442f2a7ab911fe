// Curve evaluation: linear and eased segments, tangents scaled by segment length, clamping, steps,
// key insertion and the field declaration that loads curves from scenes.
#include "engine/core/curve.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

using namespace engine;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

struct Sample {
  float t;
  float expected;
};

void ExpectSamples(const Curve& curve, const std::vector<Sample>& samples) {
  for (const Sample& s : samples) EXPECT_NEAR(curve.Evaluate(s.t), s.expected, 1e-5f) << "at t = " << s.t;
}

TEST(CurveTest, LinearPassesThroughItsEndsAndMidpointsAndClampsOutside) {
  ExpectSamples(Curve::Linear(0, 0, 1, 1), {{-5, 0}, {0, 0}, {0.25f, 0.25f}, {0.5f, 0.5f}, {1, 1}, {7, 1}});
  // Falling, off the origin and longer than one unit: the tangents must be scaled by the segment length.
  ExpectSamples(Curve::Linear(2, 10, 6, 2), {{0, 10}, {2, 10}, {3, 8}, {4, 6}, {5.5f, 3}, {6, 2}, {100, 2}});
  ExpectSamples(Curve::Linear(-1, -0.5f, 1.2f, 2), {{-1, -0.5f}, {0.1f, 0.75f}, {1.2f, 2}});
}

TEST(CurveTest, WithoutKeysIsZeroAndWithOneKeyIsThatKeysValue) {
  Curve empty;
  Curve single({Keyframe{3, 4.5f, 10, -10}});
  for (float t : {-1e6f, -1.0f, 0.0f, 3.0f, 3.5f, 1e6f}) {
    EXPECT_EQ(empty.Evaluate(t), 0) << t;
    EXPECT_EQ(single.Evaluate(t), 4.5f) << t;
  }
  EXPECT_EQ(Curve::Constant(0, 1, 7).Evaluate(0.3f), 7);
  EXPECT_EQ(Curve::Linear(1, 2, 1, 3).Length(), 1);
}

TEST(CurveTest, EaseInOutIsSymmetricSmoothAndFlatAtTheEnds) {
  Curve ease = Curve::EaseInOut(0, 0, 1, 1);
  EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
  float previous = 0;
  for (int i = 1; i <= 100; ++i) {
    float t = i / 100.0f;
    float v = ease.Evaluate(t);
    EXPECT_NEAR(v, 3 * t * t - 2 * t * t * t, 1e-6f) << t;  // the smoothstep polynomial
    EXPECT_NEAR(v + ease.Evaluate(1 - t), 1, 1e-6f) << t;
    EXPECT_GE(v, previous) << t;
    previous = v;
  }
  // Flat ends: near the keys the curve barely moves (a straight line would be at 0.01 and 0.99).
  EXPECT_LT(ease.Evaluate(0.01f), 0.001f);
  EXPECT_GT(ease.Evaluate(0.99f), 0.999f);
  // Scaled and shifted.
  ExpectSamples(Curve::EaseInOut(2, 10, 4, 20), {{1, 10}, {3, 15}, {5, 20}});
}

TEST(CurveTest, SegmentsUseTheLeftKeysOutTangentAndTheRightKeysInTangent) {
  struct Case {
    const char* name;
    std::vector<Keyframe> keys;
    std::vector<Sample> samples;
  };
  const std::vector<Case> cases = {
      // Slope 1 at both ends of a segment two units long is exactly the straight line.
      {"slopes scaled by length", {{0, 0, 0, 1}, {2, 2, 1, 0}}, {{0.5f, 0.5f}, {1, 1}, {1.5f, 1.5f}}},
      // The tangents outside the segment play no part.
      {"outer tangents ignored", {{0, 0, 100, 0}, {1, 1, 0, -100}}, {{0.25f, 0.15625f}, {0.5f, 0.5f}}},
      // Leaving steeply: s^3 - 3s^2 + 3s.
      {"steep start", {{0, 0, 0, 3}, {1, 1, 0, 0}}, {{0.5f, 0.875f}, {0.25f, 0.578125f}}},
      // Arriving steeply: the mirror image.
      {"steep end", {{0, 0, 0, 0}, {1, 1, 3, 0}}, {{0.5f, 0.125f}, {0.75f, 0.421875f}}},
      // Equal values with opposite slopes: a bump above both keys.
      {"bump", {{0, 0, 0, 4}, {1, 0, -4, 0}}, {{0.5f, 1}, {0, 0}, {1, 0}}},
      // Three keys: each segment uses its own pair.
      {"three keys", {{0, 0, 0, 1}, {1, 1, 1, -2}, {2, -1, -2, 0}}, {{0.5f, 0.5f}, {1, 1}, {1.5f, 0}, {2, -1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectSamples(Curve(c.keys), c.samples);
  }
}

TEST(CurveTest, AnInfiniteTangentOnEitherSideHoldsTheLeftValueUntilTheNextKey) {
  for (Curve curve : {Curve({{0, 1, 0, kInf}, {2, 5, 0, 0}}), Curve({{0, 1, 0, 0}, {2, 5, kInf, 0}}),
                      Curve({{0, 1, 0, -kInf}, {2, 5, 0, 0}})}) {
    ExpectSamples(curve, {{-1, 1}, {0, 1}, {1, 1}, {1.999f, 1}, {2, 5}, {3, 5}});
  }
  // Only the stepped segment holds; the next one is smooth again.
  Curve mixed({{0, 0, 0, kInf}, {1, 1, 0, 1}, {2, 2, 1, 0}});
  ExpectSamples(mixed, {{0.5f, 0}, {1, 1}, {1.5f, 1.5f}});
}

TEST(CurveTest, KeysAreKeptInTimeOrder) {
  Curve curve({{2, 20, 0, 0}, {0, 0, 0, 0}, {1, 10, 0, 0}});
  std::vector<float> times;
  for (const Keyframe& key : curve.Keys()) times.push_back(key.time);
  EXPECT_EQ(times, (std::vector<float>{0, 1, 2}));

  EXPECT_EQ(curve.AddKey(1.5f, 15), 2);
  EXPECT_EQ(curve.AddKey(-1, -10), 0);
  EXPECT_EQ(curve.AddKey(Keyframe{3, 30, 0, 0}), 5);
  EXPECT_EQ(curve.AddKey(1, 99), -1) << "a second key at the same time is refused";
  EXPECT_EQ(curve.Length(), 6);
  EXPECT_EQ(curve.Evaluate(1), 10);
  EXPECT_EQ(curve.Evaluate(1.5f), 15);
  EXPECT_EQ(curve.Evaluate(-2), -10);
}

// The shape of the visitors the content loader and the save text use: (name, member&).
struct NameRecorder {
  std::vector<std::string> names;
  template <class T>
  void operator()(std::string_view name, T& member) {
    names.emplace_back(name);
    if constexpr (std::is_same_v<T, std::vector<Keyframe>>) {
      for (Keyframe& key : member) key.DeclareFields(*this);
    }
  }
};

struct KeysWriter {
  std::vector<Keyframe> keys;
  template <class T>
  void operator()(std::string_view name, T& member) {
    if constexpr (std::is_same_v<T, std::vector<Keyframe>>) {
      if (name == "keys") member = keys;
    }
  }
};

TEST(CurveTest, DeclaresItsKeysAndEachKeysFields) {
  Curve curve = Curve::Linear(0, 0, 1, 1);
  NameRecorder recorder;
  curve.DeclareFields(recorder);
  EXPECT_EQ(recorder.names, (std::vector<std::string>{"keys", "time", "value", "inTangent", "outTangent", "time",
                                                      "value", "inTangent", "outTangent"}));
}

TEST(CurveTest, KeysLoadedOutOfOrderEvaluateAsIfSorted) {
  Curve curve;
  KeysWriter writer{{{1, 1, 1, 0}, {0, 0, 0, 1}}};
  curve.DeclareFields(writer);
  EXPECT_EQ(curve.Keys().front().time, 0);
  EXPECT_NEAR(curve.Evaluate(0.25f), 0.25f, 1e-6f);
  EXPECT_EQ(curve, Curve::Linear(0, 0, 1, 1));
}

}  // namespace
