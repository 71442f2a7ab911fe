#include "game/art/sound_effects.h"

#include <cmath>
#include <cstdint>
#include <functional>

#include "engine/device/audio.h"
#include "engine/device/synth.h"

namespace art {
namespace {

using engine::synth::Envelope;
using engine::synth::Frames;
using engine::synth::Noise;
using engine::synth::OnePole;
using engine::synth::Oscillator;
using engine::synth::Seconds;
using engine::synth::Sweep;
using engine::synth::Wave;

/// `seconds` of samples, each the value of `sample` at its time.
std::vector<float> Render(float seconds, int rate, const std::function<float(float)>& sample) {
  std::vector<float> out(Frames(seconds, rate));
  for (size_t i = 0; i < out.size(); ++i) out[i] = sample(Seconds(i, rate));
  return out;
}

/// A note of `wave` plus a softer octave above, under `shape`, optionally sliding in pitch.
std::vector<float> Note(int rate, Wave wave, Sweep pitch, Envelope shape) {
  Oscillator low(wave);
  Oscillator high(Wave::Sine);
  return Render(shape.Length(), rate, [&](float t) {
    const float hz = pitch.At(t);
    return (low.Next(hz, rate) + 0.3f * high.Next(2 * hz, rate)) * shape.At(t);
  });
}

/// Low-passed noise under `shape`, its cutoff falling from `fromHz` to `toHz`.
std::vector<float> NoiseBurst(int rate, uint32_t seed, Sweep cutoff, Envelope shape) {
  Noise noise(seed);
  OnePole filter;
  return Render(shape.Length(), rate, [&](float t) {
    filter.SetCutoff(cutoff.At(t), rate);
    return filter.LowPass(noise.Next()) * shape.At(t);
  });
}

/// A body blow: a sine dropping fast in pitch, with a short snap of noise on top.
std::vector<float> Thump(int rate, float fromHz, float toHz, float seconds, float snap, uint32_t seed) {
  std::vector<float> out = Note(rate, Wave::Sine, {fromHz, toHz, seconds * 0.6f}, {0.002f, 0, seconds, 2.5f});
  engine::synth::MixInto(out, NoiseBurst(rate, seed, {4000, 800, 0.03f}, {0.001f, 0, 0.04f, 2}), 0, snap);
  return out;
}

/// Notes one after another, each starting `step` seconds after the previous.
std::vector<float> Arpeggio(int rate, Wave wave, const std::vector<float>& notesHz, float step, float lastDecay) {
  std::vector<float> out;
  for (size_t i = 0; i < notesHz.size(); ++i) {
    const bool last = i + 1 == notesHz.size();
    const float hz = notesHz[i];
    engine::synth::MixInto(out, Note(rate, wave, {hz, hz, 0}, {0.006f, 0.02f, last ? lastDecay : step * 1.6f, 2}),
                           Frames(step * static_cast<float>(i), rate));
  }
  return out;
}

std::vector<float> GateUp(int rate) { return Note(rate, Wave::Triangle, {520, 1040, 0.16f}, {0.006f, 0.04f, 0.2f, 2}); }

std::vector<float> GateDown(int rate) {
  std::vector<float> out = Note(rate, Wave::Triangle, {600, 260, 0.22f}, {0.006f, 0.04f, 0.24f, 1.5f});
  OnePole soft;
  soft.SetCutoff(2500, rate);
  for (float& s : out) s = soft.LowPass(s);
  return out;
}

std::vector<float> Gem(int rate) {
  // Two bright bell-like blips, a fifth apart.
  std::vector<float> out = Note(rate, Wave::Sine, {1319, 1319, 0}, {0.002f, 0.02f, 0.08f, 2});
  engine::synth::MixInto(out, Note(rate, Wave::Sine, {1976, 1976, 0}, {0.002f, 0.02f, 0.22f, 2.5f}),
                         Frames(0.06f, rate));
  return out;
}

std::vector<float> WallKick(int rate) { return Thump(rate, 200, 70, 0.16f, 0.5f, 11); }

std::vector<float> WallBurst(int rate) {
  // Bricks giving way: a falling rumble under a noise burst whose brightness fades, and a few
  // crackles in the first part.
  std::vector<float> out = Note(rate, Wave::Sine, {110, 40, 0.4f}, {0.004f, 0.02f, 0.45f, 2});
  engine::synth::MixInto(out, NoiseBurst(rate, 23, {3500, 300, 0.5f}, {0.003f, 0.02f, 0.5f, 1.8f}), 0, 0.9f);
  for (int crack = 0; crack < 4; ++crack)
    engine::synth::MixInto(
        out, NoiseBurst(rate, 31u + static_cast<uint32_t>(crack), {6000, 2000, 0.02f}, {0.001f, 0, 0.03f, 2}),
        Frames(0.05f + 0.06f * static_cast<float>(crack), rate), 0.5f);
  return out;
}

std::vector<float> Hit(int rate) {
  // A dull, buzzing knock: a square sliding down, softened, with a thump under it.
  std::vector<float> buzz = Note(rate, Wave::Square, {260, 120, 0.15f}, {0.003f, 0.02f, 0.18f, 2});
  OnePole soft;
  soft.SetCutoff(1800, rate);
  for (float& s : buzz) s = soft.LowPass(s);
  engine::synth::MixInto(buzz, Thump(rate, 160, 60, 0.12f, 0.3f, 41), 0, 0.8f);
  return buzz;
}

std::vector<float> Punch(int rate) { return Thump(rate, 170, 55, 0.11f, 0.7f, 53); }

std::vector<float> FinalBlow(int rate) {
  // A heavier blow with a long low tail and a whoosh before the impact settles.
  std::vector<float> out = Thump(rate, 140, 35, 0.5f, 0.9f, 67);
  engine::synth::MixInto(out, NoiseBurst(rate, 71, {2500, 200, 0.6f}, {0.004f, 0.03f, 0.6f, 2}), 0, 0.5f);
  return out;
}

std::vector<float> Win(int rate) {
  // C major rising to the octave, the last note held.
  return Arpeggio(rate, Wave::Triangle, {523.25f, 659.26f, 783.99f, 1046.5f}, 0.11f, 0.5f);
}

std::vector<float> Lose(int rate) {
  // Falling minor steps, slower and darker.
  std::vector<float> out = Arpeggio(rate, Wave::Saw, {392.0f, 349.23f, 311.13f, 261.63f}, 0.18f, 0.5f);
  OnePole dark;
  dark.SetCutoff(1200, rate);
  for (float& s : out) s = dark.LowPass(s);
  return out;
}

std::vector<float> Button(int rate) { return Note(rate, Wave::Sine, {1100, 750, 0.04f}, {0.002f, 0.005f, 0.045f, 2}); }

struct Recipe {
  const char* name;
  std::vector<float> (*make)(int);
};
constexpr Recipe kRecipes[] = {
    {"gate_up", GateUp},     {"gate_down", GateDown},   {"gem", Gem},
    {"wall_kick", WallKick}, {"wall_burst", WallBurst}, {"hit", Hit},
    {"punch", Punch},        {"final_blow", FinalBlow}, {"win", Win},
    {"lose", Lose},          {"button", Button},
};

SoundEffect Make(const Recipe& recipe, int sampleRate) {
  std::vector<float> samples = recipe.make(sampleRate);
  engine::synth::Finish(samples, sampleRate, kEffectPeak);
  return {recipe.name, std::move(samples)};
}

}  // namespace

std::vector<SoundEffect> MakeSoundEffects(int sampleRate) {
  std::vector<SoundEffect> effects;
  for (const Recipe& recipe : kRecipes) effects.push_back(Make(recipe, sampleRate));
  return effects;
}

void AddSoundEffects(engine::Audio& audio) {
  for (const Recipe& recipe : kRecipes) {
    if (audio.HasSound(recipe.name)) continue;
    SoundEffect effect = Make(recipe, audio.SampleRate());
    audio.AddSound(std::move(effect.name), std::move(effect.samples));
  }
}

}  // namespace art
