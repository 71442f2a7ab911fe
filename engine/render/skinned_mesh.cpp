/*
 * Mixes a mesh's blend shapes on the CPU into a private copy, which DrawnMesh() returns in place
 * of the shared mesh. The stored weights may be fewer or more than the mesh's shapes: missing ones
 * count as 0 and surplus ones are ignored. The copy is rebuilt only when the mesh, its version or
 * the weights differ from those it was made from.
 */
#include "engine/render/skinned_mesh.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace engine {

int SkinnedMesh::BlendShapeCount() const { return mesh ? static_cast<int>(mesh->blendShapes.size()) : 0; }

void SkinnedMesh::SetBlendShapeWeight(int index, float weight) {
  if (index < 0 || index >= BlendShapeCount()) {
    if (!warnedIndex_) {
      Log::Warning("SkinnedMesh::SetBlendShapeWeight(): the mesh has no blend shape " + std::to_string(index),
                   &Owner());
    }
    warnedIndex_ = true;
    return;
  }
  if (weights_.size() <= static_cast<size_t>(index)) weights_.resize(static_cast<size_t>(index) + 1, 0);
  weights_[static_cast<size_t>(index)] = weight;
}

float SkinnedMesh::GetBlendShapeWeight(int index) const {
  return index >= 0 && static_cast<size_t>(index) < weights_.size() ? weights_[static_cast<size_t>(index)] : 0;
}

const Mesh* SkinnedMesh::DrawnMesh() const {
  if (!mesh) return nullptr;
  const size_t shapes = mesh->blendShapes.size();
  std::vector<float> weights(shapes, 0);
  bool any = false;
  for (size_t i = 0; i < shapes && i < weights_.size(); ++i) {
    weights[i] = weights_[i];
    any = any || weights[i] != 0;
  }
  // With all weights at zero the shared mesh is drawn directly, without a copy.
  if (!any) return mesh.get();
  if (deformed_ && deformedFrom_ == mesh.get() && deformedVersion_ == mesh->Version() && deformedWeights_ == weights)
    return deformed_.get();

  if (!deformed_) deformed_ = Mesh::Create(mesh->Name() + " (deformed)");
  Mesh& out = *deformed_;
  // Each rebuild starts from the source data, otherwise deltas would pile up on the previous
  // result.
  out.positions = mesh->positions;
  out.normals = mesh->normals;
  out.colors = mesh->colors;
  out.uvs = mesh->uvs;
  out.indices = mesh->indices;
  for (size_t s = 0; s < shapes; ++s) {
    if (weights[s] == 0) continue;
    const BlendShape& shape = mesh->blendShapes[s];
    // A weight of 100 adds the whole delta, 150 one and a half times it.
    const float k = weights[s] / 100.0f;
    const size_t n = std::min(shape.deltaPositions.size(), out.positions.size());
    for (size_t v = 0; v < n; ++v) out.positions[v] += shape.deltaPositions[v] * k;
    if (shape.deltaNormals.size() == out.normals.size()) {
      for (size_t v = 0; v < out.normals.size(); ++v) out.normals[v] += shape.deltaNormals[v] * k;
    }
  }
  // Added deltas change the length of normals; zero ones are skipped to avoid dividing by zero.
  for (Vector3& n : out.normals) {
    const float length = glm::length(n);
    if (length > 0) n /= length;
  }
  out.MarkChanged();
  deformedFrom_ = mesh.get();
  deformedVersion_ = mesh->Version();
  deformedWeights_ = std::move(weights);
  return deformed_.get();
}

}  // namespace engine
