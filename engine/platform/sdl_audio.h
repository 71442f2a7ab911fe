// The desktop sound backend: an SDL audio device whose callback, on SDL's audio thread, runs an
// AudioMixer. The game thread hands its commands (play, stop, mute, master gain) over through a short
// list behind a mutex that the callback only tries: when the game thread holds it, the callback mixes
// with what it has and takes the commands one buffer later, so it never waits on the game.
//
// Underruns are counted as late callbacks: the device is assumed to hold at most two buffers of what
// the callback handed over, so a callback that arrives after all of that has played found the device
// dry; a callback whose mixing took longer than its buffer lasts counts too. The summary (one line)
// gives the count, the callbacks and the worst gap and mixing time.
#pragma once

#include <memory>

#include "engine/core/result.h"
#include "engine/device/audio.h"

namespace engine {

struct SdlAudioOptions {
  int sampleRate = 48000;
  /// Frames per callback buffer.
  int bufferFrames = 1024;
  MixerSettings mixer;
};

/// Opens the default output device (the rate may come back different; sounds are made at the
/// backend's SampleRate()). Fails with SDL's reason when there is no device to open.
Result<std::unique_ptr<AudioBackend>> OpenSdlAudio(const SdlAudioOptions& options = {});

}  // namespace engine
