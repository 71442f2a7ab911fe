/*
 * Turns each effect or vibration call into a HapticRequest appended to one list, which Count
 * scans, and logs it by name while logging is on.
 */
#include "engine/device/haptics.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/process_state.h"

namespace engine {

const char* HapticRequestName(HapticRequest request) {
  switch (request) {
    case HapticRequest::Selection: return "Selection";
    case HapticRequest::Success: return "Success";
    case HapticRequest::Warning: return "Warning";
    case HapticRequest::Failure: return "Failure";
    case HapticRequest::LightImpact: return "LightImpact";
    case HapticRequest::MediumImpact: return "MediumImpact";
    case HapticRequest::HeavyImpact: return "HeavyImpact";
    case HapticRequest::EngineVibration: return "EngineVibration";
    case HapticRequest::PlatformVibration: return "PlatformVibration";
  }
  return "Unknown";
}

// The cast holds only while HapticRequest starts with the HapticKind values in the same order:
// LightImpact is 4 in both. A kind added to one enum alone would record later kinds as the wrong
// request.
void Haptics::Play(HapticKind kind) { Record(static_cast<HapticRequest>(kind)); }

void Haptics::Vibrate() { Record(HapticRequest::EngineVibration); }

void Haptics::PlatformVibrate() { Record(HapticRequest::PlatformVibration); }

int Haptics::Count(HapticRequest request) const {
  return static_cast<int>(std::count(requests_.begin(), requests_.end(), request));
}

void Haptics::Record(HapticRequest request) {
  requests_.push_back(request);
  if (logging_) Log::Debug(std::string("Haptic: ") + HapticRequestName(request));
}

Haptics& Haptics::Main() {
  static Haptics haptics;
  static const ProcessStateReset reset([] { haptics = Haptics(); });
  return haptics;
}

}  // namespace engine
