// Haptics: the device's haptic engine (effects by kind, its plain vibration) and the platform's own
// plain vibration. The desktop and headless backend plays nothing: it counts and logs each request, so
// runs and tests can see what a phone would have felt.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace engine {

enum class HapticKind { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact };

/// A request as it reached the device layer.
enum class HapticRequest {
  Selection,
  Success,
  Warning,
  Failure,
  LightImpact,
  MediumImpact,
  HeavyImpact,
  EngineVibration,
  PlatformVibration
};

/// "LightImpact", "PlatformVibration", ...
const char* HapticRequestName(HapticRequest request);

class Haptics {
 public:
  /// Plays an effect of the haptic engine.
  void Play(HapticKind kind);
  /// The haptic engine's plain vibration.
  void Vibrate();
  /// The platform's own plain vibration, outside the haptic engine.
  void PlatformVibrate();
  /// The device model text ("iPhone8,1" on such a phone; "desktop" here).
  const std::string& DeviceModel() const { return deviceModel_; }
  void SetDeviceModel(std::string model) { deviceModel_ = std::move(model); }

  /// Every request so far, in order.
  const std::vector<HapticRequest>& Requests() const { return requests_; }
  int Count(HapticRequest request) const;
  void ClearRequests() { requests_.clear(); }
  /// Writes each request to the debug log ("Haptic: LightImpact"); on by default.
  void SetLogging(bool logging) { logging_ = logging; }

  /// The haptics of the running game.
  static Haptics& Main();

 private:
  void Record(HapticRequest request);

  std::vector<HapticRequest> requests_;
  std::string deviceModel_ = "desktop";
  bool logging_ = true;
};

}  // namespace engine
