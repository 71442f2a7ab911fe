/*
 * Keeps a running hit total and rewrites the label after each change; the first frame resets the
 * total and hides the container, which stays hidden until CallTurnOn(true).
 */
#include "game/combat/fighting_success.h"

void FightingSuccess::OnFirstFrame() {
  countOfHits_ = 0;
  CallTurnOn(false);
  SetVisual();
}

void FightingSuccess::CallTurnOn(bool _newState) {
  if (engine::SceneObject* container = objectcontainer.Get()) container->SetActive(_newState);
}

void FightingSuccess::IncrementHits(int _value) {
  countOfHits_ += _value;
  SetVisual();
}

void FightingSuccess::SetVisual() {
  engine::Text* label = countHitsText.Get();
  // Zero returns before the trigger, so the reset makes no pop.
  if (countOfHits_ == 0) {
    if (label) label->text.clear();
    return;
  }
  if (label) label->text = prefixString + std::to_string(countOfHits_);
  if (engine::Animator* animator = multiTextAnimator.Get()) animator->SetTrigger(animIsIncrement);
}
