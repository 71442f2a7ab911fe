/*
 * Passes the inverted hide flag to each renderer its reference still resolves.
 */
#include "game/qa/mesh_hider.h"

void MeshHider::CallHideMeshes(bool hide) {
  for (const engine::Ref<engine::MeshRenderer>& renderer : tohideMeshRenderers)
    if (engine::MeshRenderer* mesh = renderer.Get()) mesh->SetEnabled(!hide);
}
