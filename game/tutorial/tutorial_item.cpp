#include "game/tutorial/tutorial_item.h"

#include "engine/core/time.h"
#include "game/core/extensions.h"

namespace Varnel::UI {

void TutorialItem::Play() {
  Extensions::SetActive(*this);
  // Played again, the animation starts over rather than running twice.
  StopRoutine(playing);
  playing = StartRoutine(Animation());
}

engine::Routine TutorialItem::Progress(float seconds, std::function<void(float)> apply) {
  for (float elapsed = 0; elapsed < seconds; elapsed += engine::Time::deltaTime) {
    apply(elapsed / seconds);
    co_await engine::NextFrame();
  }
  apply(1);
}

void TutorialItem::Hide() {
  // Deactivating ends the routines of the animation with it.
  Extensions::SetInactive(*this);
}

}  // namespace Varnel::UI
