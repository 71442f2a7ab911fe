#include "game/economy/upgrade_buttons_manager.h"

#include "game/core/game_manager.h"

void UpgradeButtonsManager::InitStart() {
  if (GameManager* runManager = GameManager::Instance()) setUpForRunManager = runManager->Id();
  RefreshButtons();
  FirstRefreshButtons();
}

void UpgradeButtonsManager::OnFrame() {
  // A level's run manager has its first frame before this hook of the same frame: its runner exists
  // and waits for the first touch when the buttons reshape its legs and pick its look.
  GameManager* runManager = GameManager::Instance();
  if (!runManager || runManager->Id() == setUpForRunManager) return;
  setUpForRunManager = runManager->Id();
  // The look first: the legs of the refresh then go to the character that is shown.
  FirstRefreshButtons();
  RefreshButtons();
}

void UpgradeButtonsManager::RefreshButtons() {
  for (const engine::Ref<UpgradeButtonModel>& button : upgradeButtonsList)
    if (UpgradeButtonModel* model = button.Get()) model->Init();
}

void UpgradeButtonsManager::FirstRefreshButtons() {
  for (const engine::Ref<UpgradeButtonModel>& button : upgradeButtonsList)
    if (UpgradeButtonModel* model = button.Get()) model->InitFirstOverride();
}
