// CustomProgressBarUI: the game's smoothed bar. A new value becomes the target, and a routine eases the
// shown fraction (the fill amount of the bar's image) towards it once per physics step.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui_image.h"

class CustomProgressBarUI : public engine::Component {
 public:
  /// The fraction shown now, 0 to 1.
  float currentBarState() const { return currentBarState_; }
  /// The fraction the bar eases towards, 0 to 1.
  float targetBarState() const { return targetBarState_; }
  /// The value that fills the bar (1 unless SetMaxValues changed it).
  float maxValueState() const { return maxValueState_; }

  /// Sets the value that fills the bar; it must be positive.
  void SetMaxValues(float _maxValue);
  /// Clamps the value into [0, max], makes it the target and restarts the easing from the fraction shown.
  virtual void SetProgressBarValue(float _newValue);
  /// Hides (true) or shows (false) containerObjectToHide; nothing without one.
  void ToHideProgressBar(bool _newState);

  template <class F>
  void DeclareFields(F& f) {
    f("mainProgressBar", mainProgressBar);
    f("backProgressBar", backProgressBar);
    f("containerObjectToHide", containerObjectToHide);
  }

 protected:
  void OnCreate() override { Init(); }

  /// Set-up at creation: the scale back to 1 and the shown fraction to 0 (the image keeps its fill).
  virtual void Init();
  /// Called after a new target is set, before the easing restarts.
  virtual void OnSetProgressBarValue() {}
  /// Shows currentBarState as the fill amount of mainProgressBar.
  virtual void SetCurrentFillAmount();

  /// The bar whose fill amount shows the fraction.
  engine::Ref<engine::UiImage> mainProgressBar;
  /// The bar's backdrop; the code leaves it alone.
  engine::Ref<engine::UiImage> backProgressBar;
  engine::Ref<engine::SceneObject> containerObjectToHide;
  float currentBarState_ = 0;
  float targetBarState_ = 0;
  float maxValueState_ = 1;
  engine::RoutineHandle smoothChangeCoroutine;

 private:
  engine::Routine SmoothChange();

  /// Growth per second of the easing parameter.
  float speedSmoothChange = 10;
};
