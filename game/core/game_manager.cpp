/*
 * Prepares a run from the current level number and then waits for a touch. InitStart clears the
 * run flags, sets the environment and the stage bar, and subscribes to the input system's touch
 * event; the first touch drops that subscription, hides the pre-run visuals and sets the player
 * moving. Each scene reference is checked before use, so a level without a bar, player or input
 * system still gets through the set-up.
 */
#include "game/core/game_manager.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/text.h"
#include "game/feel/environment_controller.h"
#include "game/player/characters_player_controller.h"
#include "game/player/input_system.h"
#include "game/ui/level_ui.h"

StagePlace StagePlaceOf(int currentLvl, int countLevelOnStages) {
  const int n = countLevelOnStages < 1 ? 1 : countLevelOnStages;
  const float before = static_cast<float>(currentLvl - 1);
  const float size = static_cast<float>(n);
  StagePlace place;
  // Level 7 in groups of 5: before is 6, so startLvl = 5 × trunc(1.2) = 5 and coeff = 1 / 5 = 0.2.
  // Level 5 still gives 0 and 0.8, while level 6 opens the next group with 5 and 0.
  place.startLvl = n * static_cast<int>(std::trunc(before / size));
  place.coeff = std::fmod(before, size) / size;
  return place;
}

void GameManager::InitStart() {
  InitializeGm();
  StartRoutine(ShowingWayWaiting());
}

engine::Routine GameManager::ShowingWayWaiting() { co_await engine::WaitSeconds(0.1f); }

void GameManager::InitializeGm() {
  isShowedTutorial_ = false;
  isStartGame_ = false;
  isEndGame_ = false;
  if (engine::SceneObject* bonus = bonusObj.Get()) bonus->SetActive(false);

  const int lvl = Varnel::UI::LevelUI::CurrentLvl;
  const StagePlace place = StagePlaceOf(lvl, countLevelOnStages);
  engine::Log::Debug("StageProgress gamemanager bufferStartLvl = " + std::to_string(place.startLvl));
  if (EnvironmentController* environment = EnvironmentController::Instance())
    environment->CallSetEnvironmentByNumber(lvl - 1);
  // The stage bar lives in the main scene, which a level cannot point into.
  if (!currentStageProgress)
    currentStageProgress = engine::Ref<StageProgress>(Owner().GetRuntime().FindObjectOfType<StageProgress>());
  StageProgress* stages = currentStageProgress.Get();
  // The row outlives the level, hidden by the last run's start: every run shows it again before its
  // first touch (before the numbering, so that the bar eases in view).
  if (stages) stages->ToHideStageContainer(false);
  // startLvl counts the levels before the group, so the group's first level is one more: 6 for
  // level 7.
  if (stages) stages->InitStageBar(place.startLvl + 1);
  engine::Log::Debug("StageProgress gamemanager bufferCoeffValue = " + engine::FormatFloat(place.coeff));
  if (stages) stages->CallSetStageByValue(place.coeff);

  if (InputSystem* inputSystem = InputSystem::Instance()) {
    touchConnection = inputSystem->OnTouch.Subscribe([this] { CallToStartGame(); });
  }
}

void GameManager::CallToStartGame() {
  // Covers direct calls as well; dropping the subscription below stops only those made by touches.
  if (isStartGame_) return;
  touchConnection.Reset();
  if (StageProgress* stages = currentStageProgress.Get()) stages->ToHideStageContainer(true);
  PlayerController* player = currentPlayerController.Get();
  if (player) player->CallToStart();
  isStartGame_ = true;
  if (player) player->isToMoving = true;
  if (engine::SceneObject* meta = metaObjectContainerToHide.Get()) meta->SetActive(false);
}

// The input system outlives the level: a destroyed manager leaves its touch event at once.
void GameManager::OnDestroy() { touchConnection.Reset(); }

void GameManager::CallShowBonusRewardObj(bool _newState) {
  if (engine::SceneObject* bonus = bonusObj.Get()) bonus->SetActive(_newState);
}

// Follows the links from player to character holder to current character and gives nullptr at the
// first one missing, so callers must check the result.
LegsShapeController* GameManager::GetLegsShapeController() const {
  PlayerController* player = currentPlayerController.Get();
  if (!player) return nullptr;
  CharactersPlayerController* holder = player->currentCharacterPlayer.Get();
  if (!holder) return nullptr;
  CharacterPlayer* character = holder->CurrentCharacterPlayer();
  return character ? character->GetLegsShapeController() : nullptr;
}
