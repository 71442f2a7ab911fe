// The win trigger: the first result trigger of a run wins.
#include "game/core/win_manager.h"

#include "engine/core/input.h"
#include "game/core/analytics_helper.h"
#include "game/core/game_manager.h"
#include "game/feel/game_sounds.h"
#include "game/feel/taptic.h"
#include "game/ui/menu_ui.h"

void WinManager::CallToWinGame() {
  // Without a run manager there is no run to end.
  GameManager* manager = GameManager::Instance();
  if (!manager || manager->isEndGame()) return;
  if (MenuUI* menu = MenuUI::Instance()) menu->CallWin();
  manager->CallToEndGame();
  AnalyticsHelper::CompleteLevel();
  Taptic::Medium();
  GameSounds::Play(SoundMoment::Won);
}

void WinManager::OnPhysicsStep() {
  // Several physics steps of one frame all see the key down; the run's end guard keeps it to one win.
  if (!engine::Input::touchSupported && engine::Input::GetKeyDown(engine::Key::W)) CallToWinGame();
}
