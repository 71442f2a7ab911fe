// Tutorial_TapToPlay: a hand that taps, and a ring that spreads from the tap and fades, over and
// over: "tap to play".
#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/tutorial/tutorial_item.h"

namespace Varnel::UI {

class Tutorial_TapToPlay : public TutorialItem {
 public:
  /// The hand (moved down and scaled as it taps).
  engine::Ref<engine::RectTransform> hand;
  /// The ring at the fingertip (scaled and faded).
  engine::Ref<engine::UiImage> circle;
  /// Seconds of the press, and of the lift.
  float moveTime = 0.18f;
  /// Seconds between two taps.
  float interval = 0.6f;
  /// How far down the hand goes as it presses, in reference units.
  float pressDepth = 36;

  template <class F>
  void DeclareFields(F& f) {
    f("hand", hand);
    f("circle", circle);
    f("moveTime", moveTime);
    f("interval", interval);
    f("pressDepth", pressDepth);
  }

 protected:
  engine::Routine Animation() override;

 private:
  /// Remembers where the animated parts rest, once: at the first play, before they move.
  void TakeRestingPlace();
  void PlaceHand(float press);
  void PlaceRing(float spread);

  bool restingPlaceTaken = false;
  engine::Vector2 home{0, 0};
  float ringAlpha = 1;
};

}  // namespace Varnel::UI
