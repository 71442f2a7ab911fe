/*
 * Packs an image's settings into a QuadStyle and draws one quad, with the corner radius scaled to
 * pixels; a fully transparent or unfilled image draws nothing.
 */
#include "engine/ui/ui_image.h"

namespace engine {

void UiImage::Draw(ScreenCanvas& canvas, const Rect& rect, float alpha, float scale) const {
  QuadStyle style;
  style.color = DrawColor(alpha);
  if (style.color.a <= 0 || fillAmount <= 0) return;
  style.texture = sprite.texture;
  style.uvMin = sprite.uvMin;
  style.uvMax = sprite.uvMax;
  style.cornerRadius = cornerRadius * scale;
  style.fillMethod = fillMethod;
  style.fillAmount = fillAmount;
  style.fillOrigin = fillOrigin;
  style.fillClockwise = fillClockwise;
  canvas.DrawQuad(rect, style);
}

}  // namespace engine
