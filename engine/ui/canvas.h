// Canvas: the root of a screen UI. Its elements are laid out in the units of a 1080 x 1920 reference
// screen, scaled so that the reference fits the real screen (Screen::width x Screen::height); the
// canvas itself covers the whole screen. Canvases draw in sortingOrder, later ones over earlier ones.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/rect.h"

namespace engine {

class Canvas : public Component {
 public:
  ~Canvas() override;

  /// The screen size the layout is made for, in pixels (portrait).
  Vector2 referenceResolution{1080, 1920};
  /// Higher draws later, over lower ones, and is hit first; equal orders go by creation.
  int sortingOrder = 0;

  /// Pixels per reference unit: the larger scale at which the reference still fits the screen.
  float ScaleFactor() const;
  /// The whole screen in reference units (origin bottom-left): the reference size on the tighter
  /// axis, more on the other.
  Rect CanvasRect() const;

  template <class F>
  void DeclareFields(F& f) {
    f("referenceResolution", referenceResolution);
    f("sortingOrder", sortingOrder);
  }

 protected:
  /// Enabled canvases are listed (EnabledList), so the UI knows when the set of them changes.
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
