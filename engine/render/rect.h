// Rect: an axis-aligned rectangle in pixels or in normalised units (camera viewports, UI quads,
// texture regions). The origin is the bottom-left corner, as on the screen.
#pragma once

#include "engine/core/math.h"

namespace engine {

struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  constexpr Rect() = default;
  constexpr Rect(float left, float bottom, float w, float h) : x(left), y(bottom), width(w), height(h) {}

  constexpr float XMax() const { return x + width; }
  constexpr float YMax() const { return y + height; }
  constexpr Vector2 Min() const { return {x, y}; }
  constexpr Vector2 Max() const { return {x + width, y + height}; }
  constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr Vector2 Size() const { return {width, height}; }
  /// True when the point lies inside or on the left/bottom edge.
  constexpr bool Contains(const Vector2& p) const {
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
