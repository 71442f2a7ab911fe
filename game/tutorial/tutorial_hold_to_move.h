// Tutorial_HoldToMove: a hand that presses, drags to one side and the other while it holds, and lets
// go, over and over: "hold and drag to steer".
#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "game/tutorial/tutorial_item.h"

namespace Varnel::UI {

class Tutorial_HoldToMove : public TutorialItem {
 public:
  /// The hand (moved and scaled).
  engine::Ref<engine::RectTransform> hand;
  /// Seconds of one sweep from one side to the other.
  float moveTime = 0.8f;
  /// Seconds of the press, and of the release.
  float pressTime = 0.2f;
  /// Seconds the hand rests between two gestures.
  float interval = 0.4f;
  /// How far the hand goes to each side, in reference units.
  float moveDistance = 220;
  /// The hand's scale while it presses.
  float pressedScale = 0.85f;

  template <class F>
  void DeclareFields(F& f) {
    f("hand", hand);
    f("moveTime", moveTime);
    f("pressTime", pressTime);
    f("interval", interval);
    f("moveDistance", moveDistance);
    f("pressedScale", pressedScale);
  }

 protected:
  engine::Routine Animation() override;

 private:
  /// Remembers where the animated parts rest, once: at the first play, before they move.
  void TakeRestingPlace();
  void Place(float offset, float scale);

  bool restingPlaceTaken = false;
  engine::Vector2 home{0, 0};
};

}  // namespace Varnel::UI
