/*
 * Loops a tap in three phases: the hand presses, it lifts while the ring begins to spread, and it
 * rests while the ring finishes. Hand and ring are placed by separate methods that each tolerate a
 * missing part, so one still animates without the other.
 */
#include "game/tutorial/tutorial_tap_to_play.h"

#include "engine/core/transform.h"
#include "engine/tween/ease.h"

namespace Varnel::UI {

void Tutorial_TapToPlay::TakeRestingPlace() {
  if (restingPlaceTaken) return;
  restingPlaceTaken = true;
  if (engine::RectTransform* rect = hand.Get()) home = rect->anchoredPosition;
  if (engine::UiImage* ring = circle.Get()) ringAlpha = ring->color.a;
}

void Tutorial_TapToPlay::PlaceHand(float press) {
  engine::RectTransform* rect = hand.Get();
  if (!rect) return;
  rect->anchoredPosition = home - engine::Vector2(0, pressDepth * press);
  // A full press of 1 leaves the hand at 0.9 of its size, and 0 restores it to 1.
  const float scale = 1 - 0.1f * press;
  rect->GetTransform().SetLocalScale({scale, scale, 1});
}

void Tutorial_TapToPlay::PlaceRing(float spread) {
  engine::UiImage* ring = circle.Get();
  if (!ring) return;
  // Grows from 0.4 to 1.4 while the alpha falls to 0, so a spread of 1 also serves as the hidden
  // state that opens each round.
  const float scale = 0.4f + engine::Evaluate(engine::Ease::OutCubic, spread);
  ring->GetTransform().SetLocalScale({scale, scale, 1});
  ring->color.a = ringAlpha * (1 - spread);
}

engine::Routine Tutorial_TapToPlay::Animation() {
  TakeRestingPlace();
  while (true) {
    PlaceRing(1);
    co_await Run(Progress(moveTime, [this](float t) { PlaceHand(engine::Evaluate(engine::Ease::InQuad, t)); }));
    // The ring spreads from the touch while the hand lifts off.
    co_await Run(Progress(moveTime, [this](float t) {
      PlaceHand(1 - engine::Evaluate(engine::Ease::OutQuad, t));
      PlaceRing(t * 0.5f);
    }));
    // Picks up at the 0.5 where the lift left the ring, so the spread is continuous.
    co_await Run(Progress(interval, [this](float t) { PlaceRing(0.5f + t * 0.5f); }));
    // Every round lasts a frame at least, whatever the timings.
    co_await engine::NextFrame();
  }
}

}  // namespace Varnel::UI
