/*
 * Loops a hand through a press, a held drag and a release. Each phase turns the 0 to 1 of Progress
 * into an offset from the resting place and a scale. Each phase also begins at the values the
 * previous one ended on, so the hand never jumps; keep that when changing a formula.
 */
#include "game/tutorial/tutorial_hold_to_move.h"

#include "engine/core/transform.h"
#include "engine/tween/ease.h"

namespace Varnel::UI {

void Tutorial_HoldToMove::TakeRestingPlace() {
  // Play restarts the animation from its top, so without this guard a replay in mid-drag would
  // store the displaced hand as home.
  if (restingPlaceTaken) return;
  restingPlaceTaken = true;
  if (engine::RectTransform* rect = hand.Get()) home = rect->anchoredPosition;
}

void Tutorial_HoldToMove::Place(float offset, float scale) {
  engine::RectTransform* rect = hand.Get();
  if (!rect) return;
  rect->anchoredPosition = home + engine::Vector2(offset, 0);
  rect->GetTransform().SetLocalScale({scale, scale, 1});
}

engine::Routine Tutorial_HoldToMove::Animation() {
  TakeRestingPlace();
  while (true) {
    Place(0, 1);
    co_await Run(Progress(pressTime, [this](float t) { Place(0, 1 + (pressedScale - 1) * t); }));
    // Centre to the left, across to the right, back to the centre: one held drag.
    co_await Run(Progress(moveTime * 0.5f, [this](float t) {
      Place(-moveDistance * engine::Evaluate(engine::Ease::OutSine, t), pressedScale);
    }));
    co_await Run(Progress(moveTime, [this](float t) {
      // For a distance of 220 this runs from -220 through 0 at half time to 220.
      Place(moveDistance * (2 * engine::Evaluate(engine::Ease::InOutSine, t) - 1), pressedScale);
    }));
    co_await Run(Progress(moveTime * 0.5f, [this](float t) {
      Place(moveDistance * (1 - engine::Evaluate(engine::Ease::InSine, t)), pressedScale);
    }));
    co_await Run(Progress(pressTime, [this](float t) { Place(0, pressedScale + (1 - pressedScale) * t); }));
    co_await engine::WaitSeconds(interval);
  }
}

}  // namespace Varnel::UI
