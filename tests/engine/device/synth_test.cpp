// The synthesis blocks: oscillators hold their pitch through frequency changes, sweeps and envelopes
// meet their end points, the filter passes lows and damps highs, the noise repeats with its seed, and
// the finishing steps leave no offset, silent ends and the asked-for peak.
#include "engine/device/synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace engine;
using namespace engine::synth;

namespace {

constexpr int kRate = 48000;

/// Sign changes from below zero to zero or above: one per cycle.
int RisingCrossings(const std::vector<float>& samples) {
  int crossings = 0;
  for (size_t i = 1; i < samples.size(); ++i) crossings += samples[i - 1] < 0 && samples[i] >= 0 ? 1 : 0;
  return crossings;
}

TEST(SynthTest, EveryWaveCyclesAtItsFrequencyWithinFullScale) {
  for (Wave wave : {Wave::Sine, Wave::Triangle, Wave::Square, Wave::Saw}) {
    Oscillator osc(wave, 0.01f);
    std::vector<float> second(kRate);
    for (float& s : second) s = osc.Next(440, kRate);
    EXPECT_NEAR(RisingCrossings(second), 440, 1) << static_cast<int>(wave);
    for (float s : second) ASSERT_LE(std::fabs(s), 1.0f);
  }
  // Half a second at 200 Hz and half at 600: the phase carries on, the cycles add up.
  Oscillator glide(Wave::Sine);
  std::vector<float> two(kRate);
  for (size_t i = 0; i < two.size(); ++i) two[i] = glide.Next(i < two.size() / 2 ? 200.0f : 600.0f, kRate);
  EXPECT_NEAR(RisingCrossings(two), 400, 1);
}

TEST(SynthTest, SweepsAndEnvelopesMeetTheirEnds) {
  const Sweep down{800, 200, 0.5f};
  EXPECT_FLOAT_EQ(down.At(0), 800);
  EXPECT_NEAR(down.At(0.25f), 400, 0.5f) << "halfway in time is halfway in octaves";
  EXPECT_FLOAT_EQ(down.At(0.5f), 200);
  EXPECT_FLOAT_EQ(down.At(9), 200);

  const Envelope shape{.attack = 0.01f, .hold = 0.02f, .decay = 0.1f, .curve = 2};
  EXPECT_FLOAT_EQ(shape.Length(), 0.13f);
  struct Case {
    float t, level;
  };
  for (const Case& c : {Case{-1, 0}, Case{0, 0}, Case{0.005f, 0.5f}, Case{0.02f, 1}, Case{0.08f, 0.25f},
                        Case{0.13f, 0}, Case{1, 0}})
    EXPECT_NEAR(shape.At(c.t), c.level, 1e-4f) << c.t;
}

TEST(SynthTest, TheLowPassKeepsLowsAndDampsHighs) {
  auto gainAt = [](float hz) {
    OnePole filter;
    filter.SetCutoff(500, kRate);
    Oscillator osc(Wave::Sine);
    float peak = 0;
    for (int i = 0; i < kRate / 4; ++i) {
      const float y = filter.LowPass(osc.Next(hz, kRate));
      if (i > kRate / 8) peak = std::max(peak, std::fabs(y));
    }
    return peak;
  };
  EXPECT_GT(gainAt(50), 0.95f);
  EXPECT_NEAR(gainAt(500), 0.707f, 0.05f) << "the cutoff is where half the power is left";
  EXPECT_LT(gainAt(8000), 0.1f);
}

TEST(SynthTest, NoiseRepeatsWithItsSeedAndIsCentred) {
  Noise a(5), b(5), c(6);
  double sum = 0;
  bool differs = false;
  for (int i = 0; i < 100000; ++i) {
    const float x = a.Next();
    ASSERT_EQ(x, b.Next());
    differs = differs || x != c.Next();
    ASSERT_GE(x, -1.0f);
    ASSERT_LT(x, 1.0f);
    sum += x;
  }
  EXPECT_TRUE(differs);
  EXPECT_NEAR(sum / 100000, 0, 0.01);
}

TEST(SynthTest, FinishingLeavesNoOffsetSilentEndsAndTheAskedPeak) {
  // A lopsided tone that starts and stops at full level: an offset and two clicks.
  std::vector<float> raw(4800);
  Oscillator osc(Wave::Square);
  for (float& s : raw) s = 0.3f + 0.5f * osc.Next(300, kRate);
  Finish(raw, kRate, 0.7f);
  const Stats stats = Measure(raw);
  EXPECT_EQ(stats.frames, 4800u);
  EXPECT_NEAR(stats.peak, 0.7f, 1e-6f);
  EXPECT_LT(std::fabs(stats.mean), 0.005f);
  EXPECT_EQ(raw.front(), 0.0f);
  EXPECT_EQ(raw.back(), 0.0f);

  std::vector<float> silent(100, 0.0f);
  Normalize(silent, 0.7f);
  EXPECT_EQ(Measure(silent).peak, 0.0f);

  std::vector<float> target = {1, 1};
  MixInto(target, {1, 1, 1}, 1, 0.5f);
  EXPECT_EQ(target, (std::vector<float>{1, 1.5f, 0.5f, 0.5f})) << "grown with silence, then added to";
}

}  // namespace
