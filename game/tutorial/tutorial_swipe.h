// Tutorial_Swipe: a hand that fades in, flicks up the screen and fades out, over and over: "swipe".
#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_image.h"
#include "game/tutorial/tutorial_item.h"

namespace Varnel::UI {

class Tutorial_Swipe : public TutorialItem {
 public:
  /// The hand (moved, and faded through its colour's alpha).
  engine::Ref<engine::UiImage> hand;
  /// Seconds of one flick.
  float moveTime = 0.7f;
  /// The flick's way in reference units.
  engine::Vector2 swipeMove{0, 360};
  /// Seconds between two flicks.
  float interval = 0.35f;

  template <class F>
  void DeclareFields(F& f) {
    f("hand", hand);
    f("moveTime", moveTime);
    f("swipeMove", swipeMove);
    f("interval", interval);
  }

 protected:
  engine::Routine Animation() override;

 private:
  /// Remembers where the animated parts rest, once: at the first play, before they move.
  void TakeRestingPlace();
  void Place(float share);

  bool restingPlaceTaken = false;
  engine::Vector2 home{0, 0};
  float opaque = 1;
};

}  // namespace Varnel::UI
