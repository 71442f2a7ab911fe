// StageDemoForm: a demo panel with a plain progress bar, reset when shown.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/ui/progress_bar.h"

class StageDemoForm : public engine::Component {
 public:
  engine::Ref<Varnel::UI::ProgressBar> ProgressBar;

  template <class F>
  void DeclareFields(F& f) {
    f("ProgressBar", ProgressBar);
  }

 protected:
  virtual void ShowInternal() {
    if (Varnel::UI::ProgressBar* bar = ProgressBar.Get()) bar->SetProgress(0.0f);
  }
};
