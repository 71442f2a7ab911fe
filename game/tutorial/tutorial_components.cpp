/*
 * Registers the tutorial's concrete component classes with the engine's component registry, one
 * macro call for each class.
 */
#include "game/tutorial/tutorial_components.h"

#include "engine/content/component_registry.h"
#include "game/tutorial/first_run_hint.h"
#include "game/tutorial/hazard_hint_line.h"
#include "game/tutorial/show_tutorial_manager.h"
#include "game/tutorial/tutorial_controller.h"
#include "game/tutorial/tutorial_hold_to_move.h"
#include "game/tutorial/tutorial_swipe.h"
#include "game/tutorial/tutorial_tap_to_play.h"
#include "game/tutorial/tutorial_type_text.h"

void RegisterTutorialComponents() {
  ENGINE_REGISTER_COMPONENT(ShowTutorialManager);
  // TutorialItem has no entry of its own: it is only the base that the item classes build on. A
  // further component class needs both its include above and its line here.
  ENGINE_REGISTER_COMPONENT(Varnel::UI::TutorialController);
  ENGINE_REGISTER_COMPONENT(Varnel::UI::Tutorial_HoldToMove);
  ENGINE_REGISTER_COMPONENT(Varnel::UI::Tutorial_Swipe);
  ENGINE_REGISTER_COMPONENT(Varnel::UI::Tutorial_TapToPlay);
  ENGINE_REGISTER_COMPONENT(Varnel::UI::Tutorial_TypeText);
  ENGINE_REGISTER_COMPONENT(FirstRunHint);
  ENGINE_REGISTER_COMPONENT(HazardHintLine);
}
