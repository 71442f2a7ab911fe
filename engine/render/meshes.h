// Meshes: the procedural primitives, flat-shaded for the low-poly look. Each is centred on the origin
// unless its comment says otherwise, with uvs from 0 to 1 across each face.
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_builder.h"

namespace engine::Meshes {

/// A box of the given size.
std::shared_ptr<Mesh> Box(const Vector3& size = {1, 1, 1}, const Color& color = Color::White());
/// A box with rounded edges of `radius` (clamped to half the smallest side), `segments` facets per
/// quarter turn.
std::shared_ptr<Mesh> RoundedBox(const Vector3& size, float radius, int segments = 2,
                                 const Color& color = Color::White());
/// A flat rectangle in the x-z plane facing up (+y); uvs repeat `tiles` times along each side.
std::shared_ptr<Mesh> Plane(const Vector2& size = {10, 10}, const Vector2& tiles = {1, 1},
                            const Color& color = Color::White());
/// A rectangle in the x-y plane facing -z (towards a camera that looks along +z).
std::shared_ptr<Mesh> Quad(const Vector2& size = {1, 1}, const Color& color = Color::White());
/// A cylinder along y with `segments` sides.
std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2, int segments = 12,
                               const Color& color = Color::White());
/// A cone along y, base at -height/2, tip at +height/2.
std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1, int segments = 12,
                           const Color& color = Color::White());
/// A sphere with `segments` around and `rings` from pole to pole.
std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 12, int rings = 8,
                             const Color& color = Color::White());
/// A capsule along y: total height `height` (at least 2 radii) with hemispherical ends.
std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2, int segments = 12,
                              const Color& color = Color::White());
/// A wedge: flat bottom, rising along +z from height 0 at the back to size.y at the front.
std::shared_ptr<Mesh> Ramp(const Vector3& size = {1, 1, 1}, const Color& color = Color::White());

/// The same shapes added to a builder (to combine several into one mesh).
void AddBox(MeshBuilder& builder, const Vector3& center, const Vector3& size);
void AddRoundedBox(MeshBuilder& builder, const Vector3& center, const Vector3& size, float radius, int segments);
void AddCylinder(MeshBuilder& builder, const Vector3& center, float radius, float height, int segments,
                 bool caps = true);
void AddCone(MeshBuilder& builder, const Vector3& center, float radius, float height, int segments);
void AddSphere(MeshBuilder& builder, const Vector3& center, float radius, int segments, int rings);
void AddCapsule(MeshBuilder& builder, const Vector3& center, float radius, float height, int segments);
void AddRamp(MeshBuilder& builder, const Vector3& center, const Vector3& size);

/// A shared unit primitive by name ("Cube", "Sphere", "Cylinder", "Capsule", "Plane", "Quad",
/// "Ramp"), or nullptr.
std::shared_ptr<Mesh> BuiltIn(std::string_view name);

}  // namespace engine::Meshes
