// AudioMixer: sums a fixed number of voices of mono clips into the device's buffer. Each voice has its
// own gain and ramps in and out (a few milliseconds, so starts, stops and stolen voices never click);
// the sum goes through a headroom factor, the master gain and the mute ramp, then a soft limit that
// leaves quiet sums untouched and bends loud ones below full scale, so the output never clips. When
// every voice is busy, a new sound takes the voice that has played longest. Not thread-safe: one
// thread owns a mixer (the audio thread of a device backend, or a test).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A named mono sound at the rate of the device it is played on; samples in [-1, 1].
struct SoundClip {
  std::string name;
  std::vector<float> samples;
};

struct MixerSettings {
  /// Voices that can sound at once.
  int voices = 12;
  /// Factor on the sum before the limit: one effect at full gain stays below the knee, so plays as
  /// made; two or more loud ones together bend.
  float headroom = 0.7f;
  /// Output level below which the limit is linear; above it the curve approaches full scale.
  float limitKnee = 0.6f;
  /// Seconds a voice takes to reach its gain, and to fall silent when stopped or stolen.
  float startRampSeconds = 0.002f;
  float stopRampSeconds = 0.006f;
  /// Seconds a mute (or unmute) and a master gain change take.
  float muteRampSeconds = 0.005f;
};

/// A value that moves linearly to its target by a fixed step per sample.
struct Ramp {
  float value = 0;
  float target = 0;
  float step = 1;

  /// Heads for `to`, taking `samples` samples from the current value's distance of a full unit.
  void MoveTo(float to, float samples);
  /// The value for this sample; then one step nearer the target.
  float Next();
  bool AtTarget() const { return value == target; }
};

class AudioMixer {
 public:
  /// A mixer for a device at `sampleRate` samples per second (positive).
  explicit AudioMixer(int sampleRate, const MixerSettings& settings = {});

  /// Starts `clip` at `gain` (clamped to [0, 1]) on a free voice, or on the longest-playing one when
  /// all are busy (its sound ramps out beside the new one). Returns the voice's index. Nothing plays
  /// (returns -1) for an empty clip or while muted: a muted device drops new sounds.
  int Play(std::shared_ptr<const SoundClip> clip, float gain);
  /// Ramps out every voice playing the clip of that name.
  void Stop(std::string_view name);
  /// Ramps out every voice.
  void StopAll();
  /// Muting ramps the whole output to silence over the mute ramp, then ends every voice; unmuting
  /// ramps back up for the sounds played from then on.
  void SetMuted(bool muted);
  bool Muted() const { return muted_; }
  /// Factor on the whole output, clamped to [0, 1], reached over the mute ramp.
  void SetMasterGain(float gain);

  /// Writes `frames` frames of `channels` interleaved channels (the same mono mix on each) to `out`.
  void Mix(float* out, size_t frames, int channels = 1);

  /// Voices sounding now (a stolen voice's fading tail counts with its slot).
  int BusyVoices() const;
  /// The names of the clips on the busy voices, by voice index ("" for a free one).
  std::vector<std::string> VoiceClips() const;
  int SampleRate() const { return sampleRate_; }
  const MixerSettings& Settings() const { return settings_; }

  /// The limit curve: x itself up to `knee` in magnitude, then bending towards ±1, never past it.
  static float SoftLimit(float x, float knee);

 private:
  struct Player {
    std::shared_ptr<const SoundClip> clip;
    size_t position = 0;
    float gain = 0;
    Ramp level;
    bool Active() const { return clip != nullptr; }
    float Next();
  };
  struct Voice {
    Player main;
    /// The sound this voice played before it was taken, fading out.
    Player tail;
    uint64_t started = 0;
    bool Busy() const { return main.Active() || tail.Active(); }
  };

  float Frames(float seconds) const;
  void EndAllVoices();

  int sampleRate_;
  MixerSettings settings_;
  std::vector<Voice> voices_;
  uint64_t starts_ = 0;
  bool muted_ = false;
  bool endVoicesWhenSilent_ = false;
  Ramp mute_;
  Ramp master_;
};

}  // namespace engine
