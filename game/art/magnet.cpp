/*
 * Builds magnet zones from meshes and materials made on first use and then shared. Each getter
 * keeps its resource in a function-local static, so later calls return the same pointer and a
 * change made through it shows in every zone. BuildMagnetZone puts the objects together, and the
 * component calls it at creation with its own two sizes.
 */
#include "game/art/magnet.h"

#include "engine/render/blob_shadow.h"
#include "engine/render/build_helpers.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/meshes.h"
#include "game/art/magnet_model.h"
#include "game/art/palette.h"

using namespace engine;

namespace art {

std::shared_ptr<Mesh> MagnetMesh() {
  static const std::shared_ptr<Mesh> mesh = [] {
    MeshBuilder b;
    // Two legs joined by a bridge on top; the steel poles at the open end, facing the ground.
    b.SetColor(palette::kRed);
    // The pieces overlap so that no gap shows: the bridge spans y 0.21 to 0.45, while the legs
    // reach from -0.30 up to 0.26.
    Meshes::AddRoundedBox(b, {0, 0.33f, 0}, {0.9f, 0.24f, 0.26f}, 0.06f, 2);
    for (float x : {-0.33f, 0.33f}) {
      b.SetColor(palette::kRed);
      Meshes::AddRoundedBox(b, {x, -0.02f, 0}, {0.24f, 0.56f, 0.26f}, 0.05f, 2);
      b.SetColor({0.82f, 0.84f, 0.88f});
      // The tips are 0.01 wider and deeper than the legs, which keeps the overlapping side faces
      // from sharing a plane.
      Meshes::AddBox(b, {x, -0.38f, 0}, {0.25f, 0.18f, 0.27f});
    }
    return b.Build("Magnet");
  }();
  return mesh;
}

std::shared_ptr<Mesh> MagnetZoneMesh() {
  static const std::shared_ptr<Mesh> mesh = Meshes::Cylinder(1, 0.02f, 32);
  return mesh;
}

std::shared_ptr<Material> MagnetMaterial() {
  static const std::shared_ptr<Material> material = [] {
    auto m = Material::Create("Magnet", Shading::Lit);
    m->SetFloat("_Emission", 0.15f);
    return m;
  }();
  return material;
}

std::shared_ptr<Material> MagnetZoneMaterial() {
  static const std::shared_ptr<Material> material = [] {
    auto m = Material::Create("Magnet.Zone", Shading::Unlit,
                              {palette::kPurple.r, palette::kPurple.g, palette::kPurple.b, 0.35f});
    m->blend = BlendMode::Transparent;
    return m;
  }();
  return material;
}

SceneObject& BuildMagnetZone(Runtime& runtime, const MagnetLook& look, Transform* parent) {
  Runtime::CreationBatch batch(runtime);
  SceneObject& root = engine::CreateChild(runtime, "MagnetZone", parent);
  Transform& t = root.GetTransform();
  // Just above the track, so that the disc never flickers against the floor.
  SceneObject& zone = engine::CreateChild(runtime, "Zone", &t, {0, 0.02f, 0});
  // The mesh has radius 1, so the scale is the radius itself: 1.6 gives a disc 3.2 across. Y stays
  // at 1 to keep the thickness.
  zone.GetTransform().SetLocalScale({look.zoneRadius, 1, look.zoneRadius});
  engine::AddDrawing(zone, MagnetZoneMesh(), MagnetZoneMaterial());
  SceneObject& magnet = engine::CreateChild(runtime, "Magnet", &t, {0, look.magnetHeight, 0});
  engine::AddDrawing(magnet, MagnetMesh(), MagnetMaterial());
  BlobShadow& shadow = magnet.AddComponent<BlobShadow>();
  shadow.radius = 0.35f;
  shadow.restWhereStarted = true;
  return root;
}

void MagnetModel::OnCreate() {
  // The name must match the root that BuildMagnetZone creates.
  if (GetTransform().Find("MagnetZone")) return;
  MagnetLook look;
  look.zoneRadius = zoneRadius;
  look.magnetHeight = magnetHeight;
  BuildMagnetZone(Owner().GetRuntime(), look, &GetTransform());
}

}  // namespace art
