// Building blocks for sounds made in code: oscillators, noise, envelopes, pitch sweeps, a one-pole
// filter and the finishing steps every effect needs (no DC offset, ramped ends, a set peak). All of it
// renders mono float samples at a given rate, deterministically (the noise is seeded).
//
//   std::vector<float> blip(synth::Frames(0.1f, rate));
//   synth::Oscillator tone(synth::Wave::Sine);
//   const synth::Sweep pitch{880, 440, 0.1f};
//   const synth::Envelope shape{.attack = 0.002f, .decay = 0.09f};
//   for (size_t i = 0; i < blip.size(); ++i) {
//     const float t = synth::Seconds(i, rate);
//     blip[i] = tone.Next(pitch.At(t), rate) * shape.At(t);
//   }
//   synth::Finish(blip, rate, 0.7f);
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::synth {

/// Whole samples in `seconds` at `rate` (rounded to the nearest).
size_t Frames(float seconds, int rate);
/// Seconds from the start at sample `index`.
float Seconds(size_t index, int rate);

enum class Wave { Sine, Triangle, Square, Saw };

/// A phase-accumulating oscillator: the frequency may change every sample without a jump.
class Oscillator {
 public:
  explicit Oscillator(Wave wave, float phase = 0) : wave_(wave), phase_(phase) {}
  /// The next sample in [-1, 1] at `hz`.
  float Next(float hz, int rate);

 private:
  Wave wave_;
  /// In cycles, [0, 1).
  float phase_;
};

/// White noise in [-1, 1] from a small xorshift generator: the same seed gives the same sound.
class Noise {
 public:
  explicit Noise(uint32_t seed = 0x9e3779b9u) : state_(seed ? seed : 1u) {}
  float Next();

 private:
  uint32_t state_;
};

/// A linear attack, an optional hold, then an exponential-looking decay to silence (the time to
/// reach zero is `decay`); `curve` above 1 makes the fall steeper at first.
struct Envelope {
  float attack = 0.005f;
  float hold = 0;
  float decay = 0.2f;
  float curve = 2;

  /// Level in [0, 1] at `t` seconds; 0 before the start and after the end.
  float At(float t) const;
  float Length() const { return attack + hold + decay; }
};

/// A pitch glide from `from` to `to` Hz over `seconds`, even in musical intervals (exponential);
/// `to` after the end.
struct Sweep {
  float from = 440;
  float to = 440;
  float seconds = 0.1f;
  float At(float t) const;
};

/// A one-pole filter: low-pass output, and the matching high-pass (the input less the low-pass).
class OnePole {
 public:
  /// Sets the cutoff in Hz (above 0, below half the rate).
  void SetCutoff(float hz, int rate);
  float LowPass(float x);
  float HighPass(float x) { return x - LowPass(x); }

 private:
  float coefficient_ = 1;
  float state_ = 0;
};

/// Adds `source` times `gain` into `target` from sample `offset` on, growing `target` if needed.
void MixInto(std::vector<float>& target, const std::vector<float>& source, size_t offset = 0, float gain = 1);
/// Subtracts the mean, so that the sound has no DC offset.
void RemoveDc(std::vector<float>& samples);
/// Ramps the first and the last `seconds` linearly from and to zero (no click at either end).
void FadeEnds(std::vector<float>& samples, int rate, float seconds);
/// Scales the sound so that its largest magnitude is `peak` (a silent sound stays silent).
void Normalize(std::vector<float>& samples, float peak);
/// The finishing steps in their order: DC removed, ends faded over `fadeSeconds`, peak set.
void Finish(std::vector<float>& samples, int rate, float peak, float fadeSeconds = 0.004f);

/// Measures of a rendered sound, for checks.
struct Stats {
  size_t frames = 0;
  float peak = 0;
  float mean = 0;
};
Stats Measure(const std::vector<float>& samples);

}  // namespace engine::synth
