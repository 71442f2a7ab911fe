// ClickingSuccessController: shows the tap meter on a smoothed progress bar while the fight lasts and
// counts a tap in every frame in which one began (several taps in one frame count once).
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/required_references.h"
#include "game/combat/clicking_success.h"
#include "game/ui/custom_progress_bar_ui.h"

class ClickingSuccessController : public engine::Component {
 public:
  /// True while the meter is on: taps count and the bar follows the value.
  bool isTurningOn = false;
  /// The meter itself.
  engine::Ref<ClickingSuccess> currentClicking;
  /// The bar that shows the meter; its container is shown exactly while the meter is on.
  engine::Ref<CustomProgressBarUI> currentProgressBar;

  /// Switches the meter, its visuals and its bar on or off; the value is kept.
  void CallTurnOnclickingSuccess(bool _newstate);
  /// One tap: the meter value rises by ClickingSuccess::incrementStep, clamped to [0, 1].
  void CallIncrement();

  template <class F>
  void DeclareFields(F& f) {
    f("isTurningOn", isTurningOn);
    f("currentClicking", currentClicking);
    f.Required("currentProgressBar", currentProgressBar);
  }

 protected:
  void OnFirstFrame() override { CallTurnOnclickingSuccess(false); }
  void OnPhysicsStep() override;
  void OnFrame() override;

 private:
  engine::RequiredReferences required;
};
