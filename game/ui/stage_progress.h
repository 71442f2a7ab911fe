// StageProgress: the row of stage markers shown before a run, one per level of the current group,
// numbered with the levels, the finished ones done and the current one in progress, over the group's
// bar. The run manager shows and numbers it at each level set-up and hides it when the run starts.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "game/ui/lvl_progress_bar.h"
#include "game/ui/stage.h"

class StageProgress : public engine::Component {
 public:
  /// Container of the row, hidden when the run starts; may be none.
  engine::Ref<engine::SceneObject> toHideObject;
  /// The group's bar.
  engine::Ref<LvlProgressBar> currentProgressBar;
  /// The markers, in display order.
  std::vector<engine::Ref<Stage>> stages;

  /// Numbers the markers from _startValueCounting (one-based level numbers) and shows position 0.
  void InitStageBar(int _startValueCounting);
  /// Shows the share _coeff (0 to below 1) of the group as done: the markers before
  /// trunc(_coeff x markers) done, that one in progress, and the bar easing to _coeff.
  void CallSetStageByValue(float _coeff);
  /// Hides (true) or shows (false) toHideObject; nothing without one.
  void ToHideStageContainer(bool _isHide);
  /// Every marker inactive, the first in progress.
  void Reset();
  /// Marker `stage` (one-based) done and the next in progress.
  void EndStage(int stage);

  /// The number written on the first marker by the last InitStageBar.
  int StartValueCounting() const { return startValueCounting; }

  template <class F>
  void DeclareFields(F& f) {
    f("toHideObject", toHideObject);
    f("currentProgressBar", currentProgressBar);
    f("stages", stages);
  }

 protected:
  virtual void InitInternal() { Reset(); }

 private:
  Stage* At(int index) const;

  int startValueCounting = 5;
};
