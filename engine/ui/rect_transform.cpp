#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"

namespace engine {

Rect UiPlacement::Pixels() const {
  // A negative scale swaps the mapped corners, so they are sorted to keep the width and height
  // from going negative.
  const Vector2 a = ToPixels(rect.Min()), b = ToPixels(rect.Max());
  const Vector2 low = glm::min(a, b), high = glm::max(a, b);
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

Canvas* RootCanvasOf(const SceneObject& object) {
  Canvas* root = nullptr;
  // The walk goes on after a match, so a higher enabled canvas replaces a nested one.
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
    if (Canvas* canvas = t->Owner().GetComponent<Canvas>(); canvas && canvas->IsEnabled()) root = canvas;
  return root;
}

UiPlacement RectTransform::PlaceIn(const UiPlacement& parent) const {
  const Rect& p = parent.rect;
  const Vector2 low = p.Min() + p.Size() * anchorMin;
  const Vector2 high = p.Min() + p.Size() * anchorMax;
  const Vector2 size = high - low + sizeDelta;
  // With a parent 0 to 200 wide, both anchors and the pivot at 0.5 and sizeDelta 100, the pivot
  // lands at 100 and the corner at 50.
  const Vector2 pivotPoint = low + (high - low) * pivot + anchoredPosition;
  const Vector2 corner = pivotPoint - size * pivot;
  UiPlacement out;
  out.rect = Rect(corner.x, corner.y, size.x, size.y);
  // The element's space is its parent's, scaled about the pivot.
  const Vector3 localScale = GetTransform().LocalScale();
  const Vector2 s(localScale.x, localScale.y);
  out.scale = parent.scale * s;
  // Keeps the pivot on the same pixel: pivot 100, parent scale 2 and own scale 0.5 give offset 100
  // and scale 1, so 100 still maps to 200.
  out.offset = parent.offset + parent.scale * pivotPoint * (Vector2(1, 1) - s);
  return out;
}

namespace {

// The whole screen in pixels: what the top of a tree is placed in.
UiPlacement ScreenPlacement() {
  UiPlacement screen;
  screen.rect = Rect(0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height));
  return screen;
}

// What an object is placed in: its parent's placement, or the screen at the top.
UiPlacement ParentPlacementOf(const SceneObject& object) {
  if (const Transform* up = object.GetTransform().Parent()) return RectTransform::PlacementOf(up->Owner());
  return ScreenPlacement();
}

bool IsRootCanvas(const SceneObject& object) {
  const Canvas* canvas = RootCanvasOf(object);
  return canvas && &canvas->Owner() == &object;
}

// The placement of `object`, whose chain's topmost enabled canvas is `root` (nullptr: none), made from
// the top down: the root canvas covers the screen whatever lies above it.
UiPlacement PlacementBelow(const SceneObject& object, const Canvas* root) {
  if (root && &root->Owner() == &object) {
    const float scale = root->ScaleFactor();
    return {root->CanvasRect(), {0, 0}, {scale, scale}};
  }
  const Transform* up = object.GetTransform().Parent();
  const UiPlacement parent = up ? PlacementBelow(up->Owner(), root) : ScreenPlacement();
  const RectTransform* own = object.GetComponent<RectTransform>();
  return own ? own->PlaceIn(parent) : parent;
}

}  // namespace

UiPlacement RectTransform::PlacementOf(const SceneObject& object) {
  // The root canvas is found once for the whole chain, not again at every level of it.
  return PlacementBelow(object, RootCanvasOf(object));
}

Rect RectTransform::LocalRect() const { return LocalRectIn(PlacementOf(Owner())); }

Rect RectTransform::LocalRectIn(const UiPlacement& own) const {
  const Rect& rect = own.rect;
  return {-pivot.x * rect.width, -pivot.y * rect.height, rect.width, rect.height};
}

Rect RectTransform::WorldRect() const { return PlacementOf(Owner()).Pixels(); }

Vector2 RectTransform::ScreenPosition() const { return ScreenPositionIn(PlacementOf(Owner())); }

Vector2 RectTransform::ScreenPositionIn(const UiPlacement& own) const {
  return own.ToPixels(own.rect.Min() + own.rect.Size() * pivot);
}

void RectTransform::SetScreenPosition(const Vector2& pixels) {
  if (IsRootCanvas(Owner())) return;  // a canvas covers the screen wherever it is asked to be
  // The pivot stays put under the element's own scale, so only the parent's map moves it.
  const Vector2 parentScale = ParentPlacementOf(Owner()).scale;
  if (parentScale.x == 0 || parentScale.y == 0) return;
  // Pixels become parent units here: 30 pixels at parent scale 2 add 15.
  anchoredPosition += (pixels - ScreenPosition()) / parentScale;
}

void RectTransform::FillParent() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  anchoredPosition = {0, 0};
}

Canvas* RectTransform::GetCanvas() const { return RootCanvasOf(Owner()); }

}  // namespace engine
