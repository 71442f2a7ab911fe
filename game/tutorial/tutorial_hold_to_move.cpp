#include "game/tutorial/tutorial_hold_to_move.h"

#include "engine/core/transform.h"
#include "engine/tween/ease.h"

namespace Varnel::UI {

void Tutorial_HoldToMove::OnCreate() {
  if (engine::RectTransform* rect = hand.Get()) home = rect->anchoredPosition;
}

void Tutorial_HoldToMove::Place(float offset, float scale) {
  engine::RectTransform* rect = hand.Get();
  if (!rect) return;
  rect->anchoredPosition = home + engine::Vector2(offset, 0);
  rect->GetTransform().SetLocalScale({scale, scale, 1});
}

engine::Routine Tutorial_HoldToMove::Animation() {
  const float pressed = pressedScale;
  const float side = moveDistance;
  while (true) {
    Place(0, 1);
    co_await Run(Progress(pressTime, [this, pressed](float t) { Place(0, 1 + (pressed - 1) * t); }));
    // Centre to the left, across to the right, back to the centre: one held drag.
    co_await Run(Progress(moveTime * 0.5f, [this, pressed, side](float t) {
      Place(-side * engine::Evaluate(engine::Ease::OutSine, t), pressed);
    }));
    co_await Run(Progress(moveTime, [this, pressed, side](float t) {
      Place(side * (2 * engine::Evaluate(engine::Ease::InOutSine, t) - 1), pressed);
    }));
    co_await Run(Progress(moveTime * 0.5f, [this, pressed, side](float t) {
      Place(side * (1 - engine::Evaluate(engine::Ease::InSine, t)), pressed);
    }));
    co_await Run(Progress(pressTime, [this, pressed](float t) { Place(0, pressed + (1 - pressed) * t); }));
    co_await engine::WaitSeconds(interval);
  }
}

}  // namespace Varnel::UI
