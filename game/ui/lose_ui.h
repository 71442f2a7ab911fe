// LoseUI: the lose screen; its button restarts the level and is interactable exactly while shown.
#pragma once

#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "game/ui/canvas_group_ui.h"

class LoseUI : public CanvasGroupUI {
 public:
  /// The restart button.
  engine::Ref<engine::Button> button;

  /// Fades in and makes the button interactable.
  void Show() override;
  /// Fades out, makes the button not interactable and restarts the level.
  void Hide() override;

  template <class F>
  void DeclareFields(F& f) {
    CanvasGroupUI::DeclareFields(f);
    f("button", button);
  }

 protected:
  /// The scene cannot bind a click to Hide, so the screen listens to its own button (once shown).
  void OnFirstFrame() override;
  void OnDestroy() override;

 private:
  engine::Connection clickConnection;
};
