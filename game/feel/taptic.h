// Taptic: the game's one door to the haptic engine. Light and medium pulses go through a per-frame
// limiter (at most one pulse per frame, heavier requests first); the master switch and the editor
// test silence everything. One Taptic component in the scene clears the limiter each late frame.
#pragma once

#include <functional>

#include "engine/core/component.h"

/// Kinds of effect the haptic engine plays.
enum class HapticTypes {
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6
};

/// Strengths of a limited pulse; the value is its weight.
enum class TapticEnum { Light = 1, Medium = 2, Heavy = 3 };

class Taptic : public engine::Component {
 public:
  /// Master switch, mirrored from the stored vibration setting by the settings panel.
  static inline bool tapticOn = true;

  // Direct requests: no limiter, only the device gate.
  static void Selection();
  static void Success();
  static void Warning();
  static void Failure();
  static void LightFunc();
  static void MediumFunc();
  static void Heavyfunc();
  static void Vibrate();
  /// The platform's own plain vibration.
  static void Default();

  // Limited requests: what game code calls.
  static void Light();
  static void Medium();
  static void Heavy();

  static bool IsMayToTapTic();
  /// Claims the weight for this frame unless an equal or heavier request came first.
  static bool IsMayWithWeightFactor(int _weightFactor);
  static void UsedTaptic();
  /// The gate of a limited pulse: weight, then the frame, then the pulse, then the frame is used.
  static void TapTicExample(int _factorWeight, const std::function<void()>& _someTaptic);

  /// Back to the state of a fresh start (tests).
  static void ResetForNewRun();

  template <class F>
  void DeclareFields(F&) {}

 protected:
  void OnLateFrame() override;

 private:
  static bool iPhone6s();
  static bool DeviceGate();
  static void Play(HapticTypes type);

  static inline bool isTicedOnThisFrame = false;
  static inline int weightOfTic = 0;
};
