/*
 * Updates the virtual cameras before the brains, because a brain reads the cameras' states and
 * would otherwise film with last frame's.
 */
#include "engine/vcam/vcam_system.h"

#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/enabled_list.h"
#include "engine/vcam/camera_brain.h"
#include "engine/vcam/virtual_camera.h"

namespace engine {

VcamSystem& VcamSystem::Install(Runtime& runtime) {
  if (VcamSystem* existing = runtime.FindSystem<VcamSystem>()) return *existing;
  return static_cast<VcamSystem&>(runtime.AdoptSystem(std::make_unique<VcamSystem>(runtime)));
}

void VcamSystem::AfterLateFrame() {
  // The enabled lists can hold other runtimes' cameras, hence the filter; the active check catches
  // those switched off by an earlier update.
  cameras_.assign(EnabledList<VirtualCamera>::All().begin(), EnabledList<VirtualCamera>::All().end());
  for (VirtualCamera* camera : cameras_)
    if (&camera->Owner().GetRuntime() == &runtime_ && camera->IsActiveAndEnabled())
      camera->UpdateCamera(Time::deltaTime);
  // Copied only now, so that brains switched on or off by the camera updates are counted
  // correctly.
  brains_.assign(EnabledList<CameraBrain>::All().begin(), EnabledList<CameraBrain>::All().end());
  for (CameraBrain* brain : brains_)
    if (&brain->Owner().GetRuntime() == &runtime_ && brain->IsActiveAndEnabled()) brain->UpdateBrain();
}

}  // namespace engine
