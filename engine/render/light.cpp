/*
 * Keeps enabled lights in a list, from which the sun is picked by lowest serial rather than list
 * order.
 */
#include "engine/render/light.h"

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/render/enabled_list.h"

namespace engine {

// Removal here too keeps a destroyed light from leaving a dangling pointer in the list.
Light::~Light() { EnabledList<Light>::Remove(this); }
void Light::OnEnable() { EnabledList<Light>::Add(this); }
void Light::OnDisable() { EnabledList<Light>::Remove(this); }

uint64_t Light::NextSerial() {
  static uint64_t next = 0;
  return ++next;
}

Light* Light::Sun() {
  const Runtime* runtime = Runtime::Current();
  Light* best = nullptr;
  for (Light* light : EnabledList<Light>::All()) {
    if (&light->Owner().GetRuntime() != runtime || !light->IsActiveAndEnabled()) continue;
    if (!best || light->serial_ < best->serial_) best = light;
  }
  return best;
}

}  // namespace engine
