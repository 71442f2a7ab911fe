// RectTransform: where a UI element sits within its parent's rectangle: anchors (shares of the
// parent's width and height), a pivot, a size added to the anchors' span and a position of the pivot
// from the anchors, all in reference units of the canvas (canvas.h). The object's Transform scale
// (x, y) scales the element and its children about the pivot; its position and rotation play no part.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/rect.h"

namespace engine {

class Canvas;
class SceneObject;

/// Where a UI element lies: its rectangle in the units of its parent's space and the map from its own
/// space to screen pixels (pixels = offset + scale * point, per axis).
struct UiPlacement {
  Rect rect;
  Vector2 offset{0, 0};
  Vector2 scale{1, 1};

  /// The rectangle in screen pixels.
  Rect Pixels() const;
  Vector2 ToPixels(const Vector2& point) const { return offset + scale * point; }
};

class RectTransform : public Component {
 public:
  /// Shares (0..1) of the parent's rectangle where the lower-left and upper-right anchors sit.
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  /// The point of the element (shares of its size) that anchoredPosition places and scale keeps.
  Vector2 pivot{0.5f, 0.5f};
  /// Size beyond the anchors' span: the size itself when both anchors are one point.
  Vector2 sizeDelta{100, 100};
  /// From the anchors' point (between them, by the pivot) to the pivot.
  Vector2 anchoredPosition{0, 0};

  /// The rectangle in reference units relative to the pivot: x = -pivot.x * width, y likewise.
  Rect LocalRect() const;
  /// The rectangle in screen pixels (origin bottom-left), through every parent up to the canvas.
  Rect WorldRect() const;
  /// The pivot in screen pixels.
  Vector2 ScreenPosition() const;
  /// Moves the element (through anchoredPosition) so that its pivot lies on a screen point.
  void SetScreenPosition(const Vector2& pixels);
  /// Stretches the element over its parent: anchors at the corners, no size or position of its own.
  void FillParent();
  /// The canvas the element is laid out in, or nullptr.
  Canvas* GetCanvas() const;

  /// The placement of any object under a canvas: a RectTransform places its object in the parent's
  /// rectangle; an object without one shares its parent's; a top canvas covers the screen; objects
  /// outside every canvas are laid out in screen pixels.
  static UiPlacement PlacementOf(const SceneObject& object);
  /// The placement of a child inside its parent's placement.
  UiPlacement PlaceIn(const UiPlacement& parent) const;
  /// LocalRect() and ScreenPosition() for the element's placement worked out already (PlacementOf of
  /// its object), for callers that need several of them at once.
  Rect LocalRectIn(const UiPlacement& own) const;
  Vector2 ScreenPositionIn(const UiPlacement& own) const;

  template <class F>
  void DeclareFields(F& f) {
    f("anchorMin", anchorMin);
    f("anchorMax", anchorMax);
    f("pivot", pivot);
    f("sizeDelta", sizeDelta);
    f("anchoredPosition", anchoredPosition);
  }
};

/// The canvas that lays out `object`: the top-most enabled canvas on it or above it, or nullptr.
Canvas* RootCanvasOf(const SceneObject& object);

}  // namespace engine
