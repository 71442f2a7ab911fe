// ScreenCanvas: the 2D drawing the UI needs, in screen pixels with the origin at the bottom-left:
// coloured, rounded and textured quads, partial fills (progress bars, radial timers) and text. Draws
// are collected during the frame and drawn over the scene at its end, in the order made.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/content/enum_names.h"
#include "engine/core/math.h"
#include "engine/render/font.h"
#include "engine/render/rect.h"
#include "engine/render/render_device.h"
#include "engine/render/texture.h"

namespace engine {

enum class FillMethod : uint8_t { Horizontal, Vertical, Radial360 };
ENGINE_ENUM_NAMES(FillMethod, Horizontal, Vertical, Radial360)

/// How DrawQuad fills its rectangle.
struct QuadStyle {
  /// Tint, alpha included.
  Color color = Color::White();
  /// Null draws the plain colour.
  std::shared_ptr<Texture> texture;
  /// The region of the texture shown (origin bottom-left).
  Vector2 uvMin{0, 0};
  Vector2 uvMax{1, 1};
  /// Corner radius in pixels (clamped to half the shorter side).
  float cornerRadius = 0;
  FillMethod fillMethod = FillMethod::Horizontal;
  /// Share of the quad shown, 0 to 1.
  float fillAmount = 1;
  /// Where the fill starts: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom,
  /// 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  /// Radial fills run clockwise from their origin (else counter-clockwise).
  bool fillClockwise = true;
};

struct TextStyle {
  /// Null: DejaVu Sans (bold when `bold`).
  std::shared_ptr<Font> font;
  bool bold = false;
  /// Em size in pixels.
  float size = 32;
  Color color = Color::White();
  TextAlign align = TextAlign::Left;
  TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
  /// Breaks lines at spaces to fit the box's width.
  bool wrap = false;
  float lineSpacing = 1;
  /// Outline thickness in pixels (0: none) and colour.
  float outlineWidth = 0;
  Color outlineColor{0, 0, 0, 1};
};

class ScreenCanvas {
 public:
  /// A run of triangles drawn in one call.
  struct Batch {
    std::shared_ptr<Texture> texture;
    size_t first = 0;
    size_t count = 0;
  };

  void DrawRect(const Rect& rect, const Color& color);
  void DrawRoundedRect(const Rect& rect, float radius, const Color& color);
  void DrawSprite(const Rect& rect, const Sprite& sprite, const Color& tint = Color::White());
  void DrawQuad(const Rect& rect, const QuadStyle& style);
  /// Places the text in the box by the style's alignment.
  void DrawText(std::string_view utf8, const Rect& box, const TextStyle& style);
  /// Size of the text as DrawText would lay it out in a box of `wrapWidth` (0: no wrapping).
  Vector2 MeasureText(std::string_view utf8, const TextStyle& style, float wrapWidth = 0);
  /// Triangles in any order of corners (3 per triangle), drawn with a texture (null: plain colour).
  void DrawTriangles(std::span<const QuadVertex> triangles, const std::shared_ptr<Texture>& texture);

  /// A transform applied to the positions of what is drawn from now on (rotated or scaled UI).
  void SetTransform(const Matrix4& transform) { transform_ = transform; }
  void ResetTransform() { transform_ = Matrix4(1); }

  const std::vector<QuadVertex>& Vertices() const { return vertices_; }
  const std::vector<Batch>& Batches() const { return batches_; }
  bool IsEmpty() const { return vertices_.empty(); }
  void Clear();

 private:
  void Append(std::span<const QuadVertex> triangles, const std::shared_ptr<Texture>& texture);
  std::vector<QuadVertex> vertices_;
  std::vector<Batch> batches_;
  std::vector<QuadVertex> scratch_;
  std::vector<PlacedGlyph> glyphs_;
  Matrix4 transform_{1};
};

}  // namespace engine
