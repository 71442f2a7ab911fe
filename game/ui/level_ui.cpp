/*
 * Reaches the level number through a chain of subscriptions: creation listens for the game's
 * set-up, set-up listens for level starts, and each start updates the label and the shared
 * CurrentLvl. The restart button is wired separately on the first frame, and destruction drops all
 * three connections.
 */
#include "game/ui/level_ui.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/core/game_c.h"
#include "game/ui/composite_format.h"

namespace Varnel::UI {

void LevelUI::OnCreate() {
  GameC* game = GameC::Instance();
  if (!game) {
    engine::Log::Warning("LevelUI: no GameC registered before the level label; it will show no level", &Owner());
    return;
  }
  // Init runs later, from an event, so it goes through this reference and does nothing if the game
  // no longer resolves.
  subscribedGame = engine::Ref<GameC>(game);
  initConnection = game->OnInitComplite.Subscribe([this] { Init(); });
}

void LevelUI::Init() {
  if (GameC* game = subscribedGame.Get())
    levelStartConnection = game->OnLevelStart.Subscribe([this](int levelNumber) { SetLevel(levelNumber); });
}

void LevelUI::OnFirstFrame() {
  engine::Button* button = restartButton.Get();
  if (!button) return;
  restartConnection = button->onClick.Subscribe([this] { Restart(); });
}

void LevelUI::OnDestroy() {
  // The label may go before the game controller does; its callbacks must not outlive it.
  initConnection.Reset();
  levelStartConnection.Reset();
  restartConnection.Reset();
}

void LevelUI::SetLevel(int levelNumber) {
  if (engine::Text* label = levelText.Get())
    label->text = FormatComposite(levelFormat, {std::to_string(levelNumber + 1)});
  // Outside the label check, so the number is published even without a label; level 0 is published
  // as 1.
  CurrentLvl = levelNumber + 1;
}

void LevelUI::Restart() {
  if (GameC* game = GameC::Instance()) game->RestartLevel();
}

}  // namespace Varnel::UI
