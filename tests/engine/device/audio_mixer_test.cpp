// The mixer: loud sums bend below full scale while quiet ones pass unchanged, starts, stops, steals
// and mutes ramp (no sample-to-sample jump larger than a ramp step allows), a mute is silent once its
// ramp is over and drops what was playing, and a new sound on a full mixer takes the oldest voice.
#include "engine/device/audio_mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using namespace engine;

namespace {

constexpr int kRate = 48000;

std::shared_ptr<const SoundClip> Clip(const char* name, std::vector<float> samples) {
  return std::make_shared<SoundClip>(SoundClip{name, std::move(samples)});
}

/// A clip that holds one level: what the mixer does to it shows as plain level changes.
std::shared_ptr<const SoundClip> Level(const char* name, float level, size_t frames = kRate) {
  return Clip(name, std::vector<float>(frames, level));
}

std::vector<float> Mix(AudioMixer& mixer, size_t frames) {
  std::vector<float> out(frames);
  mixer.Mix(out.data(), frames);
  return out;
}

float LargestStep(const std::vector<float>& samples, float previous = 0) {
  float largest = 0;
  for (float s : samples) {
    largest = std::max(largest, std::fabs(s - previous));
    previous = s;
  }
  return largest;
}

float Peak(const std::vector<float>& samples) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

TEST(AudioMixerTest, TheLimitIsLinearBelowItsKneeAndNeverReachesPastFullScale) {
  const float knee = 0.6f;
  struct Case {
    float in;
    float atLeast, atMost;
  };
  const Case cases[] = {
      {0.0f, 0.0f, 0.0f},  {0.3f, 0.3f, 0.3f},   {-0.6f, -0.6f, -0.6f},
      {0.7f, 0.65f, 0.7f}, {2.0f, 0.95f, 1.0f},  {-50.0f, -1.0f, -0.99f},
  };
  for (const Case& c : cases) {
    const float out = AudioMixer::SoftLimit(c.in, knee);
    EXPECT_GE(out, c.atLeast) << c.in;
    EXPECT_LE(out, c.atMost) << c.in;
  }
  // Rising input never gives falling output, and the bend starts without a kink.
  float last = -1;
  for (float x = 0; x < 4; x += 0.01f) {
    const float out = AudioMixer::SoftLimit(x, knee);
    EXPECT_GE(out, last) << x;
    last = out;
  }
  EXPECT_NEAR(AudioMixer::SoftLimit(knee + 1e-3f, knee) - knee, 1e-3f, 1e-4f);
}

TEST(AudioMixerTest, EveryVoiceAtFullScaleTogetherStaysWithinFullScale) {
  MixerSettings settings;
  settings.voices = 16;
  AudioMixer mixer(kRate, settings);
  // Square waves in step: the worst case, every voice at +1 or -1 at the same time.
  std::vector<float> square(4800);
  for (size_t i = 0; i < square.size(); ++i) square[i] = (i / 24) % 2 ? 1.0f : -1.0f;
  for (int i = 0; i < settings.voices; ++i) mixer.Play(Clip("square", square), 1);
  mixer.SetMasterGain(1);
  const std::vector<float> out = Mix(mixer, 4800);
  EXPECT_LE(Peak(out), 1.0f);
  EXPECT_GT(Peak(out), 0.9f) << "sixteen full voices should come near full scale";

  // One quiet voice is left as it is, scaled by the headroom only.
  AudioMixer quiet(kRate, settings);
  quiet.Play(Level("soft", 0.5f), 0.8f);
  const std::vector<float> alone = Mix(quiet, 1000);
  EXPECT_FLOAT_EQ(alone.back(), 0.5f * 0.8f * settings.headroom);
}

TEST(AudioMixerTest, StartsAndStopsRampSoNoSampleJumps) {
  MixerSettings settings;
  AudioMixer mixer(kRate, settings);
  // (Half scale: below the limit's knee, so the ramps show unbent.)
  const float full = 0.5f * settings.headroom;
  mixer.Play(Level("hold", 0.5f), 1);
  const std::vector<float> start = Mix(mixer, 480);
  EXPECT_EQ(start.front(), 0.0f) << "a start begins from silence";
  EXPECT_FLOAT_EQ(start.back(), full);
  const float startSteps = settings.startRampSeconds * kRate;
  EXPECT_LE(LargestStep(start), full / startSteps * 1.01f);

  mixer.Stop("hold");
  const std::vector<float> stop = Mix(mixer, 480);
  const float stopSteps = settings.stopRampSeconds * kRate;
  EXPECT_LE(LargestStep(stop, start.back()), full / stopSteps * 1.01f);
  EXPECT_EQ(stop.back(), 0.0f);
  EXPECT_EQ(mixer.BusyVoices(), 0) << "a stopped voice is free once silent";

  // A clip that ends on its own ends where it ends: the clip's own envelope is its business.
  mixer.Play(Level("short", 0.25f, 200), 1);
  Mix(mixer, 300);
  EXPECT_EQ(mixer.BusyVoices(), 0);
}

TEST(AudioMixerTest, MuteFallsSilentWithinItsRampDropsNewSoundsAndForgetsWhatPlayed) {
  MixerSettings settings;
  AudioMixer mixer(kRate, settings);
  mixer.Play(Level("music", 1.0f), 1);
  const std::vector<float> before = Mix(mixer, 480);

  mixer.SetMuted(true);
  const size_t ramp = static_cast<size_t>(std::ceil(settings.muteRampSeconds * kRate));
  // (A sample more than the ramp's length for the rounding of its steps.)
  const std::vector<float> falling = Mix(mixer, ramp + 2);
  EXPECT_LE(LargestStep(falling, before.back()), before.back() / static_cast<float>(ramp) * 1.01f)
      << "the mute ramps, it does not cut";
  EXPECT_EQ(falling.back(), 0.0f) << "silent once the ramp is over";
  EXPECT_EQ(Peak(Mix(mixer, 4800)), 0.0f);
  EXPECT_EQ(mixer.Play(Level("while muted", 1.0f), 1), -1);
  EXPECT_EQ(mixer.BusyVoices(), 0);

  // Unmuted, the device is quiet until something new plays.
  mixer.SetMuted(false);
  EXPECT_EQ(Peak(Mix(mixer, 4800)), 0.0f) << "a sound from before the mute came back";
  mixer.Play(Level("after", 1.0f), 1);
  EXPECT_GT(Peak(Mix(mixer, 480)), 0.4f);
}

TEST(AudioMixerTest, ANewSoundOnAFullMixerTakesTheOldestVoiceAndFadesItsSoundOut) {
  MixerSettings settings;
  settings.voices = 3;
  AudioMixer mixer(kRate, settings);
  mixer.Play(Level("a", 1.0f), 1);
  Mix(mixer, 100);
  mixer.Play(Level("b", 1.0f), 1);
  Mix(mixer, 100);
  mixer.Play(Level("c", 1.0f), 1);
  const std::vector<float> three = Mix(mixer, 480);

  EXPECT_EQ(mixer.Play(Level("d", 1.0f), 1), 0);
  EXPECT_EQ(mixer.VoiceClips(), (std::vector<std::string>{"d", "b", "c"}));
  // "a" fades while "d" comes in: the sum moves by ramp steps, never by a whole voice at once.
  const std::vector<float> swap = Mix(mixer, 480);
  EXPECT_LT(LargestStep(swap, three.back()), 0.05f);
  EXPECT_NEAR(swap.back(), three.back(), 1e-4f) << "three voices again once the swap is over";

  // Then "b", the oldest still playing.
  EXPECT_EQ(mixer.Play(Level("e", 1.0f), 1), 1);
  EXPECT_EQ(mixer.VoiceClips(), (std::vector<std::string>{"d", "e", "c"}));
}

TEST(AudioMixerTest, InterleavedChannelsCarryTheSameMix) {
  AudioMixer mixer(kRate);
  mixer.Play(Level("hold", 0.5f), 1);
  std::vector<float> stereo(2 * 480);
  mixer.Mix(stereo.data(), 480, 2);
  for (size_t i = 0; i < 480; ++i) ASSERT_EQ(stereo[2 * i], stereo[2 * i + 1]) << i;
  EXPECT_GT(stereo.back(), 0.2f);
}

}  // namespace
