/*
 * Lists canvases while they are enabled and derives the scale and the rectangle in reference units
 * from the current screen size at each call.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/render/enabled_list.h"

namespace engine {

Canvas::~Canvas() { EnabledList<Canvas>::Remove(this); }
void Canvas::OnEnable() { EnabledList<Canvas>::Add(this); }
void Canvas::OnDisable() { EnabledList<Canvas>::Remove(this); }

float Canvas::ScaleFactor() const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  // A 1080 x 2400 screen gives min(1, 1.25) = 1, so CanvasRect() is 1080 x 2400 units.
  const float scale = std::min(static_cast<float>(Screen::width) / referenceResolution.x,
                               static_cast<float>(Screen::height) / referenceResolution.y);
  return scale > 0 ? scale : 1;
}

Rect Canvas::CanvasRect() const {
  const float scale = ScaleFactor();
  return {0, 0, static_cast<float>(Screen::width) / scale, static_cast<float>(Screen::height) / scale};
}

}  // namespace engine
