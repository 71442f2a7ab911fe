// Immediate-mode GUI: labels drawn by code each frame from OnGui hooks (frame rates, debug read-outs),
// over the scene and the canvases. Rectangles are in screen pixels measured from the top-left corner,
// as immediate-mode GUIs measure them.
#pragma once

#include <string_view>

#include "engine/core/math.h"
#include "engine/render/font.h"
#include "engine/render/rect.h"

namespace engine {

class ScreenCanvas;

struct GuiStyle {
  /// Em size in pixels.
  float fontSize = 14;
  Color color = Color::White();
  TextAlign alignment = TextAlign::Left;
  TextVerticalAlign verticalAlignment = TextVerticalAlign::Top;
  bool bold = false;
  /// Breaks lines at spaces to fit the rectangle's width.
  bool wrap = false;
};

class Gui {
 public:
  /// Draws a label this frame into the renderer of the current runtime; without one (headless runs
  /// without rendering) nothing is drawn.
  static void Label(const Rect& topLeftRect, std::string_view text, const GuiStyle& style = {});
  /// Draws a label into a given canvas.
  static void Label(ScreenCanvas& canvas, const Rect& topLeftRect, std::string_view text, const GuiStyle& style = {});
};

}  // namespace engine
