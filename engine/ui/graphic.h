// Graphic: the base of every drawn UI element (images, texts): its colour, whether pointers stop at
// it, and how it draws itself into the screen canvas. Fades and flashes work on its colour.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/rect.h"

namespace engine {

class ScreenCanvas;

class Graphic : public Component {
 public:
  /// Tint of the element, alpha included.
  Color color = Color::White();
  /// Whether pointer events stop at this element.
  bool raycastTarget = true;
  /// Multiplies `color` when drawn without changing it: the pressed and disabled looks of buttons.
  Color tint = Color::White();

  /// The colour drawn: color times tint, its alpha also times `alpha` (the canvas groups above).
  Color DrawColor(float alpha) const {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * alpha};
  }

  /// Adds the element to `canvas` in `rect` (screen pixels); `alpha` multiplies its opacity and
  /// `scale` is the pixels per reference unit, for sizes given in the 1080 x 1920 reference (font
  /// sizes, corner radii). A plain Graphic draws nothing; it still takes pointers.
  virtual void Draw(ScreenCanvas& canvas, const Rect& rect, float alpha, float scale) const {
    (void)canvas, (void)rect, (void)alpha, (void)scale;
  }

  template <class F>
  void DeclareFields(F& f) {
    f("color", color);
    f("raycastTarget", raycastTarget);
  }
};

}  // namespace engine
