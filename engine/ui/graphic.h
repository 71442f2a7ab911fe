// Graphic: the base of every coloured UI element (images, texts). Fades and flashes work on its colour.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Graphic : public Component {
 public:
  /// Tint of the element, alpha included.
  Color color = Color::White();
  /// Whether pointer events stop at this element.
  bool raycastTarget = true;

  template <class F>
  void DeclareFields(F& f) {
    f("color", color);
    f("raycastTarget", raycastTarget);
  }
};

}  // namespace engine
