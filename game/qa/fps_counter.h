// FPSCounter: a frame-rate label that counts the frames of each (at least) one scaled second and
// shows the count when the second is over; the QA console shows and hides the object carrying it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/text.h"

class FPSCounter : public engine::Component {
 public:
  /// Where the count goes; none: the counting runs and shows nothing.
  engine::Ref<engine::Text> counterText;

  template <class F>
  void DeclareFields(F& f) {
    f("counterText", counterText);
  }

 protected:
  /// Counting starts afresh each time the display is shown (the routine ends when it is hidden), and
  /// the label stays empty until the first second is counted.
  void OnEnable() override;

 private:
  /// Counts frames until a scaled second has passed, shows the count and starts the next count.
  engine::Routine Count();
};
