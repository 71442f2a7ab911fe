/*
 * Creates, finds and checks meshes, and derives their bounds from the vertex positions. The arrays
 * are public and edited directly, so bounds and version stay as they were until MarkChanged()
 * runs. Validate() is a separate step: it changes nothing, and MarkChanged() does not call it.
 */
#include "engine/render/mesh.h"

#include "engine/render/asset_library.h"
#include "engine/render/meshes.h"
#include "engine/render/serial.h"

namespace engine {

Mesh::Mesh(std::string name) : name_(std::move(name)), serial_(NextAssetSerial()) {}

std::shared_ptr<Mesh> Mesh::Create(std::string name) {
  std::shared_ptr<Mesh> mesh(new Mesh(std::move(name)));
  AssetLibrary<Mesh>::Add(mesh);
  return mesh;
}

std::shared_ptr<Mesh> Mesh::Find(std::string_view key) {
  // Listed meshes come first, so one created under the name "Cube" is found before the built-in
  // primitive.
  if (auto mesh = AssetLibrary<Mesh>::Find(key)) return mesh;
  return Meshes::BuiltIn(key);
}

int Mesh::BlendShapeIndex(std::string_view name) const {
  // If two shapes have the same name, the first one wins.
  for (size_t i = 0; i < blendShapes.size(); ++i)
    if (blendShapes[i].name == name) return static_cast<int>(i);
  return -1;
}

void Mesh::MarkChanged() {
  ++version_;
  if (positions.empty()) {
    bounds_ = {};
    return;
  }
  // Starting from the first vertex rather than from zero keeps the origin out of the bounds of a
  // mesh that lies away from it.
  Vector3 lo = positions[0], hi = positions[0];
  for (const Vector3& p : positions) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  bounds_ = Bounds::FromMinMax(lo, hi);
}

Status Mesh::Validate() const {
  const size_t n = positions.size();
  const std::string where = "mesh '" + name_ + "': ";
  if (normals.size() != n) return Status::Fail(where + "expected one normal per vertex");
  if (!colors.empty() && colors.size() != n) return Status::Fail(where + "expected no colours or one per vertex");
  if (!uvs.empty() && uvs.size() != n) return Status::Fail(where + "expected no uvs or one per vertex");
  if (indices.size() % 3 != 0) return Status::Fail(where + "the index count is not a multiple of 3");
  // With 4 vertices the valid indices are 0 to 3, so an index of 4 fails.
  for (uint32_t index : indices)
    if (index >= n) return Status::Fail(where + "index " + std::to_string(index) + " names no vertex");
  for (const BlendShape& shape : blendShapes) {
    if (shape.deltaPositions.size() != n)
      return Status::Fail(where + "blend shape '" + shape.name + "' needs one offset per vertex");
    if (!shape.deltaNormals.empty() && shape.deltaNormals.size() != n)
      return Status::Fail(where + "blend shape '" + shape.name + "' needs no normal offsets or one per vertex");
  }
  return Status::Ok();
}

}  // namespace engine
