#include "game/art/ui_icons.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/image.h"

using engine::Vector2;

namespace art {
namespace {

constexpr int kIconSize = 128;
constexpr int kSamples = 4;

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
  const Vector2 ab = b - a;
  const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::length(p - (a + t * ab));
}

bool Capsule(Vector2 p, Vector2 a, Vector2 b, float radius) { return SegmentDistance(p, a, b) <= radius; }

bool Disc(Vector2 p, Vector2 centre, float radius) { return glm::length(p - centre) <= radius; }

bool RoundedBox(Vector2 p, Vector2 centre, Vector2 half, float radius) {
  const Vector2 q = glm::abs(p - centre) - half + Vector2(radius);
  return glm::length(glm::max(q, Vector2(0))) + std::min(std::max(q.x, q.y), 0.0f) <= radius;
}

/// A ring of the given thickness around `radius`, limited to the angles (radians from +x) below.
bool Arc(Vector2 p, Vector2 centre, float radius, float thickness, float fromAngle, float toAngle) {
  const Vector2 d = p - centre;
  if (std::fabs(glm::length(d) - radius) > thickness / 2) return false;
  const float angle = std::atan2(d.y, d.x);
  return angle >= fromAngle && angle <= toAngle;
}

bool Triangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  auto side = [](Vector2 u, Vector2 v, Vector2 w) { return (v.x - u.x) * (w.y - u.y) - (v.y - u.y) * (w.x - u.x); };
  const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
  const bool negative = d1 < 0 || d2 < 0 || d3<0, positive = d1> 0 || d2 > 0 || d3 > 0;
  return !(negative && positive);
}

// A leg striding up: thigh, shin and foot, with an arrow beside it for "more".
bool LegPower(float x, float y) {
  const Vector2 p{x, y};
  const bool leg = Capsule(p, {0.40f, 0.84f}, {0.46f, 0.50f}, 0.085f) ||
                   Capsule(p, {0.46f, 0.50f}, {0.36f, 0.20f}, 0.075f) ||
                   Capsule(p, {0.36f, 0.15f}, {0.56f, 0.13f}, 0.06f);
  const bool arrow = Triangle(p, {0.62f, 0.62f}, {0.90f, 0.62f}, {0.76f, 0.86f}) ||
                     RoundedBox(p, {0.76f, 0.44f}, {0.055f, 0.20f}, 0.02f);
  return leg || arrow;
}

// A shield: flat top with rounded shoulders, sides curving in to a point, and a hollow inner rim.
bool ShieldBody(Vector2 p, float inset) {
  const float top = 0.88f - inset, bottom = 0.08f + inset * 1.4f, halfWidth = 0.36f - inset;
  if (p.y > top || p.y < bottom) return false;
  // Straight sides over the upper third, then an easing curve down to the point.
  const float share = (p.y - bottom) / (top - bottom);
  const float width =
      share > 0.62f ? halfWidth : halfWidth * std::sqrt(share / 0.62f) * (0.35f + 0.65f * share / 0.62f);
  return std::fabs(p.x - 0.5f) <= width;
}
bool Shield(float x, float y) {
  const Vector2 p{x, y};
  return ShieldBody(p, 0) && !(ShieldBody(p, 0.08f) && !ShieldBody(p, 0.16f));
}

// A runner's bust: head and shoulders.
bool Character(float x, float y) {
  const Vector2 p{x, y};
  if (Disc(p, {0.5f, 0.66f}, 0.17f)) return true;
  const Vector2 d = (p - Vector2{0.5f, 0.10f}) / Vector2{0.36f, 0.36f};
  return y >= 0.10f && glm::dot(d, d) <= 1 && !Disc(p, {0.5f, 0.66f}, 0.23f);
}

// A gear: a toothed ring around a hole.
bool Gear(float x, float y) {
  const Vector2 d = Vector2{x, y} - Vector2{0.5f, 0.5f};
  const float r = glm::length(d), angle = std::atan2(d.y, d.x);
  // Eight teeth with flat tops: a square wave of the angle, softened at its edges.
  const float wave = std::cos(8 * angle);
  const float outer = wave > 0.2f ? 0.46f : wave < -0.2f ? 0.36f : 0.41f + 0.25f * wave;
  return r <= outer && r >= 0.15f;
}

// A loudspeaker: a box and a cone opening to the right.
bool Speaker(Vector2 p) {
  return RoundedBox(p, {0.22f, 0.5f}, {0.09f, 0.12f}, 0.03f) ||
         (p.x >= 0.26f && p.x <= 0.50f && std::fabs(p.y - 0.5f) <= 0.12f + (p.x - 0.26f) * 1.05f);
}
bool SoundOn(float x, float y) {
  const Vector2 p{x, y};
  const float half = std::numbers::pi_v<float> / 4;
  return Speaker(p) || Arc(p, {0.50f, 0.5f}, 0.14f, 0.065f, -half, half) ||
         Arc(p, {0.50f, 0.5f}, 0.29f, 0.065f, -half, half);
}
bool SoundOff(float x, float y) {
  const Vector2 p{x, y};
  return Speaker(p) || Capsule(p, {0.62f, 0.36f}, {0.88f, 0.64f}, 0.04f) ||
         Capsule(p, {0.62f, 0.64f}, {0.88f, 0.36f}, 0.04f);
}

// A phone, as an outline with a screen, and the shakes on both sides.
bool Phone(Vector2 p) {
  return RoundedBox(p, {0.5f, 0.5f}, {0.17f, 0.32f}, 0.07f) && !RoundedBox(p, {0.5f, 0.52f}, {0.11f, 0.22f}, 0.02f);
}
bool Shakes(Vector2 p) {
  for (float side : {-1.0f, 1.0f}) {
    const float x0 = 0.5f + side * 0.26f, x1 = 0.5f + side * 0.36f;
    if (Capsule(p, {x0, 0.66f}, {x1, 0.58f}, 0.028f) || Capsule(p, {x1, 0.58f}, {x0, 0.50f}, 0.028f) ||
        Capsule(p, {x0, 0.50f}, {x1, 0.42f}, 0.028f) || Capsule(p, {x1, 0.42f}, {x0, 0.34f}, 0.028f))
      return true;
  }
  return false;
}
bool VibrationOn(float x, float y) { return Phone({x, y}) || Shakes({x, y}); }
bool VibrationOff(float x, float y) {
  const Vector2 p{x, y};
  // The slash cuts a gap into the phone so that the two read apart.
  const float slash = SegmentDistance(p, {0.16f, 0.86f}, {0.84f, 0.14f});
  return slash <= 0.045f || (Phone(p) && slash > 0.09f);
}

}  // namespace

std::shared_ptr<engine::Texture> DrawIcon(const std::string& name, int size, const IconShape& shape) {
  // Drawn when first used: a headless run never draws its icons.
  return engine::Texture::CreateAlphaWhenUsed(name, size, size, [size, shape] {
    std::vector<uint8_t> alpha(static_cast<size_t>(size) * static_cast<size_t>(size));
    for (int row = 0; row < size; ++row) {
      for (int column = 0; column < size; ++column) {
        int inside = 0;
        for (int sy = 0; sy < kSamples; ++sy)
          for (int sx = 0; sx < kSamples; ++sx) {
            const float x =
                (static_cast<float>(column) + (static_cast<float>(sx) + 0.5f) / kSamples) / static_cast<float>(size);
            // Rows run from the top; the shapes are drawn with y up.
            const float y =
                1 - (static_cast<float>(row) + (static_cast<float>(sy) + 0.5f) / kSamples) / static_cast<float>(size);
            inside += shape(x, y) ? 1 : 0;
          }
        alpha[static_cast<size_t>(row) * static_cast<size_t>(size) + static_cast<size_t>(column)] =
            static_cast<uint8_t>(inside * 255 / (kSamples * kSamples));
      }
    }
    return alpha;
  });
}

void RegisterUiIcons() {
  static const std::vector<std::shared_ptr<engine::Texture>> icons = {
      DrawIcon("Icon.LegPower", kIconSize, LegPower),       DrawIcon("Icon.Shield", kIconSize, Shield),
      DrawIcon("Icon.Character", kIconSize, Character),     DrawIcon("Icon.Gear", kIconSize, Gear),
      DrawIcon("Icon.SoundOn", kIconSize, SoundOn),         DrawIcon("Icon.SoundOff", kIconSize, SoundOff),
      DrawIcon("Icon.VibrationOn", kIconSize, VibrationOn), DrawIcon("Icon.VibrationOff", kIconSize, VibrationOff),
  };
  (void)icons;
}

}  // namespace art
