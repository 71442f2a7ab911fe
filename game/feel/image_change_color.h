// ImageChangeColor: animates the colour of one UI image, one physics step at a time: a flash towards a
// warning colour and back to the resting colour (the damage overlay), or a one-way change.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/ui_image.h"

class ImageChangeColor : public engine::Component {
 public:
  /// Growth of the fade parameter per physics step: a fade lasts 84 steps.
  static constexpr float speedChangeColor = 0.012f;

  /// The image whose colour is animated.
  engine::Ref<engine::UiImage> currentImage;
  /// Resting colour, taken from the image at the first frame; every finished flash returns to it.
  engine::Color defaultColor;
  /// The flash colour.
  engine::Color targetColor;

  /// Takes the image's colour as the resting colour.
  void Init();
  /// The flash: from the colour shown now towards targetColor, and 0.1 scaled seconds later back from
  /// targetColor to defaultColor. Stops an earlier flash first.
  void CallToChangeColorAndRechangeBack();
  /// One fade from the colour shown now to targetColor, stopping whatever ran before.
  void CallToChangeColor();

  template <class F>
  void DeclareFields(F& f) {
    f("currentImage", currentImage);
    f("targetColor", targetColor);
  }

 protected:
  void OnFirstFrame() override { Init(); }

 private:
  engine::Color CurrentColor() const;
  engine::Routine SmoothChangeColor(engine::Color _startColor, engine::Color _endColor);
  engine::Routine SmoothChangeAndChangeBackColor(engine::Color _startColor, engine::Color _endColor);
};
