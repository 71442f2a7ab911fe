/*
 * Turns a value into a target fraction of the maximum and lets a routine move the shown fraction
 * towards it. Setting a value replaces the running routine, and each pass of the routine writes
 * the fraction to the image.
 */
#include "game/ui/custom_progress_bar_ui.h"

#include <algorithm>
#include <cmath>

#include "engine/core/assert.h"
#include "engine/core/time.h"

void CustomProgressBarUI::Init() {
  maxValueState_ = 1;
  currentBarState_ = 0;
}

void CustomProgressBarUI::SetMaxValues(float _maxValue) {
  ENGINE_ASSERT(_maxValue > 0 && std::isfinite(_maxValue),
                "CustomProgressBarUI::SetMaxValues(): the maximum must be a positive number");
  // The target is not recomputed here; the new maximum counts from the next SetProgressBarValue.
  maxValueState_ = _maxValue;
}

void CustomProgressBarUI::SetProgressBarValue(float _newValue) {
  const float clamped = std::clamp(_newValue, 0.0f, maxValueState_);
  // With a maximum of 50, a value of 20 gives 0.4, and 60 is clamped to 50 and gives 1.
  targetBarState_ = clamped / maxValueState_;
  OnSetProgressBarValue();
  // Two routines left running would both move the same fraction.
  StopRoutine(smoothChangeCoroutine);
  // A hidden bar cannot run routines; it shows the new target once it is fed again while visible.
  smoothChangeCoroutine = Owner().ActiveInHierarchy() ? StartRoutine(SmoothChange()) : engine::RoutineHandle();
}

engine::Routine CustomProgressBarUI::SmoothChange() {
  float t = 0;
  for (;;) {
    const float k = std::clamp(t, 0.0f, 1.0f);
    // k applies to the gap that is left, not the original one: if t grows by 0.2 a step, the gap
    // shrinks to 1, 0.8, then 0.48 of its start.
    currentBarState_ = currentBarState_ + (targetBarState_ - currentBarState_) * k;
    SetCurrentFillAmount();
    co_await engine::NextPhysicsStep();
    t += engine::Time::deltaTime * speedSmoothChange;
    if (t >= 1) co_return;
  }
}

void CustomProgressBarUI::SetCurrentFillAmount() {
  if (engine::UiImage* bar = mainProgressBar.Get()) bar->fillAmount = currentBarState_;
}

void CustomProgressBarUI::ToHideProgressBar(bool _newState) {
  if (engine::SceneObject* container = containerObjectToHide.Get()) container->SetActive(!_newState);
}
