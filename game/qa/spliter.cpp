#include "game/qa/spliter.h"

#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

void Spliter::OnFrame() {
  // A copy: detaching changes the list of children.
  const std::vector<engine::Transform*> children = GetTransform().Children();
  for (engine::Transform* child : children) child->SetParent(nullptr, true);
}
