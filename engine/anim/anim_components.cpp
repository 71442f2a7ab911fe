/*
 * Hands Animator and FkOffset to the component registry, one macro call for each class.
 */
#include "engine/anim/anim_components.h"

#include "engine/anim/animator.h"
#include "engine/anim/fk_offset.h"
#include "engine/content/component_registry.h"

namespace engine {

void RegisterAnimComponents() {
  ENGINE_REGISTER_COMPONENT(Animator);
  ENGINE_REGISTER_COMPONENT(FkOffset);
}

}  // namespace engine
