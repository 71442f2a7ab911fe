/*
 * Maps a progress value through the curve chosen by an enum value; x is not clamped, so callers
 * keep it in range.
 */
#include "game/core/easings_helper.h"

#include <cmath>

float EasingsHelper::EaseValue(float x, EaseType ease) {
  switch (ease) {
    case EaseType::easeInOutSine: return easeInOutSine(x);
    case EaseType::easeOutBounce: return easeOutBounce(x);
    case EaseType::easeOutElastic: return easeOutElastic(x);
    case EaseType::easeNone: break;
  }
  return x;
}

float EasingsHelper::easeInOutSine(float x) { return (std::cos(x * 3.1415927f) - 1.0f) * -0.5f; }

// At x = 0 the sine is -1 and the power 1, so the curve starts at 0.
float EasingsHelper::easeOutElastic(float x) {
  return 1.0f + std::exp2(-10.0f * x) * std::sin((10.0f * x - 0.75f) * 2.0943952f);
}

float EasingsHelper::easeOutBounce(float x) {
  const float n = 7.5625f;
  if (x < 0.36363637f) return n * x * x;
  if (x < 0.72727275f) {
    const float y = x - 0.54545456f;
    return 0.75f + n * y * y;
  }
  // This one threshold is compared in double precision.
  if (static_cast<double>(x) < 0.9090909090909091) {
    const float y = x - 0.8181818f;
    return 0.9375f + n * y * y;
  }
  const float y = x - 0.95454544f;
  return 0.984375f + n * y * y;
}
