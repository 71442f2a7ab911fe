/*
 * Turns a look kind into a full look and, at creation, either adopts the object already found
 * under that look's name or builds a new humanoid, filling parts_ both ways.
 */
#include "game/art/humanoid_model.h"

#include "engine/core/scene_object.h"

using namespace engine;

namespace art {

HumanoidLook LookOf(HumanoidKind kind) {
  switch (kind) {
    case HumanoidKind::RunnerA: return HumanoidLook::RunnerA();
    case HumanoidKind::RunnerB: return HumanoidLook::RunnerB();
    case HumanoidKind::Enemy: return HumanoidLook::Enemy();
    case HumanoidKind::Boss: return HumanoidLook::Boss();
  }
  // Reached only when the value matches no enumerator.
  return HumanoidLook::RunnerA();
}

void HumanoidModel::OnCreate() {
  const HumanoidLook chosen = LookOf(look);
  if (Transform* built = GetTransform().Find(chosen.name)) {
    parts_ = FindHumanoid(built->Owner());
    return;
  }
  parts_ = BuildHumanoid(Owner().GetRuntime(), chosen, &GetTransform());
}

}  // namespace art
