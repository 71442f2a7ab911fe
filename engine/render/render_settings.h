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
  static std::shared_ptr<Material> skybox;
  static bool fog;
  static Color fogColor;
  static FogMode fogMode;
  /// World units from the camera.
  static float fogStartDistance;
  static float fogEndDistance;
  static float fogDensity;
  /// Light that reaches every surface from all sides.
  static Color ambientLight;

  /// Back to the values of a fresh start (also done by ResetProcessState()).
  static void Reset();
};

}  // namespace engine
