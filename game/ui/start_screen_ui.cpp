/*
 * Polls the run manager each frame and shows the start-screen items and the gear until the game
 * starts; without a manager they count as hidden.
 */
#include "game/ui/start_screen_ui.h"

#include "game/core/game_manager.h"

bool StartScreenUI::WaitsForFirstTouch() {
  const GameManager* runManager = GameManager::Instance();
  return runManager && !runManager->isStartGame();
}

void StartScreenUI::OnFrame() {
  const bool show = WaitsForFirstTouch();
  // Only changes are applied: hiding restarts the panel's fade, which would never finish if
  // repeated every frame.
  if (show != shown) Apply(show);
}

void StartScreenUI::Apply(bool show) {
  shown = show;
  for (const engine::Ref<engine::SceneObject>& item : itemsToHide)
    if (engine::SceneObject* object = item.Get()) object->SetActive(show);
  SettingsUI* panel = settingsUI.Get();
  if (!panel) return;
  if (show)
    panel->ShowSettingsButton();
  else
    panel->HideSettingsButton();
}
