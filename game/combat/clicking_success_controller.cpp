/*
 * Carries taps to the meter and the meter's value to its bar: frames add taps, physics steps copy
 * the value across, and both stop while isTurningOn is false.
 */
#include "game/combat/clicking_success_controller.h"

#include "game/combat/fight_tap.h"

void ClickingSuccessController::CallTurnOnclickingSuccess(bool _newstate) {
  isTurningOn = _newstate;
  if (ClickingSuccess* clicking = currentClicking.Get()) clicking->CallTurnOnClicking(_newstate);
  // The bar's call takes a hide flag, hence the negation: switching the meter on passes false.
  if (CustomProgressBarUI* bar = required.Get(currentProgressBar, *this, "currentProgressBar"))
    bar->ToHideProgressBar(!_newstate);
}

void ClickingSuccessController::CallIncrement() {
  if (ClickingSuccess* clicking = currentClicking.Get())
    clicking->CallIncrementClicking(ClickingSuccess::incrementStep);
}

void ClickingSuccessController::OnPhysicsStep() {
  if (!isTurningOn) return;
  const ClickingSuccess* clicking = currentClicking.Get();
  CustomProgressBarUI* bar = required.Get(currentProgressBar, *this, "currentProgressBar");
  if (clicking && bar) bar->SetProgressBarValue(clicking->ValueSuccessClicking);
}

void ClickingSuccessController::OnFrame() {
  if (isTurningOn && TapBeganThisFrame()) CallIncrement();
}
