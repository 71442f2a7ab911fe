/*
 * Keeps the table of registered sounds and turns a play by name into a stamped request for the
 * current backend. A play passes the mute check, then the lookup, then the clamping of its gain
 * before the backend sees it. Both the constructor and SetBackend fill in a silent backend, so the
 * other methods use backend_ without a null check. The record behind Played and StateJson belongs
 * to the backend, so it goes when the backend is replaced.
 */
#include "engine/device/audio.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/process_state.h"
#include "engine/core/time.h"
#include "engine/json/json_writer.h"
#include "engine/json/number_format.h"

namespace engine {
namespace {

// The shortest text that reads back as the same float, as the state dump writes its numbers.
std::string FloatText(float value) { return ShortestText(value); }

}  // namespace

void SilentAudioBackend::Play(const PlayRequest& request) {
  // Making room before the push keeps the size within the limit: sound 1025 pushes out sound 1 and
  // dropped_ becomes 1.
  if (record_.size() == kRecordLimit) {
    record_.pop_front();
    ++dropped_;
  }
  record_.push_back({request.clip->name, request.frame, request.time, request.gain});
}

Audio::Audio() : backend_(std::make_unique<SilentAudioBackend>()) {}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
  if (!backend) backend = std::make_unique<SilentAudioBackend>();
  // This has to run before the move below, while backend_ is still the old device whose rate the
  // clips were made for.
  if (backend->SampleRate() != backend_->SampleRate()) sounds_.clear();
  backend_ = std::move(backend);
  // A new backend has not heard of an earlier mute, and SetMuted returns early when the value is
  // unchanged, so it is told here.
  backend_->SetMuted(muted_);
}

void Audio::AddSound(std::string name, std::vector<float> samples) {
  // The name is copied into the clip first because the next line moves it into the key. Replacing
  // a sound leaves the old clip alive for whoever still shares it.
  auto clip = std::make_shared<SoundClip>(SoundClip{name, std::move(samples)});
  sounds_[std::move(name)] = std::move(clip);
}

bool Audio::HasSound(std::string_view name) const { return sounds_.find(name) != sounds_.end(); }

std::shared_ptr<const SoundClip> Audio::Sound(std::string_view name) const {
  const auto found = sounds_.find(name);
  return found == sounds_.end() ? nullptr : found->second;
}

bool Audio::Play(std::string_view name, float gain) {
  if (muted_) return false;
  std::shared_ptr<const SoundClip> clip = Sound(name);
  if (!clip) {
    if (std::find(warnedNames_.begin(), warnedNames_.end(), name) == warnedNames_.end()) {
      warnedNames_.emplace_back(name);
      Log::Warning("Audio::Play(): no sound named \"" + std::string(name) + "\" is registered; nothing plays");
    }
    return false;
  }
  backend_->Play({std::move(clip), std::clamp(gain, 0.0f, 1.0f), Time::frameCount, Time::time});
  // Also with a device that keeps no record: the log shows what a window run played.
  Log::Debug("Sound: " + std::string(name));
  return true;
}

void Audio::Stop(std::string_view name) { backend_->Stop(std::string(name)); }

void Audio::SetMuted(bool muted) {
  if (muted == muted_) return;
  muted_ = muted;
  backend_->SetMuted(muted);
}

void Audio::SetMasterGain(float gain) { backend_->SetMasterGain(std::clamp(gain, 0.0f, 1.0f)); }

const std::deque<PlayedSound>& Audio::Played() const {
  // Static, because the method returns a reference that must outlive the call.
  static const std::deque<PlayedSound> none;
  const std::deque<PlayedSound>* record = backend_->Record();
  return record ? *record : none;
}

std::string Audio::StateJson() const {
  std::string out = "{\"backend\": " + JsonString(backend_->Name()) + ", \"muted\": " + (muted_ ? "true" : "false");
  // Only a record that let sounds go names the count, so shorter runs dump as they always have.
  if (const uint64_t dropped = backend_->RecordDropped()) out += ", \"dropped\": " + std::to_string(dropped);
  out += ", \"played\": ";
  // A backend without a record dumps null, while one that has recorded nothing dumps an empty
  // array.
  if (!backend_->Record()) return out + "null}";
  const std::deque<PlayedSound>& played = Played();
  if (played.empty()) return out + "[]}";
  out += "[";
  for (size_t i = 0; i < played.size(); ++i) {
    const PlayedSound& sound = played[i];
    out += (i ? ",\n  {" : "\n  {");
    out += "\"frame\": " + std::to_string(sound.frame) + ", \"time\": " + FloatText(sound.time) +
           ", \"name\": " + JsonString(sound.name) + ", \"gain\": " + FloatText(sound.gain) + "}";
  }
  return out + "\n]}";
}

Audio& Audio::Main() {
  static Audio audio;
  // The reset assigns into the same object, so references from Main() stay valid.
  static const ProcessStateReset reset([] { audio = Audio(); });
  return audio;
}

}  // namespace engine
