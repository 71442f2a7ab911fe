/*
 * Puts statics that outlive their components back to starting values one by one, then runs the
 * engine's own reset.
 */
#include "game/core/process_state.h"

#include "engine/core/process_state.h"
#include "game/core/analytics_helper.h"
#include "game/core/singletons.h"
#include "game/economy/bonuses_controller.h"
#include "game/economy/upgrade_button_power_legs.h"
#include "game/economy/upgrade_button_shield.h"
#include "game/feel/taptic.h"
#include "game/tutorial/show_tutorial_manager.h"
#include "game/ui/level_ui.h"

void ResetGameProcessState() {
  // A first-wins instance still alive and registered would keep the next run's component from
  // registering.
  ForgetAllSingletons();
  Varnel::UI::LevelUI::CurrentLvl = -1;
  Taptic::ResetForNewRun();
  ShowTutorialManager::currentShowedLvlTutorial = -1;
  UpgradeButtonShield::coeffShield = 0;
  UpgradeButtonPowerLegs::coeffPowerLegs = 0;
  // Otherwise the last run's multiplier would stand until a new controller's first frame.
  BonusesController::ResetForNewRun();
  AnalyticsHelper::ResetForNewRun();
  engine::ResetProcessState();
}
