/*
 * Keeps one list of timers per runtime and sweeps it after each late frame, handing objects whose
 * time has come back to that runtime for destruction.
 */
#include "game/qa/delayed_destroyer.h"

#include <memory>

#include "engine/core/time.h"

DelayedDestroyer& DelayedDestroyer::Of(engine::Runtime& runtime) {
  if (DelayedDestroyer* installed = runtime.FindSystem<DelayedDestroyer>()) return *installed;
  return static_cast<DelayedDestroyer&>(
      runtime.AdoptSystem(std::unique_ptr<DelayedDestroyer>(new DelayedDestroyer(runtime))));
}

void DelayedDestroyer::DestroyLater(engine::SceneObject& object, float seconds) {
  // The due time is absolute: 3 seconds asked for at time 12.5 is stored as 15.5, and zero or less
  // falls due at the next sweep.
  pending_.push_back({engine::Ref<engine::SceneObject>(&object), static_cast<double>(engine::Time::time) + seconds});
}

void DelayedDestroyer::AfterLateFrame() {
  const double now = engine::Time::time;
  // Destroying only marks the object (removed at this frame's end), so the list cannot change here.
  std::erase_if(pending_, [&](const Pending& timer) {
    if (timer.dueTime > now) return false;
    if (engine::SceneObject* object = timer.object.Get()) runtime_.Destroy(*object);
    return true;
  });
}
