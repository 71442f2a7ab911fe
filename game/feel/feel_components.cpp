/*
 * Ties this folder's component classes to the content registry in a single function, which
 * RegisterGameComponents calls between the combat and the screen classes.
 */
#include "game/feel/feel_components.h"

#include "engine/content/component_registry.h"
#include "game/feel/camera_constant_width.h"
#include "game/feel/camera_parallax.h"
#include "game/feel/cameras_controller.h"
#include "game/feel/cinema_screen_shaker.h"
#include "game/feel/environment_controller.h"
#include "game/feel/environment_item.h"
#include "game/feel/follower_without_axis.h"
#include "game/feel/image_change_color.h"
#include "game/feel/screen_shaker.h"
#include "game/feel/slow_mo_manager.h"
#include "game/feel/taptic.h"
#include "game/feel/ui_take_damage.h"

// A new component class of this folder needs its header included above and a line here before
// scene files can name it. Registering compiles the class's settings readers and writers, so the
// full class must be visible.
void RegisterFeelComponents() {
  ENGINE_REGISTER_COMPONENT(Taptic);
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
  ENGINE_REGISTER_COMPONENT(SlowMoManager);
}
