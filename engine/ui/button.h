// Button: raises its click event when a pointer goes down and up on it while it is interactable, and
// tints its graphic for the normal, pressed and disabled looks.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  /// Whether clicks count; the canvas groups above must allow it too.
  bool interactable = true;
  /// The graphic that shows the looks; none: the first graphic on the same object.
  Ref<Graphic> targetGraphic;
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  /// Raised on each click.
  Event<> onClick;
  /// Raised on a click of any button, just before that button's own onClick: one place for what
  /// every press shares (its sound).
  static inline Event<Button&> anyClick;

  /// The button's own flag and every canvas group above.
  bool IsInteractable() const;
  /// Held down by a pointer.
  bool IsPressed() const { return pressed_; }

  void OnPointerDown(const PointerEventData& eventData) override;
  void OnPointerUp(const PointerEventData& eventData) override;
  void OnPointerClick(const PointerEventData& eventData) override;

  template <class F>
  void DeclareFields(F& f) {
    f("interactable", interactable);
    f("targetGraphic", targetGraphic);
    f("normalColor", normalColor);
    f("pressedColor", pressedColor);
    f("disabledColor", disabledColor);
  }

 protected:
  void OnEnable() override { UpdateLook(); }
  void OnDisable() override;
  void OnLateFrame() override { UpdateLook(); }

 private:
  Graphic* Target() const;
  void UpdateLook();
  bool pressed_ = false;
  mutable CanvasGroupChain groups_;
  mutable Ref<Graphic> ownGraphic_;  // the first graphic on the object, as last found
};

}  // namespace engine
