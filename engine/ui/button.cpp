#include "engine/ui/button.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"

namespace engine {

bool Button::IsInteractable() const { return interactable && groups_.InteractableAt(Owner()); }

Graphic* Button::Target() const {
  if (Graphic* graphic = targetGraphic.Get()) return graphic;
  // Components join an object at the end of its list, so the first graphic on it stays the first
  // until it is destroyed; the look is set at every frame.
  if (Graphic* own = ownGraphic_.Get(); own && !own->IsDestroyPending()) return own;
  ownGraphic_ = Ref<Graphic>(GetComponent<Graphic>());
  return ownGraphic_.Get();
}

void Button::UpdateLook() {
  // Disabled wins over pressed, even while a pointer holds the button.
  if (Graphic* graphic = Target())
    graphic->tint = !IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor;
}

void Button::OnDisable() {
  pressed_ = false;
  // A switched-off button leaves its graphic as drawn without it.
  if (Graphic* graphic = Target()) graphic->tint = Color::White();
}

void Button::OnPointerDown(const PointerEventData&) {
  pressed_ = IsInteractable();
  UpdateLook();
}

void Button::OnPointerUp(const PointerEventData&) {
  pressed_ = false;
  UpdateLook();
}

void Button::OnPointerClick(const PointerEventData&) {
  if (!IsInteractable()) return;
  anyClick.Raise(*this);
  onClick.Raise();
}

}  // namespace engine
