// Audio: the game's sound device. Sounds are registered by name (mono samples at the device's rate,
// made by the game at start-up) and played by name with a gain; a mute silences everything at once.
// A backend does the playing: the desktop one mixes on the audio thread of the platform (see
// engine/platform/sdl_audio.h); the silent one, used headless, in tests and when no sound card
// answers, mixes nothing audible and keeps a record of what was played, stamped with the frame and
// the game clock, so that tests and state dumps can see it.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/audio_mixer.h"

namespace engine {

/// One sound as the game asked for it.
struct PlayRequest {
  std::shared_ptr<const SoundClip> clip;
  float gain = 1;
  /// Time::frameCount and Time::time when it was asked for.
  uint64_t frame = 0;
  float time = 0;
};

/// A played sound in the silent backend's record.
struct PlayedSound {
  std::string name;
  uint64_t frame = 0;
  float time = 0;
  float gain = 1;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  /// Samples per second the sounds must be made at.
  virtual int SampleRate() const = 0;
  virtual void Play(const PlayRequest& request) = 0;
  /// Ramps out the sounds of that name.
  virtual void Stop(const std::string& name) = 0;
  /// Mutes or unmutes everything, ramped.
  virtual void SetMuted(bool muted) = 0;
  virtual void SetMasterGain(float gain) = 0;
  /// "silent", "sdl (pulseaudio)", ...
  virtual std::string Name() const = 0;
  /// One line on how playback went (for the log at exit); empty when there is nothing to tell.
  virtual std::string Summary() const { return {}; }
  /// The latest sounds played, oldest first, for backends that keep a record; nullptr for the others.
  virtual const std::deque<PlayedSound>* Record() const { return nullptr; }
  /// How many older sounds the record let go of to stay bounded.
  virtual uint64_t RecordDropped() const { return 0; }
};

/// Plays nothing and records the latest kRecordLimit sounds it is given: a device without a sound card
/// may play for hours, and a record of every sound would grow with each level.
class SilentAudioBackend final : public AudioBackend {
 public:
  static constexpr int kSampleRate = 48000;
  static constexpr size_t kRecordLimit = 1024;

  int SampleRate() const override { return kSampleRate; }
  void Play(const PlayRequest& request) override;
  void Stop(const std::string&) override {}
  void SetMuted(bool) override {}
  void SetMasterGain(float) override {}
  std::string Name() const override { return "silent"; }
  const std::deque<PlayedSound>* Record() const override { return &record_; }
  uint64_t RecordDropped() const override { return dropped_; }

 private:
  std::deque<PlayedSound> record_;
  uint64_t dropped_ = 0;
};

class Audio {
 public:
  Audio();

  /// Plays through `backend` from now on (nullptr: a fresh silent one). A backend of another rate
  /// drops the registered sounds: they must be made again at the new rate.
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& Backend() { return *backend_; }
  int SampleRate() const { return backend_->SampleRate(); }

  /// Registers (or replaces) a sound; `samples` are mono at SampleRate().
  void AddSound(std::string name, std::vector<float> samples);
  bool HasSound(std::string_view name) const;
  /// The registered sound of that name, or nullptr.
  std::shared_ptr<const SoundClip> Sound(std::string_view name) const;

  /// Plays a registered sound at `gain` (0 to 1) and logs it at debug level ("Sound: gem"). Returns
  /// false, playing nothing, while muted or for a name that is not registered (warned about once).
  bool Play(std::string_view name, float gain = 1);
  void Stop(std::string_view name);
  /// Silences everything at once (within a few milliseconds) and drops new sounds until unmuted.
  void SetMuted(bool muted);
  bool Muted() const { return muted_; }
  void SetMasterGain(float gain);

  /// The backend's record of the latest played sounds; empty for a backend without one.
  const std::deque<PlayedSound>& Played() const;
  /// The device as JSON for state dumps: backend, mute and the record (with the count of sounds it
  /// let go of, once there are any), in a fixed format.
  std::string StateJson() const;

  /// The audio of the running game (a silent backend until the application sets another).
  static Audio& Main();

 private:
  std::unique_ptr<AudioBackend> backend_;
  std::map<std::string, std::shared_ptr<const SoundClip>, std::less<>> sounds_;
  std::vector<std::string> warnedNames_;
  bool muted_ = false;
};

}  // namespace engine
