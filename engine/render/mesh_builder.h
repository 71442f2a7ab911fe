// MeshBuilder: assembles a mesh from flat-shaded faces and from other meshes, each placed by a
// transform and coloured per vertex. The procedural primitives and the game's low-poly art are built
// with it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace engine {

class MeshBuilder {
 public:
  /// Vertex colour of the faces added from now on (white at first).
  void SetColor(const Color& color) { color_ = color; }
  /// Placement of what is added from now on (identity at first).
  void SetTransform(const Matrix4& transform);
  /// Room for this many more vertices (three per triangle) and indices, so that a long mesh is
  /// written once instead of being copied as it grows.
  void Reserve(size_t vertices, size_t indices);

  /// A flat triangle that faces `facing` (its winding is chosen from it). Degenerate ones are kept.
  void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& facing,
                   const Vector2& uvA = {0, 0}, const Vector2& uvB = {0, 0}, const Vector2& uvC = {0, 0});
  /// A flat quad with corners a, b, c, d in order around it, facing `facing`; uvs (0,0) (1,0) (1,1) (0,1)
  /// unless given.
  void AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Vector3& facing);
  void AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Vector3& facing,
               const Vector2 (&uv)[4]);
  /// A flat convex polygon (a fan from the first corner).
  void AddPolygon(std::span<const Vector3> corners, const Vector3& facing);
  /// Every triangle of a mesh, placed by `transform` (then by the builder's transform), its vertex
  /// colours multiplied by `tint`.
  void AddMesh(const Mesh& mesh, const Matrix4& transform = Matrix4(1), const Color& tint = Color::White());

  int VertexCount() const { return static_cast<int>(positions_.size()); }
  /// Positions added so far, in the builder's output space (blend shapes are computed from them).
  const std::vector<Vector3>& Positions() const { return positions_; }
  /// A new listed mesh with what was added; the builder is left empty.
  std::shared_ptr<Mesh> Build(std::string name);
  /// Moves what was added into an existing mesh (replacing its arrays) and marks it changed.
  void BuildInto(Mesh& mesh);

 private:
  uint32_t AddVertex(const Vector3& position, const Vector3& normal, const Vector2& uv);

  Color color_ = Color::White();
  Matrix4 transform_{1};
  glm::mat3 normalMatrix_{1};
  bool mirrored_ = false;
  std::vector<Vector3> positions_;
  std::vector<Vector3> normals_;
  std::vector<Color> colors_;
  std::vector<Vector2> uvs_;
  std::vector<uint32_t> indices_;
};

}  // namespace engine
