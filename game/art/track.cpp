#include "game/art/track.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/render/build_helpers.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/meshes.h"

using namespace engine;

namespace art {

std::shared_ptr<Material> TrackMaterial() {
  static const std::shared_ptr<Material> material = Material::Create("Track", Shading::Lit);
  return material;
}

namespace {

struct TrackMeshes {
  std::shared_ptr<Mesh> surface;
  std::shared_ptr<Mesh> borders;
};

TrackMeshes MakeTrackMeshes(const TrackLook& look) {
  const float halfWidth = look.width * 0.5f;
  const int tiles = std::max(1, static_cast<int>(std::ceil(look.length / look.tileLength)));
  const float tileLength = look.length / static_cast<float>(tiles);

  MeshBuilder surface;
  for (int i = 0; i < tiles; ++i) {
    const float z0 = static_cast<float>(i) * tileLength, z1 = z0 + tileLength;
    surface.SetColor(i % 2 == 0 ? look.surfaceA : look.surfaceB);
    surface.AddQuad({-halfWidth, 0, z0}, {halfWidth, 0, z0}, {halfWidth, 0, z1}, {-halfWidth, 0, z1}, {0, 1, 0});
  }
  // The sides and ends of the platform, darker so that the strip reads as raised.
  surface.SetColor(look.side);
  const float outer = halfWidth + look.borderWidth, bottom = -look.thickness;
  surface.AddQuad({-outer, bottom, 0}, {-outer, bottom, look.length}, {-outer, 0, look.length}, {-outer, 0, 0},
                  {-1, 0, 0});
  surface.AddQuad({outer, bottom, 0}, {outer, bottom, look.length}, {outer, 0, look.length}, {outer, 0, 0}, {1, 0, 0});
  surface.AddQuad({-outer, bottom, 0}, {outer, bottom, 0}, {outer, 0, 0}, {-outer, 0, 0}, {0, 0, -1});
  surface.AddQuad({-outer, bottom, look.length}, {outer, bottom, look.length}, {outer, 0, look.length},
                  {-outer, 0, look.length}, {0, 0, 1});

  MeshBuilder borders;
  const float stripe = 1.0f;
  const int stripes = std::max(1, static_cast<int>(std::ceil(look.length / stripe)));
  const float stripeLength = look.length / static_cast<float>(stripes);
  // A box is six quads of two triangles, each triangle with its own three corners.
  constexpr size_t kBoxCorners = 6 * 2 * 3;
  borders.Reserve(2 * static_cast<size_t>(stripes) * kBoxCorners, 2 * static_cast<size_t>(stripes) * kBoxCorners);
  for (int side = -1; side <= 1; side += 2) {
    const float x = static_cast<float>(side) * (halfWidth + look.borderWidth * 0.5f);
    for (int i = 0; i < stripes; ++i) {
      borders.SetColor(i % 2 == 0 ? look.borderA : look.borderB);
      const float z = (static_cast<float>(i) + 0.5f) * stripeLength;
      Meshes::AddBox(borders, {x, look.borderHeight * 0.5f, z}, {look.borderWidth, look.borderHeight, stripeLength});
    }
  }
  return {surface.Build("Track.Surface"), borders.Build("Track.Borders")};
}

// Each level builds a track, and most share their look with the one before: the meshes are made once
// per look and shared, as the runners' are.
const TrackMeshes& MeshesOf(const TrackLook& look) {
  static std::vector<std::pair<TrackLook, TrackMeshes>> made;
  for (const auto& [known, meshes] : made)
    if (known == look) return meshes;
  return made.emplace_back(look, MakeTrackMeshes(look)).second;
}

}  // namespace

SceneObject& BuildTrack(Runtime& runtime, const TrackLook& look, Transform* parent) {
  const std::shared_ptr<Material> material = TrackMaterial();
  const TrackMeshes& meshes = MeshesOf(look);
  Runtime::CreationBatch batch(runtime);
  SceneObject& track = engine::CreateChild(runtime, "Track", parent);
  SceneObject& surfaceObject = engine::CreateChild(runtime, "Surface", &track.GetTransform());
  engine::AddDrawing(surfaceObject, meshes.surface, material);
  SceneObject& bordersObject = engine::CreateChild(runtime, "Borders", &track.GetTransform());
  engine::AddDrawing(bordersObject, meshes.borders, material);
  return track;
}

}  // namespace art
