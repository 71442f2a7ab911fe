/*
 * Makes the gem and coin meshes, their glowing materials, and the objects that draw them. Meshes
 * and materials are created on first use and shared by all pickups, with the facet colours stored
 * in the mesh, so one material serves the whole gem. Each builder creates a named object, attaches
 * the shared drawing and then adds a blob shadow sized for that pickup.
 */
#include "game/art/pickups.h"

#include <cmath>
#include <vector>

#include "engine/render/blob_shadow.h"
#include "engine/render/build_helpers.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/meshes.h"
#include "game/art/palette.h"

using namespace engine;

namespace art {
namespace {
constexpr float kPi = 3.14159265358979f;
void AddPickupShadow(SceneObject& pickup, float radius) {
  BlobShadow& shadow = pickup.AddComponent<BlobShadow>();
  shadow.radius = radius;
  // Hovering is their rest: the shadow fades only as a coin flies off to the counter.
  shadow.restWhereStarted = true;
  shadow.opacity = 0.8f;
}
}  // namespace

std::shared_ptr<Mesh> GemMesh() {
  static const std::shared_ptr<Mesh> mesh = [] {
    // A brilliant cut: a flat table, a short crown to the girdle, a deep pavilion to the point.
    const int sides = 8;
    // Heights are measured from the origin: the crown rises 0.11 from girdle to table, and the
    // pavilion drops 0.37 to the point.
    const float girdle = 0.3f, table = 0.17f, top = 0.16f, girdleY = 0.05f, bottom = -0.32f;
    MeshBuilder b;
    std::vector<Vector3> tableRing, girdleRing;
    for (int i = 0; i < sides; ++i) {
      const float a = 2 * kPi * static_cast<float>(i) / sides;
      tableRing.push_back({table * std::cos(a), top, table * std::sin(a)});
      // The girdle is turned half a step, 22.5 degrees for 8 sides, so girdle corner i lies midway
      // between table corners i and i + 1. The crown triangles below rely on this offset.
      girdleRing.push_back({girdle * std::cos(a + kPi / sides), girdleY, girdle * std::sin(a + kPi / sides)});
    }
    b.SetColor({0.75f, 1.0f, 1.0f});
    b.AddPolygon(tableRing, {0, 1, 0});
    for (int i = 0; i < sides; ++i) {
      const int n = (i + 1) % sides;
      // The ring is centred on the y axis, so the x and z of a facet's centre point outwards; the
      // fixed y of 0.6 tilts the direction upwards.
      const Vector3 out = (tableRing[i] + tableRing[n] + girdleRing[i]) / 3.0f;
      b.SetColor(i % 2 == 0 ? Color(0.55f, 0.95f, 1.0f) : Color(0.35f, 0.85f, 1.0f));
      b.AddTriangle(tableRing[i], tableRing[n], girdleRing[i], {out.x, 0.6f, out.z});
      // This triangle fills the gap between neighbouring crown facets, with its point at the
      // table. Adding sides - 1 steps back one corner without going negative: i = 0 gives 7, where
      // (0 - 1) % 8 would give -1.
      const Vector3 out2 = (girdleRing[i] + girdleRing[(i + sides - 1) % sides] + tableRing[i]) / 3.0f;
      b.AddTriangle(girdleRing[(i + sides - 1) % sides], girdleRing[i], tableRing[i], {out2.x, 0.6f, out2.z});
      b.SetColor(i % 2 == 0 ? Color(0.15f, 0.65f, 0.95f) : Color(0.25f, 0.75f, 1.0f));
      const Vector3 mid = (girdleRing[i] + girdleRing[n]) * 0.5f;
      // One long facet per girdle edge runs to the shared bottom point, with its direction tilted
      // downwards.
      b.AddTriangle(girdleRing[i], girdleRing[n], {0, bottom, 0}, {mid.x, -0.4f, mid.z});
    }
    return b.Build("Gem");
  }();
  return mesh;
}

std::shared_ptr<Mesh> CoinMesh() {
  static const std::shared_ptr<Mesh> mesh = [] {
    MeshBuilder b;
    // A cylinder turned to face along z, with a raised rim and a star-shaped boss in the middle.
    const Matrix4 upright = glm::rotate(Matrix4(1), kPi * 0.5f, Vector3(1, 0, 0));
    // A quarter turn about x carries the cylinder's y axis onto z, so its height becomes the
    // coin's thickness.
    b.SetTransform(upright);
    b.SetColor(palette::kGold);
    Meshes::AddCylinder(b, {0, 0, 0}, 0.3f, 0.08f, 16);
    b.SetColor({1.0f, 0.88f, 0.35f});
    // The narrower disc is 0.02 thicker, so its faces stand clear of the wide disc's instead of
    // lying in the same plane.
    Meshes::AddCylinder(b, {0, 0, 0}, 0.2f, 0.1f, 16);
    return b.Build("Coin");
  }();
  return mesh;
}

std::shared_ptr<Material> GemMaterial() {
  static const std::shared_ptr<Material> material = [] {
    auto m = Material::Create("Gem", Shading::Lit);
    m->SetFloat("_Emission", 0.25f);
    return m;
  }();
  return material;
}

std::shared_ptr<Material> CoinMaterial() {
  static const std::shared_ptr<Material> material = [] {
    auto m = Material::Create("Coin", Shading::Lit);
    m->SetFloat("_Emission", 0.2f);
    return m;
  }();
  return material;
}

SceneObject& BuildGem(Runtime& runtime, Transform* parent) {
  SceneObject& gem = engine::CreateChild(runtime, "Gem", parent);
  engine::AddDrawing(gem, GemMesh(), GemMaterial());
  AddPickupShadow(gem, 0.32f);
  return gem;
}

SceneObject& BuildCoin(Runtime& runtime, Transform* parent) {
  SceneObject& coin = engine::CreateChild(runtime, "Coin", parent);
  engine::AddDrawing(coin, CoinMesh(), CoinMaterial());
  AddPickupShadow(coin, 0.28f);
  return coin;
}

}  // namespace art
