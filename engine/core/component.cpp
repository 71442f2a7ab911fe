/*
 * Forwards a component's requests to its owner object and, through it, to the runtime and its
 * routine scheduler. The owner pointer starts null and is followed unchecked, so a component must
 * be attached first.
 */
#include "engine/core/component.h"

#include "engine/core/log.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const { return owner_->GetTransform(); }

Component* Component::FindComponent(bool (*matches)(const Component*)) const {
  // Skipping components pending destruction lets a replacement added in the same frame be found.
  for (const auto& component : owner_->Components())
    if (!component->IsDestroyPending() && matches(component.get())) return component.get();
  return nullptr;
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Stored before the runtime is told, so IsActiveAndEnabled() already gives the new answer there.
  enabled_ = enabled;
  owner_->GetRuntime().ComponentEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const { return enabled_ && owner_->ActiveInHierarchy() && !IsDestroyPending(); }

RoutineHandle Component::StartRoutine(Routine routine) {
  // Only the object's state counts: a disabled component on an active object may still start
  // routines.
  if (!owner_->ActiveInHierarchy()) {
    Log::Warning("Component::StartRoutine(): the routine was not started because the object is inactive", owner_);
    return {};
  }
  return owner_->GetRuntime().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) { owner_->GetRuntime().Routines().Stop(handle); }

void Component::StopAllRoutines() { owner_->GetRuntime().Routines().StopAll(Id()); }

void Destroy(Component& component) { component.Owner().GetRuntime().Destroy(component); }

}  // namespace engine
