// The lose trigger: the first result trigger of a run wins.
#include "game/core/lose_manager.h"

#include "game/core/analytics_helper.h"
#include "game/core/game_manager.h"
#include "game/feel/taptic.h"
#include "game/ui/menu_ui.h"

void LoseManager::CallToLoseGame() {
  // Without a run manager there is no run to end.
  GameManager* manager = GameManager::Instance();
  if (!manager || manager->isEndGame()) return;
  if (MenuUI* menu = MenuUI::Instance()) menu->CallLose();
  manager->CallToEndGame();
  AnalyticsHelper::FailLevel();
  Taptic::Medium();
}
