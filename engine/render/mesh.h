// Mesh: triangles with per-vertex normals, colours and texture coordinates, and blend shapes (named
// offsets that a skinned mesh mixes in by weight). Shared by pointer between renderers; the render
// device uploads it again whenever its version changes.
//
// Winding: a triangle faces the side from which its corners run clockwise (the engine's world is
// left-handed: x right, y up, z forward). MeshBuilder orients triangles from a facing direction, so
// builders rarely think about it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/result.h"
#include "engine/render/bounds.h"

namespace engine {

/// Offsets added to the base vertices, scaled by weight / 100; weights outside 0..100 extrapolate.
struct BlendShape {
  std::string name;
  std::vector<Vector3> deltaPositions;
  /// Empty, or one per vertex.
  std::vector<Vector3> deltaNormals;
};

class Mesh {
 public:
  /// An empty mesh listed under its name for Find().
  static std::shared_ptr<Mesh> Create(std::string name);
  /// The live mesh with this key (its name, or "#serial"), or a built-in primitive ("Cube", "Sphere",
  /// "Cylinder", "Capsule", "Plane", "Quad", "Ramp"), or nullptr.
  static std::shared_ptr<Mesh> Find(std::string_view key);

  const std::string& Name() const { return name_; }
  uint64_t Serial() const { return serial_; }
  /// Bumped by MarkChanged().
  uint64_t Version() const { return version_; }

  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  /// Empty (white) or one per vertex.
  std::vector<Color> colors;
  /// Empty (zero) or one per vertex.
  std::vector<Vector2> uvs;
  /// Three per triangle.
  std::vector<uint32_t> indices;
  std::vector<BlendShape> blendShapes;

  int VertexCount() const { return static_cast<int>(positions.size()); }
  int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
  /// The index of the blend shape with this name, or -1.
  int BlendShapeIndex(std::string_view name) const;

  /// Call after editing the arrays: recomputes the bounds and bumps the version.
  void MarkChanged();
  /// Local bounds of the base vertices as of the last MarkChanged().
  const Bounds& GetBounds() const { return bounds_; }
  /// Whether the arrays agree in length and every index names a vertex; the message says what is off.
  Status Validate() const;

 private:
  explicit Mesh(std::string name);
  std::string name_;
  uint64_t serial_;
  uint64_t version_ = 1;
  Bounds bounds_;
};

}  // namespace engine
