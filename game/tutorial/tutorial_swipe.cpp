/*
 * Repeats one flick until the item is hidden. A single share from 0 to 1 sets both the eased
 * position and the alpha, so the hand is transparent at both ends and its jump back to the start
 * goes unseen.
 */
#include "game/tutorial/tutorial_swipe.h"

#include <algorithm>

#include "engine/tween/ease.h"
#include "engine/ui/rect_transform.h"

namespace Varnel::UI {

void Tutorial_Swipe::TakeRestingPlace() {
  if (restingPlaceTaken) return;
  restingPlaceTaken = true;
  engine::UiImage* image = hand.Get();
  if (!image) return;
  // The image's own alpha becomes the ceiling of the fade, so a translucent hand stays
  // translucent.
  opaque = image->color.a;
  if (engine::RectTransform* rect = image->GetComponent<engine::RectTransform>()) home = rect->anchoredPosition;
}

void Tutorial_Swipe::Place(float share) {
  engine::UiImage* image = hand.Get();
  if (!image) return;
  if (engine::RectTransform* rect = image->GetComponent<engine::RectTransform>())
    rect->anchoredPosition = home + swipeMove * engine::Evaluate(engine::Ease::OutQuad, share);
  // In over the first fifth of the way, out over the last third.
  const float fade = std::min(std::clamp(share * 5, 0.0f, 1.0f), std::clamp((1 - share) * 3, 0.0f, 1.0f));
  // With opaque at 1, a share of 0.1 gives 0.5, the middle gives 1 and 0.9 gives about 0.3.
  image->color.a = opaque * fade;
}

engine::Routine Tutorial_Swipe::Animation() {
  TakeRestingPlace();
  while (true) {
    co_await Run(Progress(moveTime, [this](float t) { Place(t); }));
    co_await engine::WaitSeconds(interval);
  }
}

}  // namespace Varnel::UI
