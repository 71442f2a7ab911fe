// LvlProgressBar: a smoothed bar that also writes the current level number into a label when it is
// created (the level progress bar of the run, the stage bar).
#pragma once

#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/ui/custom_progress_bar_ui.h"

class LvlProgressBar : public CustomProgressBarUI {
 public:
  template <class F>
  void DeclareFields(F& f) {
    CustomProgressBarUI::DeclareFields(f);
    f("lvlText", lvlText);
  }

 protected:
  /// The base set-up, then the one-based current level into lvlText (when set).
  void Init() override;

 private:
  engine::Ref<engine::Text> lvlText;
};
