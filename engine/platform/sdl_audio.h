// The desktop sound backend: an SDL audio device whose callback, on SDL's audio thread, runs an
// AudioMixer. The game thread hands its commands (play, stop, mute, master gain) over through a short
// list behind a mutex that the callback only tries: when the game thread holds it, the callback mixes
// with what it has and takes the commands one buffer later, so it never waits on the game.
//
// Underruns are counted from the callbacks' timing: a device plays one buffer while the callback fills
// the next, so a callback that comes more than one and a half buffer lengths after the one before has
// let the device run dry; a callback whose mixing took longer than its buffer lasts counts too. The
// summary (one line, for the log at exit) gives the count, the callbacks, their mean and worst gap
// and the worst mixing time.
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
