// StartScreenUI: the items of the main scene's start screen that belong between runs (the upgrade
// shop, the settings gear). They show while a level's run manager waits for the first touch and hide
// once the run starts, as the level's own start-screen objects do; while no level is ready they stay
// hidden under the loading curtain.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "game/ui/settings_ui.h"

class StartScreenUI : public engine::Component {
 public:
  /// Shown before the first touch of each level, hidden from the run's start on.
  std::vector<engine::Ref<engine::SceneObject>> itemsToHide;
  /// Its gear is shown and hidden with the items (hiding also closes the panel); may be none.
  engine::Ref<SettingsUI> settingsUI;

  /// Whether the items are shown.
  bool IsShown() const { return shown; }

  template <class F>
  void DeclareFields(F& f) {
    f("itemsToHide", itemsToHide);
    f("settingsUI", settingsUI);
  }

 protected:
  void OnFirstFrame() override { Apply(WaitsForFirstTouch()); }
  void OnFrame() override;

 private:
  static bool WaitsForFirstTouch();
  void Apply(bool show);

  bool shown = true;
};
