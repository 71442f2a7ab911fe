// The game's sound effects, synthesized in code at start-up from the engine's building blocks: short,
// soft-edged sounds for the gates, pickups, walls, hits, the fight and the result screens, and the UI
// buttons. Every effect is finished the same way: no DC offset, ramped ends, a peak well below full
// scale, so that several can sound at once without harshness.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Audio;
}

namespace art {

/// One rendered effect: its name (what the event table plays) and its mono samples.
struct SoundEffect {
  std::string name;
  std::vector<float> samples;
};

/// The peak every effect is scaled to.
inline constexpr float kEffectPeak = 0.7f;

/// Every effect at `sampleRate`: gate_up, gate_down, gem, wall_kick, wall_burst, hit, punch,
/// final_blow, win, lose and button.
std::vector<SoundEffect> MakeSoundEffects(int sampleRate);

/// Renders the effects at the device's rate and registers them with it, unless it has them already.
void AddSoundEffects(engine::Audio& audio);

}  // namespace art
