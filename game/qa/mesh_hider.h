// MeshHider: hides (or shows) a list of mesh renderers, at the first frame as the scene says and
// later on request, while their objects, colliders and children stay as they are.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/mesh_renderer.h"

class MeshHider : public engine::Component {
 public:
  /// The meshes switched; unset entries are skipped.
  std::vector<engine::Ref<engine::MeshRenderer>> tohideMeshRenderers;
  /// Whether the first frame hides the meshes (false: the first frame shows them).
  bool isHideMeshes = true;

  /// Disables every listed mesh renderer when `hide` is true, enables it when false.
  void CallHideMeshes(bool hide);

  template <class F>
  void DeclareFields(F& f) {
    f("tohideMeshRenderers", tohideMeshRenderers);
    f("isHideMeshes", isHideMeshes);
  }

 protected:
  void OnFirstFrame() override { CallHideMeshes(isHideMeshes); }
};
