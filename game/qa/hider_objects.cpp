/*
 * Deactivates whatever the listed references still resolve to, unless the scene's flag forbids it.
 */
#include "game/qa/hider_objects.h"

#include "game/core/extensions.h"

void HiderObjects::ToHide() {
  if (!isHide) return;
  for (const engine::Ref<engine::SceneObject>& object : toHideObjects)
    if (engine::SceneObject* hidden = object.Get()) Extensions::SetInactive(*hidden);
}
