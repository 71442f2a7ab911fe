#include "game/game_components.h"

#include "engine/anim/animator.h"
#include "engine/anim/fk_offset.h"
#include "engine/content/component_registry.h"
#include "game/art/humanoid_clips.h"
#include "game/art/pickup_clips.h"
#include "game/art/text_pop_clips.h"
#include "game/combat/character.h"
#include "game/core/custom_levels_provider.h"
#include "game/core/custom_utility.h"
#include "game/core/game_c.h"
#include "game/core/game_manager.h"
#include "game/core/levels_controller.h"
#include "game/core/lose_manager.h"
#include "game/core/prefab_levels_provider.h"
#include "game/core/save_load_system.h"
#include "game/core/scene_levels_provider.h"
#include "game/core/win_manager.h"
#include "game/economy/bonus_tile_item.h"
#include "game/economy/bonuses_controller.h"
#include "game/economy/coins_form.h"
#include "game/economy/score_lvl_controller.h"
#include "game/feel/camera_constant_width.h"
#include "game/feel/camera_parallax.h"
#include "game/feel/cameras_controller.h"
#include "game/feel/cinema_screen_shaker.h"
#include "game/feel/environment_controller.h"
#include "game/feel/environment_item.h"
#include "game/feel/follower_without_axis.h"
#include "game/feel/image_change_color.h"
#include "game/feel/screen_shaker.h"
#include "game/feel/taptic.h"
#include "game/feel/ui_take_damage.h"
#include "game/player/character_player.h"
#include "game/player/characters_player_controller.h"
#include "game/player/custom_override_animator.h"
#include "game/player/input_system.h"
#include "game/player/jumping_way.h"
#include "game/player/legs_shape_controller.h"
#include "game/player/moving_object_positions.h"
#include "game/player/moving_velocity_object.h"
#include "game/player/player_controller.h"
#include "game/player/roaming_character.h"
#include "game/track/custom_ragdoll.h"
#include "game/track/track_components.h"
#include "game/ui/canvas_group_ui.h"
#include "game/ui/custom_progress_bar_ui.h"
#include "game/ui/level_ui.h"
#include "game/ui/loading_screen.h"
#include "game/ui/lose_ui.h"
#include "game/ui/lvl_progress_bar.h"
#include "game/ui/menu_ui.h"
#include "game/ui/progress_bar.h"
#include "game/ui/stage.h"
#include "game/ui/stage_demo_form.h"
#include "game/ui/stage_progress.h"
#include "game/ui/stars_ui.h"
#include "game/ui/start_form.h"
#include "game/ui/ui_scale_animation.h"
#include "game/ui/win_ui.h"

void RegisterGameComponents() {
  ENGINE_REGISTER_COMPONENT(GameC);
  ENGINE_REGISTER_COMPONENT(LevelsController);
  ENGINE_REGISTER_COMPONENT(SceneLevelsProvider);
  ENGINE_REGISTER_COMPONENT(PrefabLevelsProvider);
  ENGINE_REGISTER_COMPONENT(CustomLevelsProvider);
  ENGINE_REGISTER_COMPONENT(SaveLoadSystem);
  ENGINE_REGISTER_COMPONENT(CustomUtility);
  ENGINE_REGISTER_COMPONENT(Taptic);
  ENGINE_REGISTER_COMPONENT(engine::Animator);
  ENGINE_REGISTER_COMPONENT(MovingObjectPositions);
  ENGINE_REGISTER_COMPONENT(MovingVelocityObject);
  ENGINE_REGISTER_COMPONENT(JumpingWay);
  ENGINE_REGISTER_COMPONENT(CustomRagdoll);
  ENGINE_REGISTER_COMPONENT(Character);
  // Camera, feedback, touch input and the screen's widgets.
  ENGINE_REGISTER_COMPONENT(CamerasController);
  ENGINE_REGISTER_COMPONENT(CinemaScreenShaker);
  ENGINE_REGISTER_COMPONENT(ScreenShaker);
  ENGINE_REGISTER_COMPONENT(CameraParallax);
  ENGINE_REGISTER_COMPONENT(FollowerWithoutAxis);
  ENGINE_REGISTER_COMPONENT(CameraConstantWidth);
  ENGINE_REGISTER_COMPONENT(ImageChangeColor);
  ENGINE_REGISTER_COMPONENT(UiTakeDamage);
  ENGINE_REGISTER_COMPONENT(EnvironmentController);
  ENGINE_REGISTER_COMPONENT(EnvironmentItem);
  ENGINE_REGISTER_COMPONENT(InputSystem);
  ENGINE_REGISTER_COMPONENT(CustomProgressBarUI);
  ENGINE_REGISTER_COMPONENT(LvlProgressBar);
  ENGINE_REGISTER_COMPONENT(Varnel::UI::ProgressBar);
  ENGINE_REGISTER_COMPONENT(Varnel::UI::LevelUI);
  ENGINE_REGISTER_COMPONENT(Varnel::UI::StarsUI);
  ENGINE_REGISTER_COMPONENT(StageProgress);
  ENGINE_REGISTER_COMPONENT(Stage);
  ENGINE_REGISTER_COMPONENT(StartForm);
  ENGINE_REGISTER_COMPONENT(StageDemoForm);
  ENGINE_REGISTER_COMPONENT(LoadingScreen);
  // The runner: legs, characters and their animation, the player controller.
  ENGINE_REGISTER_COMPONENT(LegsShapeController);
  ENGINE_REGISTER_COMPONENT(CharacterPlayer);
  ENGINE_REGISTER_COMPONENT(CharactersPlayerController);
  ENGINE_REGISTER_COMPONENT(RoamingCharacter);
  ENGINE_REGISTER_COMPONENT(CustomOverrideAnimator);
  ENGINE_REGISTER_COMPONENT(engine::FkOffset);
  ENGINE_REGISTER_COMPONENT(PlayerController);
  // The clips and the fighter graph that the characters' animators name.
  art::RegisterHumanoidAnimations();
  // The floating text's pop and the pickups' sway, named by the track objects' animators.
  art::RegisterTextPopAnimations();
  art::RegisterPickupAnimations();
  // Coins, level score and bonus tiles; the result screens and their hub; the run and its result triggers.
  ENGINE_REGISTER_COMPONENT(CoinsForm);
  ENGINE_REGISTER_COMPONENT(ScoreLvlController);
  ENGINE_REGISTER_COMPONENT(BonusesController);
  ENGINE_REGISTER_COMPONENT(BonusTileItem);
  ENGINE_REGISTER_COMPONENT(CanvasGroupUI);
  ENGINE_REGISTER_COMPONENT(WinUI);
  ENGINE_REGISTER_COMPONENT(LoseUI);
  ENGINE_REGISTER_COMPONENT(MenuUI);
  ENGINE_REGISTER_COMPONENT(UiScaleAnimation);
  ENGINE_REGISTER_COMPONENT(GameManager);
  ENGINE_REGISTER_COMPONENT(WinManager);
  ENGINE_REGISTER_COMPONENT(LoseManager);
  // The track's objects that react to the runner.
  RegisterPickupComponents();
  RegisterHazardComponents();
}
