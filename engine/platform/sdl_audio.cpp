#include "engine/platform/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// A device plays one buffer while the callback fills the next: a callback that comes half a buffer
// later than that second buffer lasts has let the device run dry. The measure is the gap between
// callbacks, not their count against the wall clock: drivers without a sound card (SDL's dummy one)
// pace their callbacks by a sleep that runs a little slow, which no listener would hear.
constexpr double kLateGapInBuffers = 1.5;

class SdlAudioBackend final : public AudioBackend {
 public:
  SdlAudioBackend() {
    // Room for a burst of commands without allocating while the callback might wait for the list.
    pending_.reserve(64);
    applying_.reserve(64);
  }

  ~SdlAudioBackend() override {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  /// Opens the device and starts its callbacks; from then on the mixer belongs to the audio thread.
  Status Open(const SdlAudioOptions& options) {
    const char* driver = SDL_GetCurrentAudioDriver();
    driver_ = driver ? driver : "unknown";
    SDL_AudioSpec wanted{};
    wanted.freq = options.sampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = static_cast<Uint16>(std::clamp(options.bufferFrames, 64, 8192));
    wanted.callback = &SdlAudioBackend::Callback;
    wanted.userdata = this;
    // The format stays float (SDL converts if the device wants another); rate, channels and buffer
    // size are the device's choice.
    device_ = SDL_OpenAudioDevice(
        nullptr, 0, &wanted, &spec_,
        SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (device_ == 0) return Status::Fail(std::string("SDL audio: ") + SDL_GetError());
    // The device opens paused: no callback runs before the mixer is there.
    mixer_.emplace(spec_.freq, options.mixer);
    SDL_PauseAudioDevice(device_, 0);
    return Status::Ok();
  }

  int SampleRate() const override { return spec_.freq; }
  void Play(const PlayRequest& request) override { Push({Command::Kind::Play, request.clip, {}, request.gain}); }
  void Stop(const std::string& name) override { Push({Command::Kind::Stop, nullptr, name, 0}); }
  void SetMuted(bool muted) override { Push({Command::Kind::Mute, nullptr, {}, muted ? 1.0f : 0.0f}); }
  void SetMasterGain(float gain) override { Push({Command::Kind::Master, nullptr, {}, gain}); }
  std::string Name() const override { return "sdl (" + driver_ + ")"; }

  std::string Summary() const override {
    const double bufferMs = 1000.0 * spec_.samples / spec_.freq;
    // Read while the callbacks may still run: every figure is an atomic of its own.
    const unsigned long long callbacks = callbacks_.load();
    const double spanMs = static_cast<double>(lastUs_.load() - firstUs_.load()) / 1000.0;
    const double meanGapMs = callbacks > 1 ? spanMs / static_cast<double>(callbacks - 1) : 0.0;
    char line[400];
    std::snprintf(line, sizeof line,
                  "Audio: %s, %d Hz, %d channel(s), %d-frame buffers of %.1f ms: %llu callbacks (mean gap %.1f ms, "
                  "worst %.1f ms), %llu underrun(s) (a gap over %.1f buffers or a mix longer than a buffer), "
                  "worst mix %.2f ms",
                  Name().c_str(), spec_.freq, spec_.channels, spec_.samples, bufferMs, callbacks, meanGapMs,
                  static_cast<double>(worstGapUs_.load()) / 1000.0, underruns_.load(), kLateGapInBuffers,
                  static_cast<double>(worstMixUs_.load()) / 1000.0);
    return line;
  }

  static void Callback(void* self, Uint8* stream, int bytes) {
    static_cast<SdlAudioBackend*>(self)->Fill(reinterpret_cast<float*>(stream), bytes);
  }

 private:
  struct Command {
    enum class Kind { Play, Stop, Mute, Master } kind;
    std::shared_ptr<const SoundClip> clip;
    std::string name;
    float value;
  };

  void Push(Command command) {
    const std::lock_guard<std::mutex> lock(commandsLock_);
    pending_.push_back(std::move(command));
  }

  void Apply(const Command& command) {
    switch (command.kind) {
      case Command::Kind::Play: mixer_->Play(command.clip, command.value); break;
      case Command::Kind::Stop: mixer_->Stop(command.name); break;
      case Command::Kind::Mute: mixer_->SetMuted(command.value != 0); break;
      case Command::Kind::Master: mixer_->SetMasterGain(command.value); break;
    }
  }

  static long long Microseconds(Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::microseconds>(t.time_since_epoch()).count();
  }

  // On SDL's audio thread.
  void Fill(float* out, int bytes) {
    const Clock::time_point start = Clock::now();
    const long long startUs = Microseconds(start);
    const double bufferSeconds = static_cast<double>(spec_.samples) / spec_.freq;
    if (callbacks_.load() > 0) {
      const long long gapUs = startUs - lastUs_.load();
      worstGapUs_.store(std::max(worstGapUs_.load(), gapUs));
      if (static_cast<double>(gapUs) > kLateGapInBuffers * bufferSeconds * 1e6) underruns_.fetch_add(1);
    } else {
      firstUs_.store(startUs);
    }
    lastUs_.store(startUs);

    {
      std::unique_lock<std::mutex> lock(commandsLock_, std::try_to_lock);
      if (lock.owns_lock()) applying_.swap(pending_);
    }
    for (const Command& command : applying_) Apply(command);
    applying_.clear();

    const size_t channels = std::max<size_t>(1, spec_.channels);
    mixer_->Mix(out, static_cast<size_t>(bytes) / sizeof(float) / channels, static_cast<int>(channels));

    callbacks_.fetch_add(1);
    const long long mixedUs = Microseconds(Clock::now()) - startUs;
    worstMixUs_.store(std::max(worstMixUs_.load(), mixedUs));
    if (static_cast<double>(mixedUs) > bufferSeconds * 1e6) underruns_.fetch_add(1);
  }

  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec spec_{};
  std::string driver_;
  std::optional<AudioMixer> mixer_;
  std::mutex commandsLock_;
  std::vector<Command> pending_;
  std::vector<Command> applying_;
  std::atomic<long long> firstUs_{0};
  std::atomic<long long> lastUs_{0};
  std::atomic<unsigned long long> callbacks_{0};
  std::atomic<unsigned long long> underruns_{0};
  std::atomic<long long> worstGapUs_{0};
  std::atomic<long long> worstMixUs_{0};
};

}  // namespace

Result<std::unique_ptr<AudioBackend>> OpenSdlAudio(const SdlAudioOptions& options) {
  using R = Result<std::unique_ptr<AudioBackend>>;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return R::Fail(std::string("SDL audio: ") + SDL_GetError());
  // From here the backend's destructor quits the subsystem again.
  auto backend = std::make_unique<SdlAudioBackend>();
  if (Status opened = backend->Open(options); !opened) return R::Fail(opened.Error());
  return R::Ok(std::move(backend));
}

}  // namespace engine
