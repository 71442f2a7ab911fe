// SkinnedMesh: a mesh renderer whose mesh carries blend shapes, mixed in by weight (0 to 100 is the
// authored range; weights outside it extrapolate, so 150 goes half as far again as 100). A character's
// limbs may lengthen through a blend shape, say. The bone hierarchy is plain child transforms: a skinned mesh
// on a bone's object turns with it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/mesh_renderer.h"

namespace engine {

class SkinnedMesh : public MeshRenderer {
 public:
  /// Blend shapes of the mesh (0 without a mesh).
  int BlendShapeCount() const;
  /// Sets a weight; an index the mesh does not have is ignored with one warning per renderer.
  void SetBlendShapeWeight(int index, float weight);
  /// The weight (0 when never set or out of range).
  float GetBlendShapeWeight(int index) const;

  /// The mesh with the weights applied, brought up to date on demand.
  const Mesh* DrawnMesh() const override;

  template <class F>
  void DeclareFields(F& f) {
    MeshRenderer::DeclareFields(f);
    f("blendShapeWeights", weights_);
  }

 private:
  std::vector<float> weights_;
  bool warnedIndex_ = false;
  // The deformed copy and what it was made from.
  mutable std::shared_ptr<Mesh> deformed_;
  mutable const Mesh* deformedFrom_ = nullptr;
  mutable uint64_t deformedVersion_ = 0;
  mutable std::vector<float> deformedWeights_;
};

}  // namespace engine
