// Easing curves on a progress x, normally in [0, 1], in single precision.
#pragma once

enum class EaseType { easeNone = 0, easeInOutSine = 1, easeOutBounce = 2, easeOutElastic = 3 };

class EasingsHelper {
 public:
  /// The eased x; easeNone and values outside the enumeration give x unchanged.
  static float EaseValue(float x, EaseType ease);
  /// Bounces to rest at 1 (1 at x = 1, 0 at x = 0).
  static float easeOutBounce(float x);
  /// Overshoots and settles; 1.00048828 at x = 1, not exactly 1.
  static float easeOutElastic(float x);

 private:
  static float easeInOutSine(float x);
};
