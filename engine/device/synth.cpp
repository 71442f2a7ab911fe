/*
 * Builds sounds as buffers of float samples. Oscillator, Noise and OnePole keep state between
 * calls, so they are stepped once per sample in order, while Envelope and Sweep are pure functions
 * of time in seconds. MixInto layers the resulting buffers, and Finish conditions one for output.
 */
#include "engine/device/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::synth {

size_t Frames(float seconds, int rate) {
  return static_cast<size_t>(std::lround(std::max(0.0f, seconds) * static_cast<float>(rate)));
}

float Seconds(size_t index, int rate) { return static_cast<float>(index) / static_cast<float>(rate); }

float Oscillator::Next(float hz, int rate) {
  const float p = phase_;
  float sample = 0;
  switch (wave_) {
    case Wave::Sine: sample = std::sin(2 * std::numbers::pi_v<float> * p); break;
    case Wave::Triangle: sample = 1 - 4 * std::fabs(p - 0.5f); break;
    case Wave::Square: sample = p < 0.5f ? 1.0f : -1.0f; break;
    case Wave::Saw: sample = 2 * p - 1; break;
  }
  // Advancing after the sample is taken makes the first call use the starting phase; dropping
  // whole cycles keeps float precision over long notes.
  phase_ += hz / static_cast<float>(rate);
  phase_ -= std::floor(phase_);
  return sample;
}

float Noise::Next() {
  // The state must not be zero: these shifts would leave it zero for good.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // The top 24 bits as a float in [0, 1), then spread to [-1, 1).
  return static_cast<float>(state_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

float Envelope::At(float t) const {
  if (t < 0) return 0;
  // A zero attack never gets here, so nothing divides by zero.
  if (t < attack) return t / attack;
  t -= attack;
  if (t < hold) return 1;
  t -= hold;
  if (t >= decay || decay <= 0) return 0;
  return std::pow(1 - t / decay, curve);
}

float Sweep::At(float t) const {
  if (t >= seconds || seconds <= 0) return to;
  if (t <= 0) return from;
  // Equal times give equal ratios: 200 to 800 passes 400 halfway. Both ends must be non-zero with
  // the same sign.
  return from * std::pow(to / from, t / seconds);
}

void OnePole::SetCutoff(float hz, int rate) {
  const float x = std::exp(-2 * std::numbers::pi_v<float> * hz / static_cast<float>(rate));
  coefficient_ = 1 - x;
}

float OnePole::LowPass(float x) {
  state_ += coefficient_ * (x - state_);
  return state_;
}

void MixInto(std::vector<float>& target, const std::vector<float>& source, size_t offset, float gain) {
  // Grows the target with silence, never shortens it.
  if (target.size() < offset + source.size()) target.resize(offset + source.size(), 0.0f);
  for (size_t i = 0; i < source.size(); ++i) target[offset + i] += source[i] * gain;
}

void RemoveDc(std::vector<float>& samples) {
  if (samples.empty()) return;
  double sum = 0;
  for (float s : samples) sum += s;
  const float mean = static_cast<float>(sum / static_cast<double>(samples.size()));
  for (float& s : samples) s -= mean;
}

void FadeEnds(std::vector<float>& samples, int rate, float seconds) {
  // Capping at half the buffer keeps the two ramps from overlapping.
  const size_t ramp = std::min(Frames(seconds, rate), samples.size() / 2);
  if (ramp == 0) return;
  for (size_t i = 0; i < ramp; ++i) {
    const float level = static_cast<float>(i) / static_cast<float>(ramp);
    samples[i] *= level;
    samples[samples.size() - 1 - i] *= level;
  }
}

void Normalize(std::vector<float>& samples, float peak) {
  float largest = 0;
  for (float s : samples) largest = std::max(largest, std::fabs(s));
  // Silence has no peak to scale by.
  if (largest == 0) return;
  const float scale = peak / largest;
  for (float& s : samples) s *= scale;
}

void Finish(std::vector<float>& samples, int rate, float peak, float fadeSeconds) {
  // The mean goes first, since subtracting it after the fade would lift the ends off zero; scaling
  // comes last because both steps change the peak.
  RemoveDc(samples);
  FadeEnds(samples, rate, fadeSeconds);
  Normalize(samples, peak);
}

Stats Measure(const std::vector<float>& samples) {
  Stats stats;
  stats.frames = samples.size();
  double sum = 0;
  for (float s : samples) {
    stats.peak = std::max(stats.peak, std::fabs(s));
    sum += s;
  }
  if (!samples.empty()) stats.mean = static_cast<float>(sum / static_cast<double>(samples.size()));
  return stats;
}

}  // namespace engine::synth
