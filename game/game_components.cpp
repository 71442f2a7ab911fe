#include "game/game_components.h"

#include "game/art/humanoid_clips.h"
#include "game/art/pickup_clips.h"
#include "game/art/text_pop_clips.h"
#include "game/combat/combat_components.h"
#include "game/core/core_components.h"
#include "game/economy/economy_components.h"
#include "game/feel/feel_components.h"
#include "game/feel/scene_motion_components.h"
#include "game/player/player_components.h"
#include "game/qa/qa_components.h"
#include "game/track/track_components.h"
#include "game/tutorial/tutorial_components.h"
#include "game/ui/screen_components.h"
#include "game/ui/settings_components.h"

// Each folder registers its own classes in a file of its own: registering a class compiles its
// settings' readers and writers, and one file for all of them was the slowest unit of the build.
void RegisterGameComponents() {
  RegisterCoreComponents();
  RegisterPlayerComponents();
  RegisterCombatComponents();
  RegisterFeelComponents();
  RegisterScreenComponents();
  RegisterEconomyComponents();
  RegisterQaComponents();
  RegisterSettingsComponents();
  // The clips and the fighter graph that the characters' animators name, the floating text's pop and
  // the pickups' sway, named by the track objects' animators.
  art::RegisterHumanoidAnimations();
  art::RegisterTextPopAnimations();
  art::RegisterPickupAnimations();
  // The track's objects that react to the runner.
  RegisterPickupComponents();
  RegisterHazardComponents();
  // The tutorial's hints and tour, the staged camera scenes and the turning decor.
  RegisterTutorialComponents();
  RegisterSceneMotionComponents();
}
