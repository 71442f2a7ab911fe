/*
 * Hides the listed items and listens for one level start and one level end. The start handler only
 * leaves its event, while the end handler records the tutorial number in the save data.
 */
#include "game/tutorial/tutorial_controller.h"

#include "game/core/extensions.h"
#include "game/core/game_c.h"
#include "game/core/save_load_system.h"

namespace Varnel::UI {

void TutorialController::OnFirstFrame() {
  GameC* game = GameC::Instance();
  // Without a game controller the items are still hidden, but no level end is ever recorded.
  if (game) {
    levelStartConnection = game->OnLevelStart.Subscribe([this](int levelNumber) { ShowTutorial(levelNumber); });
    levelEndConnection = game->OnLevelEnd.Subscribe([this](bool playerWin) { Pass(playerWin); });
  }
  for (const engine::Ref<TutorialItem>& item : tutorialItems)
    if (TutorialItem* shown = item.Get()) Extensions::SetInactive(*shown);
}

// The game controller outlives a level's controller: a destroyed one leaves its events at once.
void TutorialController::OnDestroy() {
  levelStartConnection.Reset();
  levelEndConnection.Reset();
}

void TutorialController::ShowTutorial(int levelNumber) {
  (void)levelNumber;
  levelStartConnection.Reset();
}

void TutorialController::Pass(bool playerWin) {
  (void)playerWin;
  // Leaving the event first limits this controller to one entry, whether the level was won or
  // lost.
  levelEndConnection.Reset();
  SLS::Data().TutorialData.Passed.MutableValue().push_back(currentTutorialNumber);
  SLS::Save();
}

}  // namespace Varnel::UI
