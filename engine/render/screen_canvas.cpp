/*
 * Turns rectangles, sprites and text into coloured triangles held in CPU memory until they are
 * drawn. The drawing methods build vertices in untransformed coordinates, mostly in the shared
 * scratch_, and pass them to Append(), which applies the current transform and extends the last
 * batch or opens a new one. Call order is kept, so later draws land on top. A batch holds its
 * texture alive until Clear().
 */
#include "engine/render/screen_canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
// Marks a vertex that ignores the bound texture, so that plain quads join any batch.
constexpr float kUntextured = 4;

// The point where a ray from the centre of a w x h rectangle at `angle` meets its edge.
Vector2 EdgePoint(const Vector2& half, float angle) {
  // Scales the unit direction until it reaches the nearer of the two edges. With half = (50, 20),
  // angle 0 gives (50, 0) and 45 degrees gives (20, 20). The huge fallback keeps an axis-parallel
  // ray from dividing by almost zero.
  const Vector2 d(std::cos(angle), std::sin(angle));
  const float tx = std::fabs(d.x) > 1e-6f ? half.x / std::fabs(d.x) : 1e30f;
  const float ty = std::fabs(d.y) > 1e-6f ? half.y / std::fabs(d.y) : 1e30f;
  return d * std::min(tx, ty);
}

}  // namespace

// The transform is left as it is, so a caller that set one must also reset it.
void ScreenCanvas::Clear() {
  vertices_.clear();
  batches_.clear();
}

void ScreenCanvas::Append(std::span<const QuadVertex> triangles, const std::shared_ptr<Texture>& texture) {
  if (triangles.empty()) return;
  const bool untextured = !texture;
  // Plain quads ride along with whatever texture the current batch has.
  if (batches_.empty() || (!untextured && batches_.back().texture && batches_.back().texture != texture)) {
    // A new batch is needed only when two different textures meet: draws with A, none, A, B make
    // two batches. It has to be pushed before the vertices, because its start is the current
    // vertex count.
    batches_.push_back({texture, vertices_.size(), 0});
  } else if (!untextured && !batches_.back().texture) {
    // A batch begun by plain quads adopts the first texture to arrive; its earlier vertices carry
    // the kUntextured offset and so still ignore it.
    batches_.back().texture = texture;
  }
  for (QuadVertex v : triangles) {
    v.position = Vector3(transform_ * Vector4(v.position, 1));
    vertices_.push_back(v);
  }
  batches_.back().count += triangles.size();
}

void ScreenCanvas::DrawTriangles(std::span<const QuadVertex> triangles, const std::shared_ptr<Texture>& texture) {
  if (texture) return Append(triangles, texture);
  scratch_.assign(triangles.begin(), triangles.end());
  // The test keeps the offset from being added twice: 1 becomes 5, while 5 stays 5.
  for (QuadVertex& v : scratch_)
    if (v.params.x < kUntextured) v.params.x += kUntextured;
  Append(scratch_, nullptr);
}

void ScreenCanvas::DrawRect(const Rect& rect, const Color& color) {
  QuadStyle style;
  style.color = color;
  DrawQuad(rect, style);
}

void ScreenCanvas::DrawRoundedRect(const Rect& rect, float radius, const Color& color) {
  QuadStyle style;
  style.color = color;
  style.cornerRadius = radius;
  DrawQuad(rect, style);
}

void ScreenCanvas::DrawSprite(const Rect& rect, const Sprite& sprite, const Color& tint) {
  QuadStyle style;
  style.color = tint;
  style.texture = sprite.texture;
  style.uvMin = sprite.uvMin;
  style.uvMax = sprite.uvMax;
  DrawQuad(rect, style);
}

void ScreenCanvas::DrawQuad(const Rect& rect, const QuadStyle& style) {
  const float fill = std::clamp(style.fillAmount, 0.0f, 1.0f);
  if (fill <= 0 || rect.width <= 0 || rect.height <= 0 || style.color.a <= 0) return;
  const Vector2 half = rect.Size() * 0.5f;
  const Vector2 centre = rect.Center();

  // The shown part as a convex polygon in coordinates relative to the centre.
  std::vector<Vector2> polygon;
  if (style.fillMethod == FillMethod::Radial360 && fill < 1) {
    // Start angles for bottom, right, top and left. With y pointing up, angles grow
    // counter-clockwise, so a clockwise sweep is negative: a quarter fill from the top runs from
    // 90 degrees to 0 and covers the upper right.
    const float starts[4] = {-kPi / 2, 0, kPi / 2, kPi};
    const float start = starts[std::clamp(style.fillOrigin, 0, 3)];
    const float sweep = 2 * kPi * fill * (style.fillClockwise ? -1.0f : 1.0f);
    // Sample the edge at the sweep's ends and at every corner it passes.
    std::vector<float> angles{start};
    const float corners[4] = {std::atan2(half.y, half.x), std::atan2(half.y, -half.x), std::atan2(-half.y, -half.x),
                              std::atan2(-half.y, half.x)};
    std::vector<float> inside;
    for (float corner : corners) {
      // atan2 stays within half a turn of zero, but a sweep can run beyond that, from the left
      // side up to three half turns for instance, so each corner is also tried one turn earlier
      // and later.
      for (float turn : {-2 * kPi, 0.0f, 2 * kPi}) {
        const float a = corner + turn;
        // The fraction of the sweep at which the corner lies, positive in either direction.
        // Without the corners passed, the outline would cut straight across them.
        const float t = (a - start) / sweep;
        if (t > 0 && t < 1) inside.push_back(a);
      }
    }
    std::sort(inside.begin(), inside.end(),
              [&](float a, float b) { return (a - start) / sweep < (b - start) / sweep; });
    angles.insert(angles.end(), inside.begin(), inside.end());
    angles.push_back(start + sweep);
    // The centre comes first because the triangle fan below starts at point 0; that covers the
    // shape even when the sweep exceeds half a turn.
    polygon.push_back({0, 0});
    for (float a : angles) polygon.push_back(EdgePoint(half, a));
  } else {
    // Moves one edge towards the other. For a width of 200 and a fill of 0.25, x runs from -100 to
    // -50 with origin 0, or from 50 to 100 with origin 1. A full radial fill also comes here and
    // keeps the whole rectangle.
    Vector2 lo = -half, hi = half;
    if (style.fillMethod == FillMethod::Horizontal) {
      if (style.fillOrigin == 1) {
        lo.x = hi.x - rect.width * fill;
      } else {
        hi.x = lo.x + rect.width * fill;
      }
    } else if (style.fillMethod == FillMethod::Vertical) {
      if (style.fillOrigin == 1) {
        lo.y = hi.y - rect.height * fill;
      } else {
        hi.y = lo.y + rect.height * fill;
      }
    }
    polygon = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
  }

  const float radius = std::clamp(style.cornerRadius, 0.0f, std::min(half.x, half.y));
  const QuadMode mode = radius > 0 ? QuadMode::Rounded : QuadMode::Textured;
  auto vertex = [&](const Vector2& local) {
    QuadVertex v;
    v.position = Vector3(centre + local, 0);
    // Measured against the full rectangle, so a partial fill crops the picture instead of
    // squeezing it.
    const Vector2 t = (local + half) / rect.Size();
    v.uv = style.uvMin + (style.uvMax - style.uvMin) * t;
    v.color = style.color;
    // Position and half size of the full rectangle, which Append() leaves untransformed, so
    // rounding does not depend on the fill or on the transform.
    v.shape = Vector4(local, half);
    v.params = Vector2(static_cast<float>(mode) + (style.texture ? 0 : kUntextured), radius);
    return v;
  };
  scratch_.clear();
  // Four points give the triangles 0-1-2 and 0-2-3.
  for (size_t i = 1; i + 1 < polygon.size(); ++i) {
    scratch_.push_back(vertex(polygon[0]));
    scratch_.push_back(vertex(polygon[i]));
    scratch_.push_back(vertex(polygon[i + 1]));
  }
  Append(scratch_, style.texture);
}

void ScreenCanvas::DrawText(std::string_view utf8, const Rect& box, const TextStyle& style) {
  std::shared_ptr<Font> font = style.font ? style.font : (style.bold ? Font::DefaultBold() : Font::Default());
  if (!font || utf8.empty() || style.size <= 0) return;
  TextLayoutOptions options;
  options.size = style.size;
  options.align = style.align;
  options.verticalAlign = style.verticalAlign;
  options.wrapWidth = style.wrap ? box.width : 0;
  options.lineSpacing = style.lineSpacing;
  glyphs_.clear();
  font->Layout(utf8, box, options, glyphs_);
  // Converts the outline from pixels to the font's distance units, capped at 0.45.
  const float outline = std::min(style.outlineWidth * font->DistancePerUnit(style.size), 0.45f);
  scratch_.clear();
  for (const PlacedGlyph& g : glyphs_) {
    auto vertex = [&](float x, float y, float u, float v) {
      QuadVertex q;
      q.position = {x, y, 0};
      q.uv = {u, v};
      q.color = style.color;
      q.outline = style.outlineColor;
      q.params = {static_cast<float>(QuadMode::Text), outline};
      return q;
    };
    const QuadVertex a = vertex(g.min.x, g.min.y, g.uvMin.x, g.uvMin.y);
    const QuadVertex b = vertex(g.max.x, g.min.y, g.uvMax.x, g.uvMin.y);
    const QuadVertex c = vertex(g.max.x, g.max.y, g.uvMax.x, g.uvMax.y);
    const QuadVertex d = vertex(g.min.x, g.max.y, g.uvMin.x, g.uvMax.y);
    scratch_.insert(scratch_.end(), {a, b, c, a, c, d});
  }
  Append(scratch_, font->Atlas());
}

// Wrapping follows the wrapWidth argument alone; style.wrap is not consulted, so pass 0 for text
// that is drawn unwrapped.
Vector2 ScreenCanvas::MeasureText(std::string_view utf8, const TextStyle& style, float wrapWidth) {
  std::shared_ptr<Font> font = style.font ? style.font : (style.bold ? Font::DefaultBold() : Font::Default());
  if (!font) return {0, 0};
  TextLayoutOptions options;
  options.size = style.size;
  options.wrapWidth = wrapWidth;
  options.lineSpacing = style.lineSpacing;
  return font->Measure(utf8, options);
}

}  // namespace engine
