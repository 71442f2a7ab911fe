// DelayedDestroyer: the runtime's list of scene objects to destroy once the scaled clock reaches a
// given time. It lives beside the runtime, not on any object, so a timer outlasts the switching off
// of the object it ends.
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

class DelayedDestroyer final : public engine::FrameSystem {
 public:
  /// The runtime's destroyer, installed (and owned by the runtime) on first use.
  static DelayedDestroyer& Of(engine::Runtime& runtime);

  /// Destroys `object` at the end of the first frame whose scaled time has reached `seconds` from now.
  /// Objects already gone by then are skipped.
  void DestroyLater(engine::SceneObject& object, float seconds);
  /// Timers still running.
  size_t PendingCount() const { return pending_.size(); }

  void AfterLateFrame() override;

 private:
  struct Pending {
    engine::Ref<engine::SceneObject> object;
    double dueTime;
  };
  explicit DelayedDestroyer(engine::Runtime& runtime) : runtime_(runtime) {}
  engine::Runtime& runtime_;
  std::vector<Pending> pending_;
};
