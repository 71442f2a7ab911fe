// UiTakeDamage: the handle the player holds to flash the damage overlay.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/feel/image_change_color.h"

class UiTakeDamage : public engine::Component {
 public:
  /// The overlay's colour animation; none: damage shows nothing.
  engine::Ref<ImageChangeColor> currentImageChanger;

  /// Flashes the overlay.
  void CallTakeDamage() {
    if (ImageChangeColor* changer = currentImageChanger.Get()) changer->CallToChangeColorAndRechangeBack();
  }

  template <class F>
  void DeclareFields(F& f) {
    f("currentImageChanger", currentImageChanger);
  }
};
