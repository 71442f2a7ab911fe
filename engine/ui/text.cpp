/*
 * Turns a label's fields into a TextStyle for the screen canvas, scaling font size and outline to
 * pixels.
 */
#include "engine/ui/text.h"

namespace engine {

void Text::Draw(ScreenCanvas& canvas, const Rect& rect, float alpha, float scale) const {
  TextStyle style;
  style.color = DrawColor(alpha);
  if (style.color.a <= 0 || text.empty()) return;
  style.font = font;
  style.bold = bold;
  style.size = fontSize * scale;
  style.align = alignment;
  style.verticalAlign = verticalAlignment;
  style.wrap = wrap;
  style.lineSpacing = lineSpacing;
  style.outlineWidth = outlineWidth * scale;
  style.outlineColor = outlineColor;
  // The outline fades with the text: 0.5 on 0.5 gives 0.25.
  style.outlineColor.a *= style.color.a;
  canvas.DrawText(text, rect, style);
}

}  // namespace engine
