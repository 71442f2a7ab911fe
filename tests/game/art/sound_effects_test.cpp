// The game's synthesized effects, rendered as the device would get them: each one is there, about as
// long as its moment, clean (peak below full scale, no DC offset, silent ends that ramp rather than
// click) at the rates devices open at, and the same every time.
#include "game/art/sound_effects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/device/audio.h"
#include "engine/device/synth.h"

namespace {

struct Expected {
  const char* name;
  float minSeconds, maxSeconds;
};
// A button press is a tick; the result sounds are phrases of a few notes.
constexpr Expected kEffects[] = {
    {"gate_up", 0.15f, 0.4f},  {"gate_down", 0.15f, 0.4f},   {"gem", 0.15f, 0.4f},  {"wall_kick", 0.08f, 0.25f},
    {"wall_burst", 0.3f, 0.8f}, {"hit", 0.1f, 0.3f},         {"punch", 0.06f, 0.2f}, {"final_blow", 0.4f, 1.0f},
    {"win", 0.6f, 1.2f},       {"lose", 0.7f, 1.4f},         {"button", 0.03f, 0.1f},
};

float LargestIn(const std::vector<float>& samples, size_t from, size_t to) {
  float largest = 0;
  for (size_t i = from; i < to; ++i) largest = std::max(largest, std::fabs(samples[i]));
  return largest;
}

TEST(SoundEffectsTest, EveryEffectIsShortCleanAndRampedAtEitherEnd) {
  for (int rate : {44100, 48000}) {
    std::map<std::string, std::vector<float>> made;
    for (art::SoundEffect& effect : art::MakeSoundEffects(rate)) made[effect.name] = std::move(effect.samples);
    EXPECT_EQ(made.size(), std::size(kEffects)) << "an effect without a row here, or a name twice";
    for (const Expected& expected : kEffects) {
      SCOPED_TRACE(std::string(expected.name) + " at " + std::to_string(rate) + " Hz");
      ASSERT_TRUE(made.count(expected.name));
      const std::vector<float>& samples = made[expected.name];
      const engine::synth::Stats stats = engine::synth::Measure(samples);
      const float seconds = static_cast<float>(stats.frames) / static_cast<float>(rate);
      EXPECT_GE(seconds, expected.minSeconds);
      EXPECT_LE(seconds, expected.maxSeconds);
      EXPECT_LT(stats.peak, 0.9f);
      EXPECT_GT(stats.peak, 0.3f) << "too quiet to hear beside the others";
      EXPECT_LT(std::fabs(stats.mean), 0.005f) << "a DC offset";
      EXPECT_LT(std::fabs(samples.front()), 1e-3f);
      EXPECT_LT(std::fabs(samples.back()), 1e-3f);
      // The first and the last millisecond rise from and fall to silence instead of jumping.
      const size_t ms = static_cast<size_t>(rate / 1000);
      EXPECT_LT(LargestIn(samples, 0, ms), 0.2f);
      EXPECT_LT(LargestIn(samples, samples.size() - ms, samples.size()), 0.2f);
    }
  }
}

TEST(SoundEffectsTest, TheEffectsAreTheSameEveryTimeAndRegisterOnceAtTheDevicesRate) {
  const std::vector<art::SoundEffect> first = art::MakeSoundEffects(48000);
  const std::vector<art::SoundEffect> second = art::MakeSoundEffects(48000);
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].samples, second[i].samples) << first[i].name;

  engine::Audio audio;
  art::AddSoundEffects(audio);
  for (const Expected& expected : kEffects) EXPECT_TRUE(audio.HasSound(expected.name)) << expected.name;
  const auto gem = audio.Sound("gem");
  art::AddSoundEffects(audio);
  EXPECT_EQ(audio.Sound("gem"), gem) << "made again though it was there";
}

}  // namespace
