// GameManager: runs one run through a level. At the level's first frame it prepares the stage bar and
// the environment, then waits for the first touch to start the runner; it holds the run's started and
// ended flags and the track's start and end markers.
#pragma once

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "game/core/singletons.h"
#include "game/economy/bonuses_controller.h"
#include "game/player/player_controller.h"
#include "game/player/runner_links.h"
#include "game/ui/stage_progress.h"

class InputSystem;
class LegsShapeController;

/// Stage-bar position of a one-based level: the first level number of its group of `countLevelOnStages`
/// and the fraction of the group before it, both in single precision.
struct StagePlace {
  int startLvl = 0;
  float coeff = 0;
};
/// S = N × trunc((L − 1) / N) and C = fmod(L − 1, N) / N. A group size below 1 is taken as 1, where the
/// division by zero would otherwise give an undefined start and a NaN position.
StagePlace StagePlaceOf(int currentLvl, int countLevelOnStages);

class GameManager : public SingletonBehaviour<GameManager>, public IRunMarkers {
 public:
  /// The stage bar of the level UI; unset: the live one of the loaded scenes (it lives in the main scene).
  engine::Ref<StageProgress> currentStageProgress;
  engine::Ref<PlayerController> currentPlayerController;
  /// Hidden until the boss fight shows it.
  engine::Ref<engine::SceneObject> bonusObj;
  /// Objects shown before the run; hidden when it starts.
  engine::Ref<engine::SceneObject> metaObjectContainerToHide;
  engine::Ref<BonusesController> bonusController;
  engine::Ref<engine::Transform> startPoint;
  engine::Ref<engine::Transform> endPoint;
  /// Levels per stage group on the stage bar.
  int countLevelOnStages = 5;

  bool isStartGame() const { return isStartGame_; }
  bool isEndGame() const { return isEndGame_; }
  bool isShowedTutorial() const { return isShowedTutorial_; }

  /// Starts the run on the first touch; later calls do nothing.
  void CallToStartGame();
  /// Marks the run as ended (the win and lose triggers).
  void CallToEndGame() { isEndGame_ = true; }
  /// Activates or deactivates bonusObj.
  void CallShowBonusRewardObj(bool _newState);
  PlayerController* GetPlayerController() const { return currentPlayerController.Get(); }
  /// The legs of the player's current character, or nullptr.
  LegsShapeController* GetLegsShapeController() const;
  void CallToShowExitByGm() {}

  engine::Transform* GetStartPoint() const override { return startPoint.Get(); }
  engine::Transform* GetEndPoint() const override { return endPoint.Get(); }

  template <class F>
  void DeclareFields(F& f) {
    f("currentStageProgress", currentStageProgress);
    f("currentPlayerController", currentPlayerController);
    f("bonusObj", bonusObj);
    f("metaObjectContainerToHide", metaObjectContainerToHide);
    f("bonusController", bonusController);
    f("startPoint", startPoint);
    f("endPoint", endPoint);
    f("countLevelOnStages", countLevelOnStages);
  }

 protected:
  void InitStart() override;
  void OnDestroy() override;

 private:
  void InitializeGm();
  engine::Routine ShowingWayWaiting();
  void ShowingTutorialWay() { StartRoutine(ShowingWayWaiting()); }

  bool isStartGame_ = false;
  bool isEndGame_ = false;
  bool isShowedTutorial_ = false;
  engine::Connection touchConnection;
};
