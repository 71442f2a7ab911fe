/*
 * Mixes voices one frame at a time, with linear ramps smoothing each change of level. Play, Stop
 * and the setters only set targets and flags; the ramps move and finished voices are freed inside
 * Mix, so a stop has no audible effect until Mix runs. A voice holds a main player and a fading
 * tail, which lets a new sound start while the one it displaced dies away.
 */
#include "engine/device/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/assert.h"

namespace engine {

// The step is sized for a full unit, so shorter distances take less time: at 48000 Hz a 0.006 s
// ramp is 288 samples, and a fall from 0.5 takes about 144.
void Ramp::MoveTo(float to, float samples) {
  target = to;
  // A ramp shorter than a sample jumps.
  step = samples >= 1 ? 1.0f / samples : 1.0f;
}

// Clamping with min and max lands exactly on the target, which the comparisons with 0 in
// Player::Next and Mix depend on.
float Ramp::Next() {
  const float current = value;
  if (value < target)
    value = std::min(target, value + step);
  else if (value > target)
    value = std::max(target, value - step);
  return current;
}

// Needs an active player. Reading before the end check is in bounds because Play refuses empty
// clips and the clip is released as soon as the position reaches its end.
float AudioMixer::Player::Next() {
  const float sample = clip->samples[position] * gain * level.Next();
  ++position;
  // Done at the clip's end, or once a stop's ramp has reached silence.
  if (position >= clip->samples.size() || (level.target == 0 && level.value == 0)) clip.reset();
  return sample;
}

// At least one voice is made, so the search in Play has an element to find.
AudioMixer::AudioMixer(int sampleRate, const MixerSettings& settings)
    : sampleRate_(sampleRate), settings_(settings), voices_(static_cast<size_t>(std::max(1, settings.voices))) {
  ENGINE_ASSERT(sampleRate > 0, "AudioMixer::AudioMixer(): the sample rate must be positive");
  mute_.value = mute_.target = 1;
  master_.value = master_.target = 1;
}

float AudioMixer::Frames(float seconds) const { return seconds * static_cast<float>(sampleRate_); }

int AudioMixer::Play(std::shared_ptr<const SoundClip> clip, float gain) {
  if (!clip || clip->samples.empty() || muted_) return -1;
  size_t chosen = 0;
  bool found = false;
  for (size_t i = 0; i < voices_.size() && !found; ++i)
    if (!voices_[i].Busy()) chosen = i, found = true;
  if (!found) {
    // The oldest sound has done most of its work; a voice without a fading tail is taken first, so
    // that no tail is cut off.
    auto older = [](const Voice& a, const Voice& b) {
      // A voice without a tail wins even if it is younger: start 5 without a tail is taken before
      // start 3 with one.
      if (a.tail.Active() != b.tail.Active()) return !a.tail.Active();
      return a.started < b.started;
    };
    chosen = static_cast<size_t>(std::min_element(voices_.begin(), voices_.end(), older) - voices_.begin());
  }
  Voice& voice = voices_[chosen];
  // If only the tail is still sounding, it stays in place and fades on beside the new sound.
  if (voice.main.Active()) {
    voice.tail = std::move(voice.main);
    voice.tail.level.MoveTo(0, Frames(settings_.stopRampSeconds));
  }
  voice.main = Player{};
  voice.main.clip = std::move(clip);
  voice.main.gain = std::clamp(gain, 0.0f, 1.0f);
  voice.main.level.MoveTo(1, Frames(settings_.startRampSeconds));
  voice.started = ++starts_;
  return static_cast<int>(chosen);
}

void AudioMixer::Stop(std::string_view name) {
  for (Voice& voice : voices_)
    for (Player* player : {&voice.main, &voice.tail})
      if (player->Active() && player->clip->name == name) player->level.MoveTo(0, Frames(settings_.stopRampSeconds));
}

void AudioMixer::StopAll() {
  for (Voice& voice : voices_)
    for (Player* player : {&voice.main, &voice.tail})
      if (player->Active()) player->level.MoveTo(0, Frames(settings_.stopRampSeconds));
}

void AudioMixer::SetMuted(bool muted) {
  // New sounds are refused at once, but the voices end only when Mix sees the ramp at zero.
  // Unmuting before that clears the flag, so sounds under way come back up.
  muted_ = muted;
  endVoicesWhenSilent_ = muted;
  mute_.MoveTo(muted ? 0.0f : 1.0f, Frames(settings_.muteRampSeconds));
}

void AudioMixer::SetMasterGain(float gain) {
  master_.MoveTo(std::clamp(gain, 0.0f, 1.0f), Frames(settings_.muteRampSeconds));
}

void AudioMixer::EndAllVoices() {
  for (Voice& voice : voices_) voice = Voice{};
}

float AudioMixer::SoftLimit(float x, float knee) {
  const float magnitude = std::fabs(x);
  if (magnitude <= knee) return x;
  const float room = 1 - knee;
  // The curve leaves the knee with slope 1, so there is no corner. With a knee of 0.6, an input of
  // 1.4 gives 0.6 + 0.4 * tanh(2), about 0.986.
  const float bent = knee + room * std::tanh((magnitude - knee) / room);
  return std::copysign(std::min(bent, 1.0f), x);
}

void AudioMixer::Mix(float* out, size_t frames, int channels) {
  const size_t width = static_cast<size_t>(std::max(1, channels));
  for (size_t frame = 0; frame < frames; ++frame) {
    float sum = 0;
    for (Voice& voice : voices_) {
      if (voice.main.Active()) sum += voice.main.Next();
      if (voice.tail.Active()) sum += voice.tail.Next();
    }
    // Both ramps advance once per frame, even with no voice sounding, so their length does not
    // depend on the number of voices.
    const float level = settings_.headroom * master_.Next() * mute_.Next();
    const float sample = SoftLimit(sum * level, settings_.limitKnee);
    std::fill_n(out + frame * width, width, sample);
    // Once the mute's ramp is down, what was playing is over: unmuting does not bring it back.
    if (endVoicesWhenSilent_ && mute_.value == 0) {
      EndAllVoices();
      endVoicesWhenSilent_ = false;
    }
  }
}

int AudioMixer::BusyVoices() const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.Busy(); }));
}

std::vector<std::string> AudioMixer::VoiceClips() const {
  std::vector<std::string> names;
  // A voice with only its tail left gives an empty name here, though BusyVoices counts it.
  for (const Voice& voice : voices_) names.push_back(voice.main.Active() ? voice.main.clip->name : std::string());
  return names;
}

}  // namespace engine
