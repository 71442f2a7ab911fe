/*
 * Gathers the game's start-up into two steps. The first registers component classes and art assets
 * and needs no runtime; the second attaches the frame systems to the one runtime it is given.
 */
#include "game/shipped_game.h"

#include "engine/anim/anim_components.h"
#include "engine/physics/physics_components.h"
#include "engine/render/render_components.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_system.h"
#include "engine/vcam/vcam_components.h"
#include "engine/vcam/vcam_system.h"
#include "game/art/art_components.h"
#include "game/art/environments.h"
#include "game/art/ui_icons.h"
#include "game/feel/game_sounds.h"
#include "game/game_components.h"

void RegisterShippedGame() {
  engine::RegisterPhysicsComponents();
  engine::RegisterRenderComponents();
  art::RegisterArtComponents();
  engine::RegisterUiComponents();
  engine::RegisterVcamComponents();
  engine::RegisterAnimComponents();
  // The skies and materials that scene files name.
  art::RegisterArtAssets();
  // The start screen's icons that its images name as sprites.
  art::RegisterUiIcons();
  RegisterGameComponents();
}

// Works per runtime, unlike the registration above, so a program that makes a second runtime has
// to pass that one through here as well.
void InstallGameSystems(engine::Runtime& runtime) {
  engine::UiSystem::Install(runtime);
  engine::VcamSystem::Install(runtime);
  engine::TweenSystem::Install(runtime);
  GameAudioSystem::Install(runtime);
}
