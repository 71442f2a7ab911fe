// The cost of the sound: mixing one device buffer (1024 stereo frames, 21 ms at 48 kHz) with every
// voice busy must stay a small part of the buffer's time on SDL's audio thread, and making the game's
// effects at start-up must not hold up the first frame noticeably.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/device/audio_mixer.h"
#include "game/art/sound_effects.h"

namespace {

void MixABufferWithBusyVoices(benchmark::State& state) {
  engine::AudioMixer mixer(48000);
  const auto clip =
      std::make_shared<engine::SoundClip>(engine::SoundClip{"long", std::vector<float>(48000 * 60, 0.3f)});
  for (int i = 0; i < state.range(0); ++i) mixer.Play(clip, 0.8f);
  std::vector<float> buffer(2 * 1024);
  for (auto _ : state) {
    mixer.Mix(buffer.data(), 1024, 2);
    benchmark::DoNotOptimize(buffer.data());
  }
}
BENCHMARK(MixABufferWithBusyVoices)->Arg(1)->Arg(12);

void MakeTheGamesEffects(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(art::MakeSoundEffects(48000));
}
BENCHMARK(MakeTheGamesEffects)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
