/*
 * Enters the three scene-motion classes in the component registry; RegisterGameComponents calls it
 * last, after the tutorial's components.
 */
#include "game/feel/scene_motion_components.h"

#include "engine/content/component_registry.h"
#include "game/feel/intro_camera_glide.h"
#include "game/feel/mini_scene_helper.h"
#include "game/feel/object_rotate_control.h"

void RegisterSceneMotionComponents() {
  ENGINE_REGISTER_COMPONENT(MiniSceneHelper);
  ENGINE_REGISTER_COMPONENT(IntroCameraGlide);
  ENGINE_REGISTER_COMPONENT(ObjectRotateControl);
}
