// UiSystem: the UI's part of the frame. At frame step 4 it is the event system: each pointer's down,
// drags and up (the mouse's primary button and every finger, from this frame's Input events, in order)
// go to the topmost element under the pointer that takes pointers, or to the nearest parent of it
// with a handler (pointer_events.h). At step 8 it draws every canvas into the renderer's screen
// canvas, canvases by sorting order and each tree depth-first, so later siblings draw over earlier
// ones and are hit first.
#pragma once

#include <map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/runtime.h"
#include "engine/render/rect.h"

namespace engine {

class Canvas;
class Graphic;
class ScreenCanvas;

class UiSystem final : public FrameSystem {
 public:
  /// The runtime's UI system, made and handed to the runtime on the first call (at start-up, outside
  /// the frames).
  static UiSystem& Install(Runtime& runtime);
  explicit UiSystem(Runtime& runtime) : runtime_(runtime) {}

  /// Pixels a pressed pointer must move from where it went down before drag callbacks begin, so
  /// that a tap with a trembling finger stays a tap.
  float dragThreshold = 10;

  /// One element as drawn this frame.
  struct Element {
    Graphic* graphic = nullptr;
    /// Screen pixels.
    Rect pixels;
    /// The canvas groups' product.
    float alpha = 1;
    /// Pixels per reference unit.
    float scale = 1;
    /// It stops pointers (its own flag and the canvas groups above).
    bool takesPointers = true;
  };
  /// Every enabled graphic on the runtime's canvases, back to front.
  std::vector<Element> Elements() const;
  /// The topmost graphic under a screen point that takes pointers, or nullptr.
  Graphic* Raycast(const Vector2& pixels) const;
  /// Draws every canvas into `canvas`, back to front.
  void Draw(ScreenCanvas& canvas) const;

  /// The selected object (the last pressed one with a select handler, such as an input field).
  SceneObject* Selected() const { return selected_.Get(); }
  /// Selects another object (nullptr: none), telling the old and the new one.
  void SetSelected(SceneObject* object);
  /// True while the pointer (-1 the mouse, else a finger id) is held after going down on an element.
  bool IsPointerOnUi(int pointerId) const;

  void DispatchUi() override;
  void Render() override;

 private:
  struct Pointer {
    Vector2 pressPosition{0, 0};
    Vector2 position{0, 0};
    Vector2 lastDrag{0, 0};
    bool dragging = false;
    bool onUi = false;
    Ref<SceneObject> down, up, click, drag;
  };
  SceneObject* HitObject(const Vector2& pixels) const;
  /// The enabled root canvases of the runtime, in creation order.
  const std::vector<Canvas*>& RootCanvases() const;
  void Press(int id, const Vector2& position);
  void Release(int id, const Vector2& position);
  void Drag(int id, Pointer& pointer);

  Runtime& runtime_;
  // The root canvases as last found, and what they were found from: the enabled canvases (by id)
  // and the count of re-parentings. Finding them walks every object of the scene.
  mutable std::vector<Canvas*> roots_;
  mutable std::vector<ObjectId> rootIds_;
  mutable std::vector<ObjectId> canvasesSeen_;
  mutable std::vector<ObjectId> canvasesNow_;
  mutable uint64_t reparentsSeen_ = 0;
  mutable bool rootsFound_ = false;
  std::map<int, Pointer> pointers_;
  Ref<SceneObject> selected_;
};

}  // namespace engine
