// The lose trigger: the first result trigger of a run wins.
#include "game/core/lose_manager.h"

#include "game/core/analytics_helper.h"
#include "game/core/game_manager.h"
#include "game/feel/game_sounds.h"
#include "game/feel/taptic.h"
#include "game/ui/menu_ui.h"

namespace {
void ShowLoseScreen() {
  if (MenuUI* menu = MenuUI::Instance()) menu->CallLose();
}
}  // namespace

void LoseManager::CallToLoseGame() {
  // Without a run manager there is no run to end.
  GameManager* manager = GameManager::Instance();
  if (!manager || manager->isEndGame()) return;
  if (screenDelay > 0)
    StartRoutine(ShowScreenAfterDelay(engine::Ref<GameManager>(manager), screenDelay));
  else
    ShowLoseScreen();
  manager->CallToEndGame();
  AnalyticsHelper::FailLevel();
  Taptic::Medium();
  GameSounds::Play(SoundMoment::Lost);
}

engine::Routine LoseManager::ShowScreenAfterDelay(engine::Ref<GameManager> lostRun, float delay) {
  co_await engine::WaitSeconds(delay);
  // A restart during the wait has replaced the level: its fresh run has not lost.
  if (lostRun && lostRun.Get() == GameManager::Instance()) ShowLoseScreen();
}
