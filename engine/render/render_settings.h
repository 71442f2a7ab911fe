// RenderSettings: the look of the whole scene that is not tied to one object: the sky material, fog
// and ambient light. Level environments change them as a level starts.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/content/enum_names.h"
#include "engine/core/math.h"
#include "engine/render/material.h"

namespace engine {

enum class FogMode : uint8_t {
  /// Full fog at fogEndDistance, none before fogStartDistance.
  Linear,
  /// 1 - exp(-density * distance).
  Exponential,
  /// 1 - exp(-(density * distance)^2).
  ExponentialSquared,
};
ENGINE_ENUM_NAMES(FogMode, Linear, Exponential, ExponentialSquared)

struct RenderSettings {
  /// The material (Shading::Sky) drawn behind everything by cameras that clear to the skybox; null
  /// shows the camera's background colour.
  static inline std::shared_ptr<Material> skybox;
  static inline bool fog = false;
  static inline Color fogColor{0.5f, 0.5f, 0.5f, 1};
  static inline FogMode fogMode = FogMode::Linear;
  /// World units from the camera.
  static inline float fogStartDistance = 20;
  static inline float fogEndDistance = 150;
  static inline float fogDensity = 0.01f;
  /// Light that reaches every surface from all sides.
  static inline Color ambientLight{0.45f, 0.45f, 0.5f, 1};

  /// Back to the values of a fresh start.
  static void Reset();
};

}  // namespace engine
