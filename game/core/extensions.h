// Shortcuts for showing and hiding scene objects, replacing a colour's alpha and a vector's absolute value.
#pragma once

#include <cmath>

#include "engine/core/math.h"
#include "engine/core/scene_object.h"

namespace Extensions {
inline void SetActive(engine::SceneObject& object) { object.SetActive(true); }
inline void SetInactive(engine::SceneObject& object) { object.SetActive(false); }
inline void SetActive(engine::Component& component) { component.Owner().SetActive(true); }
inline void SetInactive(engine::Component& component) { component.Owner().SetActive(false); }
/// The colour with its alpha replaced; red, green and blue are kept bit for bit.
inline engine::Color WithAlpha(engine::Color colour, float alpha) {
  colour.a = alpha;
  return colour;
}
inline engine::Vector3 Abs(const engine::Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
}  // namespace Extensions
