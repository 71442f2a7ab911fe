#include "game/art/track.h"

#include <algorithm>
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

struct Span {
  float from = 0, to = 0;
};

/// The parts of [from, to] that none of `cuts` covers, in order.
std::vector<Span> Uncovered(float from, float to, std::vector<Span> cuts) {
  std::sort(cuts.begin(), cuts.end(), [](const Span& a, const Span& b) { return a.from < b.from; });
  std::vector<Span> left;
  float at = from;
  for (const Span& cut : cuts) {
    if (cut.to <= at || cut.from >= to) continue;
    if (cut.from > at) left.push_back({at, cut.from});
    at = std::max(at, cut.to);
  }
  if (at < to) left.push_back({at, to});
  return left;
}

/// A hole reaches a side when it touches (or passes) that edge of the surface.
bool ReachesLeft(const TrackHole& hole, float halfWidth) { return hole.x0 <= -halfWidth + 1e-3f; }
bool ReachesRight(const TrackHole& hole, float halfWidth) { return hole.x1 >= halfWidth - 1e-3f; }

/// The z spans of the holes that reach the side `side` (-1 left, 1 right).
std::vector<Span> SideCuts(const TrackLook& look, int side) {
  std::vector<Span> cuts;
  const float halfWidth = look.width * 0.5f;
  for (const TrackHole& hole : look.holes)
    if (side < 0 ? ReachesLeft(hole, halfWidth) : ReachesRight(hole, halfWidth)) cuts.push_back({hole.z0, hole.z1});
  return cuts;
}

/// The vertices of one box as Meshes::AddBox makes it.
struct BoxVertices {
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  std::vector<Vector2> uvs;
  std::vector<uint32_t> indices;
};

/// Meshes::AddBox's box of `size` at `center`, read back through `scratch`, which is left empty.
BoxVertices MadeBox(const Vector3& center, const Vector3& size, Mesh& scratch) {
  MeshBuilder box;
  Meshes::AddBox(box, center, size);
  box.BuildInto(scratch);
  BoxVertices made{std::move(scratch.positions), std::move(scratch.normals), std::move(scratch.uvs),
                   std::move(scratch.indices)};
  scratch.positions.clear();
  scratch.normals.clear();
  scratch.colors.clear();
  scratch.uvs.clear();
  scratch.indices.clear();
  return made;
}

/// Appends `box`, made centred at z = 0, moved to `z` along the track and in `color`. Each corner comes
/// out as the number AddBox gives a box centred at `z` (the centre's z plus the same offset), and each
/// face the same normal, whose sign alone the box's edges decide.
void AppendBoxAt(Mesh& mesh, const BoxVertices& box, float z, const Color& color) {
  const auto base = static_cast<uint32_t>(mesh.positions.size());
  // Corner by corner into the room made for them: an insert of one colour many times goes the long
  // way round for the few corners of a box, and a long track has hundreds of boxes.
  for (size_t k = 0; k < box.positions.size(); ++k) {
    const Vector3& corner = box.positions[k];
    mesh.positions.push_back({corner.x, corner.y, z + corner.z});
    mesh.normals.push_back(box.normals[k]);
    mesh.colors.push_back(color);
    mesh.uvs.push_back(box.uvs[k]);
  }
  for (const uint32_t index : box.indices) mesh.indices.push_back(base + index);
}

/// The candy stripes along both sides, one box a stripe.
std::shared_ptr<Mesh> MakeBorders(const TrackLook& look) {
  const float halfWidth = look.width * 0.5f;
  const float stripe = 1.0f;
  const int stripes = std::max(1, static_cast<int>(std::ceil(look.length / stripe)));
  const float stripeLength = look.length / static_cast<float>(stripes);
  const std::vector<Span> cutsOf[2] = {SideCuts(look, -1), SideCuts(look, 1)};
  if (cutsOf[0].empty() && cutsOf[1].empty()) {
    // Uncut, every stripe of a side is one box in another place and colour: the box is made once a
    // side and copied, a long track having hundreds of stripes a side.
    std::shared_ptr<Mesh> mesh = Mesh::Create("Track.Borders");
    const Vector3 size(look.borderWidth, look.borderHeight, stripeLength);
    const BoxVertices boxes[2] = {
        MadeBox({-(halfWidth + look.borderWidth * 0.5f), look.borderHeight * 0.5f, 0}, size, *mesh),
        MadeBox({halfWidth + look.borderWidth * 0.5f, look.borderHeight * 0.5f, 0}, size, *mesh)};
    const size_t vertices = 2 * static_cast<size_t>(stripes) * boxes[0].positions.size();
    mesh->positions.reserve(vertices);
    mesh->normals.reserve(vertices);
    mesh->colors.reserve(vertices);
    mesh->uvs.reserve(vertices);
    mesh->indices.reserve(2 * static_cast<size_t>(stripes) * boxes[0].indices.size());
    for (const BoxVertices& box : boxes)
      for (int i = 0; i < stripes; ++i)
        AppendBoxAt(*mesh, box, (static_cast<float>(i) + 0.5f) * stripeLength,
                    i % 2 == 0 ? look.borderA : look.borderB);
    mesh->MarkChanged();
    return mesh;
  }
  MeshBuilder borders;
  // A box is six quads of two triangles, each triangle with its own three corners.
  constexpr size_t kBoxCorners = 6 * 2 * 3;
  borders.Reserve(2 * static_cast<size_t>(stripes) * kBoxCorners, 2 * static_cast<size_t>(stripes) * kBoxCorners);
  for (int side = -1; side <= 1; side += 2) {
    const float x = static_cast<float>(side) * (halfWidth + look.borderWidth * 0.5f);
    const std::vector<Span>& cuts = cutsOf[side < 0 ? 0 : 1];
    for (int i = 0; i < stripes; ++i) {
      borders.SetColor(i % 2 == 0 ? look.borderA : look.borderB);
      if (cuts.empty()) {
        const float z = (static_cast<float>(i) + 0.5f) * stripeLength;
        Meshes::AddBox(borders, {x, look.borderHeight * 0.5f, z}, {look.borderWidth, look.borderHeight, stripeLength});
        continue;
      }
      const float from = static_cast<float>(i) * stripeLength;
      for (const Span& z : Uncovered(from, from + stripeLength, cuts))
        Meshes::AddBox(borders, {x, look.borderHeight * 0.5f, (z.from + z.to) * 0.5f},
                       {look.borderWidth, look.borderHeight, z.to - z.from});
    }
  }
  return borders.Build("Track.Borders");
}

TrackMeshes MakeTrackMeshes(const TrackLook& look) {
  const float halfWidth = look.width * 0.5f;
  const int tiles = std::max(1, static_cast<int>(std::ceil(look.length / look.tileLength)));
  const float tileLength = look.length / static_cast<float>(tiles);

  MeshBuilder surface;
  for (int i = 0; i < tiles; ++i) {
    const float z0 = static_cast<float>(i) * tileLength, z1 = z0 + tileLength;
    surface.SetColor(i % 2 == 0 ? look.surfaceA : look.surfaceB);
    // A tile a hole crosses is cut at the hole's ends into strips, and each strip keeps what lies
    // beside the holes that run through it.
    std::vector<float> cutsAlong{z0, z1};
    for (const TrackHole& hole : look.holes)
      for (float z : {hole.z0, hole.z1})
        if (z > z0 && z < z1) cutsAlong.push_back(z);
    std::sort(cutsAlong.begin(), cutsAlong.end());
    for (size_t k = 0; k + 1 < cutsAlong.size(); ++k) {
      const float a = cutsAlong[k], b = cutsAlong[k + 1];
      if (b - a <= 1e-5f) continue;
      const float middle = (a + b) * 0.5f;
      std::vector<Span> across;
      for (const TrackHole& hole : look.holes)
        if (hole.z0 < middle && hole.z1 > middle) across.push_back({hole.x0, hole.x1});
      for (const Span& x : Uncovered(-halfWidth, halfWidth, across))
        surface.AddQuad({x.from, 0, a}, {x.to, 0, a}, {x.to, 0, b}, {x.from, 0, b}, {0, 1, 0});
    }
  }
  // The sides and ends of the platform, darker so that the strip reads as raised.
  surface.SetColor(look.side);
  const float outer = halfWidth + look.borderWidth, bottom = -look.thickness;
  for (const Span& z : Uncovered(0, look.length, SideCuts(look, -1)))
    surface.AddQuad({-outer, bottom, z.from}, {-outer, bottom, z.to}, {-outer, 0, z.to}, {-outer, 0, z.from},
                    {-1, 0, 0});
  for (const Span& z : Uncovered(0, look.length, SideCuts(look, 1)))
    surface.AddQuad({outer, bottom, z.from}, {outer, bottom, z.to}, {outer, 0, z.to}, {outer, 0, z.from}, {1, 0, 0});
  surface.AddQuad({-outer, bottom, 0}, {outer, bottom, 0}, {outer, 0, 0}, {-outer, 0, 0}, {0, 0, -1});
  surface.AddQuad({-outer, bottom, look.length}, {outer, bottom, look.length}, {outer, 0, look.length},
                  {-outer, 0, look.length}, {0, 0, 1});

  // The surface's mesh is made before the borders', as the assets are numbered in the order they are made.
  std::shared_ptr<Mesh> surfaceMesh = surface.Build("Track.Surface");
  return {std::move(surfaceMesh), MakeBorders(look)};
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

void ReshapeTrack(SceneObject& track, const TrackLook& look) {
  Transform* surface = track.GetTransform().Find("Surface");
  Transform* borders = track.GetTransform().Find("Borders");
  MeshRenderer* surfaceRenderer = surface ? surface->Owner().GetComponent<MeshRenderer>() : nullptr;
  MeshRenderer* bordersRenderer = borders ? borders->Owner().GetComponent<MeshRenderer>() : nullptr;
  if (!surfaceRenderer || !bordersRenderer) return;
  const TrackMeshes& meshes = MeshesOf(look);
  surfaceRenderer->mesh = meshes.surface;
  bordersRenderer->mesh = meshes.borders;
}

namespace {

std::shared_ptr<Mesh> MakePitMesh(const PitLook& look) {
  const float x0 = -look.width * 0.5f - (look.openLeft ? look.borderWidth : 0);
  const float x1 = look.width * 0.5f + (look.openRight ? look.borderWidth : 0);
  const float z0 = -look.length * 0.5f, z1 = look.length * 0.5f;
  MeshBuilder pit;
  // The walls darken in bands on the way down, so the pit reads as deep under any light.
  constexpr int bands = 5;
  for (int band = 0; band < bands; ++band) {
    const float share = static_cast<float>(band) / static_cast<float>(bands - 1);
    pit.SetColor(Color(look.wallTop.r + (look.wallBottom.r - look.wallTop.r) * share,
                       look.wallTop.g + (look.wallBottom.g - look.wallTop.g) * share,
                       look.wallTop.b + (look.wallBottom.b - look.wallTop.b) * share));
    const float top = -look.depth * static_cast<float>(band) / bands;
    const float low = -look.depth * static_cast<float>(band + 1) / bands;
    // Each wall faces into the pit: the far one is what the runner sees coming.
    pit.AddQuad({x0, low, z1}, {x1, low, z1}, {x1, top, z1}, {x0, top, z1}, {0, 0, -1});
    pit.AddQuad({x0, low, z0}, {x1, low, z0}, {x1, top, z0}, {x0, top, z0}, {0, 0, 1});
    pit.AddQuad({x0, low, z0}, {x0, low, z1}, {x0, top, z1}, {x0, top, z0}, {1, 0, 0});
    pit.AddQuad({x1, low, z0}, {x1, low, z1}, {x1, top, z1}, {x1, top, z0}, {-1, 0, 0});
  }
  pit.SetColor(look.wallBottom);
  pit.AddQuad({x0, -look.depth, z0}, {x1, -look.depth, z0}, {x1, -look.depth, z1}, {x0, -look.depth, z1}, {0, 1, 0});
  // The rim: warning stripes on the surface just before and after the hole, a hair above it.
  const float lift = 0.01f, stripe = 0.5f;
  const int stripes = std::max(1, static_cast<int>(std::round((x1 - x0) / stripe)));
  const float stripeWidth = (x1 - x0) / static_cast<float>(stripes);
  for (int i = 0; i < stripes; ++i) {
    pit.SetColor(i % 2 == 0 ? look.rimA : look.rimB);
    const float a = x0 + static_cast<float>(i) * stripeWidth, b = a + stripeWidth;
    pit.AddQuad({a, lift, z0 - look.rimDepth}, {b, lift, z0 - look.rimDepth}, {b, lift, z0}, {a, lift, z0}, {0, 1, 0});
    pit.AddQuad({a, lift, z1}, {b, lift, z1}, {b, lift, z1 + look.rimDepth}, {a, lift, z1 + look.rimDepth}, {0, 1, 0});
  }
  // A side that stays on the track gets a plain yellow lip, so the hole's width reads too.
  pit.SetColor(look.rimA);
  if (!look.openLeft)
    pit.AddQuad({x0 - 0.12f, lift, z0}, {x0, lift, z0}, {x0, lift, z1}, {x0 - 0.12f, lift, z1}, {0, 1, 0});
  if (!look.openRight)
    pit.AddQuad({x1, lift, z0}, {x1 + 0.12f, lift, z0}, {x1 + 0.12f, lift, z1}, {x1, lift, z1}, {0, 1, 0});
  return pit.Build("Track.Pit");
}

}  // namespace

SceneObject& BuildPit(Runtime& runtime, const PitLook& look, Transform* parent) {
  static std::vector<std::pair<PitLook, std::shared_ptr<Mesh>>> made;
  std::shared_ptr<Mesh> mesh;
  for (const auto& [known, built] : made)
    if (known == look) mesh = built;
  if (!mesh) mesh = made.emplace_back(look, MakePitMesh(look)).second;
  Runtime::CreationBatch batch(runtime);
  SceneObject& pit = engine::CreateChild(runtime, "Pit", parent);
  engine::AddDrawing(pit, mesh, TrackMaterial());
  return pit;
}

}  // namespace art
