#include "game/art/hazards.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/build_helpers.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/meshes.h"
#include "game/art/brick_wall.h"
#include "game/art/hazard_model.h"
#include "game/art/palette.h"

using namespace engine;

namespace art {
namespace {

constexpr Color kSteel{0.55f, 0.58f, 0.64f};
constexpr Color kSteelDark{0.32f, 0.34f, 0.40f};
constexpr Color kWood{0.55f, 0.34f, 0.18f};
constexpr Color kWoodLight{0.70f, 0.47f, 0.27f};
constexpr Color kCinder{0.16f, 0.13f, 0.12f};

struct Look {
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> material;
};

std::shared_ptr<Mesh> StripedBarMesh() {
  static const std::shared_ptr<Mesh> mesh = [] {
    // Eight bands across the unit length: the turning arm reads as moving even when seen end-on.
    MeshBuilder b;
    const int bands = 8;
    for (int i = 0; i < bands; ++i) {
      b.SetColor(i % 2 == 0 ? palette::kRed : palette::kWhite);
      const float x = -0.5f + (static_cast<float>(i) + 0.5f) / bands;
      Meshes::AddBox(b, {x, 0, 0}, {1.0f / bands, 1, 1});
    }
    return b.Build("Hazard.StripedBar");
  }();
  return mesh;
}

std::shared_ptr<Mesh> RampMesh() {
  static const std::shared_ptr<Mesh> mesh = [] {
    MeshBuilder b;
    b.SetColor(palette::kOrange);
    Meshes::AddRamp(b, {0, 0, 0}, {1, 1, 1});
    // Two yellow stripes across the slope, lifted a little so that they never flicker into it.
    b.SetColor(palette::kYellow);
    for (float z : {-0.15f, 0.25f}) {
      const float y = z + 0.01f;
      b.AddQuad({-0.3f, y, z - 0.08f}, {0.3f, y, z - 0.08f}, {0.3f, y + 0.1f, z + 0.02f}, {-0.3f, y + 0.1f, z + 0.02f},
                {0, 1, -1});
    }
    return b.Build("Hazard.Ramp");
  }();
  return mesh;
}

std::shared_ptr<Mesh> NozzleMesh() {
  static const std::shared_ptr<Mesh> mesh = [] {
    MeshBuilder b;
    b.SetColor(kSteelDark);
    Meshes::AddCylinder(b, {0, -0.2f, 0}, 0.46f, 0.6f, 12);
    b.SetColor(palette::kRed);
    Meshes::AddCylinder(b, {0, 0.2f, 0}, 0.5f, 0.2f, 12);
    b.SetColor(palette::kCharcoal);
    Meshes::AddCylinder(b, {0, 0.4f, 0}, 0.32f, 0.2f, 12);
    return b.Build("Hazard.Nozzle");
  }();
  return mesh;
}

std::shared_ptr<Mesh> WardrobeMesh() {
  static const std::shared_ptr<Mesh> mesh = [] {
    MeshBuilder b;
    b.SetColor(kWood);
    Meshes::AddBox(b, {0, 1.0f, 0}, {1.2f, 2.0f, 0.6f});
    Meshes::AddBox(b, {0, 2.04f, 0}, {1.3f, 0.08f, 0.66f});
    b.SetColor(kWoodLight);
    for (float x : {-0.29f, 0.29f}) Meshes::AddBox(b, {x, 1.05f, -0.31f}, {0.54f, 1.8f, 0.03f});
    b.SetColor(palette::kGold);
    for (float x : {-0.06f, 0.06f}) Meshes::AddBox(b, {x, 1.1f, -0.34f}, {0.05f, 0.16f, 0.04f});
    return b.Build("Hazard.Wardrobe");
  }();
  return mesh;
}

Look LookOf(HazardPart part) {
  // Vertex colours carry the colours, so most pieces share one white lit material and batch together.
  static const std::shared_ptr<Material> lit = Material::Create("Hazard", Shading::Lit);
  static const std::shared_ptr<Material> glow = Material::Create("Hazard.Glow", Shading::Unlit, palette::kYellow);
  // A jump arc's marks are pale cyan dashes along the path, so that they never pass for coins.
  static const std::shared_ptr<Material> path = Material::Create("Hazard.Path", Shading::Unlit, {0.6f, 0.95f, 1, 1});
  static const std::shared_ptr<Mesh> dash = Meshes::RoundedBox({1, 1, 1}, 0.3f, 1, palette::kWhite);
  static const std::shared_ptr<Mesh> steel = Meshes::Box({1, 1, 1}, kSteel);
  static const std::shared_ptr<Mesh> post = Meshes::Cylinder(0.5f, 1, 12, kSteel);
  static const std::shared_ptr<Mesh> dot = Meshes::Sphere(0.5f, 10, 6);
  static const std::shared_ptr<Mesh> cinder = Meshes::RoundedBox({1, 1, 1}, 0.2f, 1, kCinder);
  switch (part) {
    case HazardPart::Brick: return {BrickMesh(), BrickMaterial(false)};
    case HazardPart::BrickLight: return {BrickMesh(), BrickMaterial(true)};
    case HazardPart::StripedBar: return {StripedBarMesh(), lit};
    case HazardPart::Steel: return {steel, lit};
    case HazardPart::Post: return {post, lit};
    case HazardPart::Ramp: return {RampMesh(), lit};
    case HazardPart::ArcDot: return {dot, glow};
    case HazardPart::Nozzle: return {NozzleMesh(), lit};
    case HazardPart::Cinder: return {cinder, lit};
    case HazardPart::Wardrobe: return {WardrobeMesh(), lit};
    case HazardPart::PathDash: return {dash, path};
  }
  return {steel, lit};
}

// A part's ground shadow in world units; a radius of 0 for parts that lie on the ground or float.
struct ShadowLook {
  float radius = 0;
  float opacity = 1;
  float depthRatio = 1;
};

ShadowLook ShadowOf(HazardPart part) {
  switch (part) {
    // Every brick of a wall casts a faint one: stacked, they darken the wall's foot like one shadow,
    // and each follows its brick when the wall bursts.
    case HazardPart::Brick:
    case HazardPart::BrickLight: return {0.42f, 0.3f, 0.6f};
    case HazardPart::Post:
    case HazardPart::Nozzle: return {0.35f};
    case HazardPart::Cinder: return {0.45f};
    case HazardPart::Wardrobe: return {0.9f, 1, 0.6f};
    default: return {};
  }
}

std::string LookName(HazardPart part) {
  for (const auto& entry : EnumEntries(part))
    if (entry.value == part) return std::string(entry.name) + " Look";
  return "Look";
}

}  // namespace

SceneObject& BuildHazardPart(Runtime& runtime, HazardPart part, Transform* parent) {
  const Look look = LookOf(part);
  SceneObject& object = engine::CreateChild(runtime, LookName(part), parent);
  engine::AddDrawing(object, look.mesh, look.material);
  if (const ShadowLook cast = ShadowOf(part); cast.radius > 0) {
    BlobShadow& shadow = object.AddComponent<BlobShadow>();
    shadow.radius = cast.radius;
    shadow.opacity = cast.opacity;
    shadow.depthRatio = cast.depthRatio;
    shadow.restWhereStarted = true;
  }
  return object;
}

void HazardModel::OnCreate() {
  if (GetTransform().Find(LookName(part))) return;
  BuildHazardPart(Owner().GetRuntime(), part, &GetTransform());
}

}  // namespace art
