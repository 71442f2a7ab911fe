/*
 * Turns faces and whole meshes into flat vertex and index arrays and hands them over to a Mesh.
 * Faces pass through AddTriangle, which picks normal and winding, and then AddVertex, which
 * applies the current transform and colour; AddMesh calls AddVertex directly because its source
 * already has normals. Colour and transform are builder state, so they must be set before the
 * geometry they should affect. Corners are never shared between triangles, so each one adds three
 * vertices.
 */
#include "engine/render/mesh_builder.h"

namespace engine {
namespace {

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

void MeshBuilder::SetTransform(const Matrix4& transform) {
  transform_ = transform;
  // The inverse transpose keeps normals perpendicular to their surface under uneven scale: with
  // scale (2, 1, 1), the normal (1, 1, 0) becomes (0.5, 1, 0) before AddVertex normalises it.
  normalMatrix_ = glm::transpose(glm::inverse(glm::mat3(transform)));
  // A mirroring transform flips the winding; faces are re-oriented from their transformed facing.
  mirrored_ = glm::determinant(glm::mat3(transform)) < 0;
}

void MeshBuilder::Reserve(size_t vertices, size_t indices) {
  // reserve() takes a total capacity, so the present size is added to the extra room asked for.
  positions_.reserve(positions_.size() + vertices);
  normals_.reserve(normals_.size() + vertices);
  colors_.reserve(colors_.size() + vertices);
  uvs_.reserve(uvs_.size() + vertices);
  indices_.reserve(indices_.size() + indices);
}

uint32_t MeshBuilder::AddVertex(const Vector3& position, const Vector3& normal, const Vector2& uv) {
  positions_.push_back(Vector3(transform_ * Vector4(position, 1)));
  const Vector3 n = normalMatrix_ * normal;
  const float length = glm::length(n);
  // A normal of zero length cannot be normalised and becomes straight up.
  normals_.push_back(length > 0 ? n / length : Vector3(0, 1, 0));
  colors_.push_back(color_);
  uvs_.push_back(uv);
  return static_cast<uint32_t>(positions_.size() - 1);
}

void MeshBuilder::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& facing,
                              const Vector2& uvA, const Vector2& uvB, const Vector2& uvC) {
  const Vector3 cross = glm::cross(b - a, c - a);
  const float crossLength = glm::length(cross);
  // Collinear or coinciding corners give no usable cross product, so `facing` stands in and the
  // division by zero is avoided.
  Vector3 normal = crossLength > 1e-12f ? cross / crossLength : facing;
  // Clockwise seen from the front means the plain cross product points to the front (left-handed).
  const bool flip = glm::dot(cross, facing) < 0;
  if (flip) normal = -normal;
  const uint32_t ia = AddVertex(a, normal, uvA);
  const uint32_t ib = AddVertex(b, normal, uvB);
  const uint32_t ic = AddVertex(c, normal, uvC);
  // The transform keeps or mirrors the winding; a mirror reverses it once more.
  if (flip != mirrored_) {
    indices_.insert(indices_.end(), {ia, ic, ib});
  } else {
    indices_.insert(indices_.end(), {ia, ib, ic});
  }
}

void MeshBuilder::AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                          const Vector3& facing) {
  const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  AddQuad(a, b, c, d, facing, uv);
}

void MeshBuilder::AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Vector3& facing,
                          const Vector2 (&uv)[4]) {
  // Both halves share the diagonal from a to c, and each chooses its own normal and winding, so
  // the quad takes six vertices.
  AddTriangle(a, b, c, facing, uv[0], uv[1], uv[2]);
  AddTriangle(a, c, d, facing, uv[0], uv[2], uv[3]);
}

void MeshBuilder::AddPolygon(std::span<const Vector3> corners, const Vector3& facing) {
  // Five corners give the triangles 0-1-2, 0-2-3 and 0-3-4; fewer than three corners add nothing.
  for (size_t i = 1; i + 1 < corners.size(); ++i) AddTriangle(corners[0], corners[i], corners[i + 1], facing);
}

void MeshBuilder::AddMesh(const Mesh& mesh, const Matrix4& transform, const Color& tint) {
  const Matrix4 saved = transform_;
  const Color savedColor = color_;
  // The mesh's own transform applies first, then the builder's. The builder's transform and colour
  // are put back at the end.
  SetTransform(saved * transform);
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const uint32_t i[3] = {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]};
    uint32_t out[3];
    for (int k = 0; k < 3; ++k) {
      color_ = Multiply(mesh.colors.empty() ? Color::White() : mesh.colors[i[k]], tint);
      // Normals are read without a check for an empty array, so the mesh must have one per vertex.
      out[k] = AddVertex(mesh.positions[i[k]], mesh.normals[i[k]], mesh.uvs.empty() ? Vector2(0) : mesh.uvs[i[k]]);
    }
    if (mirrored_) std::swap(out[1], out[2]);
    indices_.insert(indices_.end(), {out[0], out[1], out[2]});
  }
  SetTransform(saved);
  color_ = savedColor;
}

void MeshBuilder::BuildInto(Mesh& mesh) {
  mesh.positions = std::move(positions_);
  mesh.normals = std::move(normals_);
  mesh.colors = std::move(colors_);
  mesh.uvs = std::move(uvs_);
  mesh.indices = std::move(indices_);
  // Blend shape offsets belong to the vertices just replaced. MarkChanged() has to follow the
  // moves because it computes the bounds from the new positions.
  mesh.blendShapes.clear();
  mesh.MarkChanged();
  *this = MeshBuilder();
}

std::shared_ptr<Mesh> MeshBuilder::Build(std::string name) {
  std::shared_ptr<Mesh> mesh = Mesh::Create(std::move(name));
  BuildInto(*mesh);
  return mesh;
}

}  // namespace engine
