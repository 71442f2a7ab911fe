/*
 * Taps and physics steps change the meter through one clamped addition, so neither can carry it
 * out of range.
 */
#include "game/combat/clicking_success.h"

#include <algorithm>

void ClickingSuccess::CallTurnOnClicking(bool _newState) {
  IsTurnOn = _newState;
  if (engine::SceneObject* container = ContainerClickingToHide.Get()) container->SetActive(_newState);
}

void ClickingSuccess::CallIncrementClicking(float _incrementValue) {
  (void)_incrementValue;
  AddClamped(incrementStep);
}

void ClickingSuccess::OnPhysicsStep() {
  // A full meter drains in about 100 steps; one tap makes up for 20.
  if (IsTurnOn) AddClamped(decrementStep);
}

void ClickingSuccess::AddClamped(float _change) {
  ValueSuccessClicking = std::clamp(ValueSuccessClicking + _change, minValue, maxValue);
}
