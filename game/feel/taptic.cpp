/*
 * Sends haptic requests to the device through two routes. Light, Medium and Heavy pass the limiter
 * in TapTicExample, which runs a callback leading to the direct functions; those go through
 * DeviceGate to the haptic engine. The limiter's state is static, shared by all callers, and must
 * be cleared by OnLateFrame before the next frame's pulses can pass.
 */
#include "game/feel/taptic.h"

#include "engine/core/time.h"
#include "engine/device/haptics.h"

namespace {

// One callback per strength, made on first use and kept for the run.
const std::function<void()>& LightCallback() {
  static const std::function<void()> callback = [] { Taptic::LightFunc(); };
  return callback;
}
const std::function<void()>& MediumCallback() {
  static const std::function<void()> callback = [] { Taptic::MediumFunc(); };
  return callback;
}
const std::function<void()>& HeavyCallback() {
  static const std::function<void()> callback = [] { Taptic::Heavyfunc(); };
  return callback;
}

}  // namespace

bool Taptic::DeviceGate() { return tapticOn && !engine::Application::isEditor; }

void Taptic::Play(HapticTypes type) {
  if (!DeviceGate()) return;
  // The cast goes by number, so the values of HapticTypes must stay in step with
  // engine::HapticKind.
  engine::Haptics::Main().Play(static_cast<engine::HapticKind>(static_cast<int>(type)));
}

void Taptic::Selection() { Play(HapticTypes::Selection); }
void Taptic::Success() { Play(HapticTypes::Success); }
void Taptic::Warning() { Play(HapticTypes::Warning); }
void Taptic::Failure() { Play(HapticTypes::Failure); }
void Taptic::LightFunc() { Play(HapticTypes::LightImpact); }
void Taptic::MediumFunc() { Play(HapticTypes::MediumImpact); }
void Taptic::Heavyfunc() { Play(HapticTypes::HeavyImpact); }

void Taptic::Vibrate() {
  if (DeviceGate()) engine::Haptics::Main().Vibrate();
}

void Taptic::Default() {
  if (DeviceGate()) engine::Haptics::Main().PlatformVibrate();
}

void Taptic::Light() { TapTicExample(static_cast<int>(TapticEnum::Light), LightCallback()); }
void Taptic::Medium() { TapTicExample(static_cast<int>(TapticEnum::Medium), MediumCallback()); }
void Taptic::Heavy() { TapTicExample(static_cast<int>(TapticEnum::Heavy), HeavyCallback()); }

// Has no editor test, unlike DeviceGate, so the limiter counts frames in the editor too.
bool Taptic::IsMayToTapTic() { return tapticOn && !isTicedOnThisFrame; }

bool Taptic::IsMayWithWeightFactor(int _weightFactor) {
  // After Medium claims 2, a Light (1) or another Medium (2) is refused, while a Heavy (3) raises
  // the claim to 3.
  if (weightOfTic >= _weightFactor) return false;
  weightOfTic = _weightFactor;
  return true;
}

void Taptic::UsedTaptic() { isTicedOnThisFrame = true; }

void Taptic::TapTicExample(int _factorWeight, const std::function<void()>& _someTaptic) {
  if (!IsMayWithWeightFactor(_factorWeight)) return;
  // The weight is already claimed here, even if this test refuses. Once a pulse has used the
  // frame, later requests stop here whatever their weight.
  if (!IsMayToTapTic()) return;
  _someTaptic();
  // The frame counts as used even when the device gate stopped the pulse.
  UsedTaptic();
}

void Taptic::OnLateFrame() {
  isTicedOnThisFrame = false;
  weightOfTic = 0;
}

bool Taptic::iPhone6s() {
  const std::string& model = engine::Haptics::Main().DeviceModel();
  return model == "iPhone8,1" || model == "iPhone8,2";
}

void Taptic::ResetForNewRun() {
  tapticOn = true;
  isTicedOnThisFrame = false;
  weightOfTic = 0;
}
