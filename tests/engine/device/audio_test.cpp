// The audio device: what reaches the silent backend's record (name, frame, game time, gain), what a
// mute or an unknown name keeps out of it, a backend of another rate dropping the sounds made for
// the old one, and the record's text in a state dump.
#include "engine/device/audio.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/time.h"
#include "tests/support/fresh_process.h"

using namespace engine;

namespace {

class AudioTest : public ::testing::Test, testing_support::FreshProcessState {
 protected:
  AudioTest() {
    audio.AddSound("gem", {0.0f, 0.5f, 0.0f});
    audio.AddSound("win", {0.0f, 0.25f, 0.0f});
  }
  Audio audio;
};

TEST_F(AudioTest, ThePlayedSoundsAreRecordedWithTheirFrameTimeAndGain) {
  Time::frameCount = 12;
  Time::time = 0.2f;
  EXPECT_TRUE(audio.Play("gem", 0.6f));
  Time::frameCount = 30;
  Time::time = 0.5f;
  EXPECT_TRUE(audio.Play("win", 3.0f)) << "a gain above 1 plays at 1";

  ASSERT_EQ(audio.Played().size(), 2u);
  const PlayedSound& gem = audio.Played()[0];
  EXPECT_EQ(gem.name, "gem");
  EXPECT_EQ(gem.frame, 12u);
  EXPECT_FLOAT_EQ(gem.time, 0.2f);
  EXPECT_FLOAT_EQ(gem.gain, 0.6f);
  EXPECT_EQ(audio.Played()[1].name, "win");
  EXPECT_FLOAT_EQ(audio.Played()[1].gain, 1.0f);
}

TEST_F(AudioTest, MutedOrUnknownSoundsAreNotPlayed) {
  audio.SetMuted(true);
  EXPECT_FALSE(audio.Play("gem"));
  EXPECT_FALSE(audio.Play("no such sound"));
  EXPECT_TRUE(audio.Played().empty());
  audio.SetMuted(false);
  EXPECT_FALSE(audio.Play("no such sound"));
  EXPECT_TRUE(audio.Play("gem"));
  ASSERT_EQ(audio.Played().size(), 1u);
}

/// A backend at another rate that only counts what it is told.
class CountingBackend final : public AudioBackend {
 public:
  explicit CountingBackend(int rate, int* mutes) : rate_(rate), mutes_(mutes) {}
  int SampleRate() const override { return rate_; }
  void Play(const PlayRequest&) override {}
  void Stop(const std::string&) override {}
  void SetMuted(bool muted) override { *mutes_ += muted ? 1 : 0; }
  void SetMasterGain(float) override {}
  std::string Name() const override { return "counting"; }

 private:
  int rate_;
  int* mutes_;
};

TEST_F(AudioTest, ABackendOfAnotherRateDropsTheSoundsAndHearsTheMute) {
  int mutes = 0;
  audio.SetMuted(true);
  audio.SetBackend(std::make_unique<CountingBackend>(SilentAudioBackend::kSampleRate, &mutes));
  EXPECT_TRUE(audio.HasSound("gem")) << "same rate: the sounds still fit";
  EXPECT_EQ(mutes, 1) << "a new backend starts muted when the device is";
  audio.SetBackend(std::make_unique<CountingBackend>(22050, &mutes));
  EXPECT_FALSE(audio.HasSound("gem"));
  EXPECT_EQ(audio.SampleRate(), 22050);
  EXPECT_TRUE(audio.Played().empty()) << "a backend without a record shows none";
}

TEST_F(AudioTest, TheStateTextListsTheRecordInOrder) {
  EXPECT_EQ(audio.StateJson(), R"({"backend": "silent", "muted": false, "played": []})");
  Time::frameCount = 7;
  Time::time = 0.1f;
  audio.Play("gem", 0.5f);
  audio.Play("win");
  audio.SetMuted(true);
  EXPECT_EQ(audio.StateJson(),
            "{\"backend\": \"silent\", \"muted\": true, \"played\": [\n"
            "  {\"frame\": 7, \"time\": 0.1, \"name\": \"gem\", \"gain\": 0.5},\n"
            "  {\"frame\": 7, \"time\": 0.1, \"name\": \"win\", \"gain\": 1}\n]}");
}

// A headless run of many levels plays thousands of sounds: the record keeps the latest ones and says
// how many it let go of, instead of growing with every level.
TEST_F(AudioTest, TheRecordKeepsTheLatestSoundsAndCountsTheDroppedOnes) {
  constexpr size_t kLimit = SilentAudioBackend::kRecordLimit;
  for (size_t i = 0; i < kLimit + 3; ++i) {
    Time::frameCount = i;
    audio.Play(i % 2 ? "win" : "gem");
  }
  ASSERT_EQ(audio.Played().size(), kLimit);
  EXPECT_EQ(audio.Played().front().frame, 3u) << "the oldest sounds go first";
  EXPECT_EQ(audio.Played().back().frame, kLimit + 2) << "the newest sound is kept";
  EXPECT_EQ(audio.Backend().RecordDropped(), 3u);
  const std::string state = audio.StateJson();
  EXPECT_EQ(state.rfind(R"({"backend": "silent", "muted": false, "dropped": 3, "played": [)", 0), 0u)
      << state.substr(0, 80);
}

}  // namespace
