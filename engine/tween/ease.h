// Eases: how a tween's progress (0 to 1 in time) maps to the share of its change (0 to 1), named as
// designers know them from tween libraries.
#pragma once

#include <cstdint>

#include "engine/content/enum_names.h"

namespace engine {

enum class Ease : uint8_t {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
};
ENGINE_ENUM_NAMES(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic)

/// The share of the change at progress t; t is clamped to [0, 1], and every ease gives 0 at 0 and 1 at 1.
float Evaluate(Ease ease, float t);

}  // namespace engine
