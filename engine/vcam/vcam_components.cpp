/*
 * Enters the virtual camera component classes in the component registry, which is what lets loaded
 * content create them by name.
 */
#include "engine/vcam/vcam_components.h"

#include "engine/content/component_registry.h"
#include "engine/vcam/camera_brain.h"
#include "engine/vcam/camera_noise.h"
#include "engine/vcam/virtual_camera.h"

namespace engine {

void RegisterVcamComponents() {
  ENGINE_REGISTER_COMPONENT(VirtualCamera);
  ENGINE_REGISTER_COMPONENT(CameraNoise);
  ENGINE_REGISTER_COMPONENT(CameraBrain);
}

}  // namespace engine
