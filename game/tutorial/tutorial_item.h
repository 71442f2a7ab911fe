// TutorialItem: the base of the tutorial's on-screen items (a hand that shows a gesture, a typed
// line). Playing an item shows its object; each kind adds its own animation.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace Varnel::UI {

class TutorialItem : public engine::Component {
 public:
  /// Shows this item's object; the kinds then start their animation from its beginning.
  virtual void Play();
  /// Ends the animation and hides this item's object.
  void Hide();
  /// True while the item's animation runs.
  bool IsPlaying() const { return playing.IsRunning(); }

 protected:
  /// The animation of the kind; runs from Play until the item is hidden or the animation ends.
  virtual engine::Routine Animation() { co_return; }
  /// Calls `apply` every frame for `seconds` scaled seconds with the progress from 0 to 1, the last
  /// call with exactly 1 (at once for 0 seconds or less).
  static engine::Routine Progress(float seconds, std::function<void(float)> apply);

 private:
  engine::RoutineHandle playing;
};

}  // namespace Varnel::UI
