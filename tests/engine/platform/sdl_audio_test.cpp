// The desktop sound backend through SDL's dummy driver (no sound card needed): it opens, takes the
// game's commands while its callbacks run on SDL's thread, and reports its callbacks in the summary
// line; a driver that is not there fails to open with SDL's reason, for the silent fallback.
#include "engine/platform/sdl_audio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <regex>
#include <string>
#include <thread>

using namespace engine;

namespace {

/// Sets SDL_AUDIODRIVER for the test's length.
class AudioDriver {
 public:
  explicit AudioDriver(const char* name) {
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
    setenv("SDL_AUDIODRIVER", name, 1);
  }
  ~AudioDriver() {
    if (old_.empty())
      unsetenv("SDL_AUDIODRIVER");
    else
      setenv("SDL_AUDIODRIVER", old_.c_str(), 1);
  }

 private:
  std::string old_;
};

unsigned long Callbacks(const AudioBackend& backend) {
  std::smatch match;
  const std::string summary = backend.Summary();
  if (!std::regex_search(summary, match, std::regex(R"((\d+) callbacks)"))) return 0;
  return std::stoul(match[1]);
}

TEST(SdlAudioTest, TheDummyDriverOpensMixesOnItsThreadAndSumsUpItsCallbacks) {
  const AudioDriver driver("dummy");
  auto opened = OpenSdlAudio({.sampleRate = 48000, .bufferFrames = 256, .mixer = {}});
  ASSERT_TRUE(opened) << opened.Error();
  AudioBackend& backend = *opened.Value();
  EXPECT_GT(backend.SampleRate(), 0);
  EXPECT_NE(backend.Name().find("dummy"), std::string::npos) << backend.Name();
  EXPECT_EQ(backend.Record(), nullptr) << "the speakers keep no record";

  auto clip = std::make_shared<SoundClip>(SoundClip{"tone", std::vector<float>(4800, 0.25f)});
  // Commands from this thread while the callbacks run: play, stop, mute, all without waiting on them.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  for (int i = 0; Callbacks(backend) < 4 && std::chrono::steady_clock::now() < until; ++i) {
    backend.Play({clip, 0.5f, 0, 0});
    if (i % 3 == 0) backend.Stop("tone");
    backend.SetMuted(i % 5 == 4);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_GE(Callbacks(backend), 4u) << backend.Summary();
  EXPECT_NE(backend.Summary().find("underrun"), std::string::npos);
}

TEST(SdlAudioTest, AMissingDriverFailsWithTheReason) {
  const AudioDriver driver("no-such-driver");
  auto opened = OpenSdlAudio();
  ASSERT_FALSE(opened);
  EXPECT_NE(opened.Error().find("SDL audio"), std::string::npos) << opened.Error();
}

}  // namespace
