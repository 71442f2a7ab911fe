/*
 * Turns an enemy skin or weapon value into what gets drawn. A skin is the shared enemy look with
 * some colours and the hair style overridden, so the body itself stays the enemy's. A weapon is a
 * mesh assembled from simple shapes, cached per weapon and hung under the right forearm. The enum
 * entries also name the looks and meshes, so renaming an entry renames those too.
 */
#include "game/art/enemy_skins.h"

#include <array>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/render/build_helpers.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/meshes.h"
#include "game/art/palette.h"

using namespace engine;

namespace art {
namespace {

constexpr Color kSteel{0.72f, 0.75f, 0.80f};
constexpr Color kWood{0.55f, 0.34f, 0.18f};
constexpr Color kOlive{0.36f, 0.46f, 0.22f};

// Searches the enum's entries for the value; one that has no entry gives an empty string, not an
// error.
template <class E>
std::string NameOf(E value) {
  for (const auto& entry : EnumEntries(value))
    if (entry.value == value) return std::string(entry.name);
  return {};
}

// Where the fist closes, in the forearm's space (the forearm's hand sphere).
constexpr Vector3 kGrip{0, -0.31f, 0.03f};

// Parts are placed along +y from the grip. A colour holds for the shapes added after it, so it
// must be set before its part.
std::shared_ptr<Mesh> MakeWeapon(EnemyWeapon weapon) {
  MeshBuilder b;
  switch (weapon) {
    case EnemyWeapon::None: return nullptr;
    case EnemyWeapon::Club:
      b.SetColor(kWood);
      Meshes::AddCylinder(b, {0, 0.12f, 0}, 0.035f, 0.3f, 8);
      Meshes::AddCapsule(b, {0, 0.42f, 0}, 0.075f, 0.36f, 8);
      break;
    case EnemyWeapon::Sword:
      b.SetColor(palette::kCharcoal);
      Meshes::AddCylinder(b, {0, 0.02f, 0}, 0.03f, 0.16f, 8);
      b.SetColor(palette::kGold);
      Meshes::AddBox(b, {0, 0.11f, 0}, {0.2f, 0.035f, 0.05f});
      b.SetColor(kSteel);
      // Taken as centre and full height, the blade runs from 0.42 - 0.29 = 0.13, just above the
      // guard, to 0.71, where the tip's cone begins (0.75 - 0.04).
      Meshes::AddBox(b, {0, 0.42f, 0}, {0.07f, 0.58f, 0.015f});
      Meshes::AddCone(b, {0, 0.75f, 0}, 0.05f, 0.08f, 4);
      break;
    case EnemyWeapon::Axe:
      b.SetColor(kWood);
      Meshes::AddCylinder(b, {0, 0.22f, 0}, 0.03f, 0.56f, 8);
      b.SetColor(kSteel);
      Meshes::AddBox(b, {0.09f, 0.44f, 0}, {0.16f, 0.2f, 0.025f});
      break;
  }
  return b.Build(std::string("EnemyWeapon.") + NameOf(weapon));
}

}  // namespace

HumanoidLook LookOfSkin(EnemySkin skin) {
  HumanoidLook look = HumanoidLook::Enemy();
  look.name = std::string("Enemy.") + NameOf(skin);
  // A field that a case leaves out keeps the enemy look's value: Bandit sets no shoes, for
  // example.
  switch (skin) {
    case EnemySkin::Brawler:
      // Darker than the bystanders' plain enemy look, whose red shirt it would otherwise share.
      look.shirt = palette::kCharcoal;
      look.accent = palette::kRed;
      look.pants = palette::kNavy;
      look.shoes = palette::kRed;
      break;
    case EnemySkin::Bandit:
      look.shirt = kOlive;
      look.accent = palette::kYellow;
      look.pants = palette::kNavy;
      look.cap = palette::kRed;
      look.hairStyle = HairStyle::Bandana;
      break;
    case EnemySkin::Knight:
      look.skin = palette::kSkin;
      look.shirt = kSteel;
      look.accent = palette::kRed;
      look.pants = palette::kCharcoal;
      look.shoes = kSteel;
      look.cap = kSteel;
      look.hairStyle = HairStyle::Helmet;
      break;
    case EnemySkin::Pirate:
      look.shirt = palette::kWhite;
      look.accent = palette::kRed;
      look.pants = palette::kNavy;
      look.shoes = palette::kCharcoal;
      look.cap = palette::kCharcoal;
      look.hairStyle = HairStyle::TopHat;
      break;
    case EnemySkin::Punk:
      look.skin = palette::kSkin;
      look.shirt = palette::kPurple;
      look.accent = palette::kPink;
      look.pants = palette::kCharcoal;
      look.shoes = palette::kPink;
      look.cap = palette::kPink;
      look.hairStyle = HairStyle::Mohawk;
      break;
  }
  return look;
}

std::shared_ptr<Mesh> WeaponMesh(EnemyWeapon weapon) {
  // Indexed by the enum's value, None 0 to Axe 3, so a fifth weapon needs a larger array. None's
  // slot stays null.
  static std::array<std::shared_ptr<Mesh>, 4> made;
  std::shared_ptr<Mesh>& mesh = made[static_cast<size_t>(weapon)];
  if (!mesh) mesh = MakeWeapon(weapon);
  return mesh;
}

void ArmHumanoid(Runtime& runtime, Humanoid& humanoid, EnemyWeapon weapon) {
  Transform* hand = humanoid.forearmR.Get();
  if (!hand) return;
  // The old weapon goes before the new mesh is looked up, so that None, which has no mesh, still
  // empties the hand.
  if (Transform* held = hand->Find(kWeaponObjectName)) Destroy(held->Owner());
  std::shared_ptr<Mesh> mesh = WeaponMesh(weapon);
  if (!mesh) return;
  static const std::shared_ptr<Material> material = Material::Create("EnemyWeapon", Shading::Lit);
  SceneObject& object = CreateChild(runtime, kWeaponObjectName, hand, kGrip);
  // Raised up and forward from the fist rather than hanging down the arm, so that it reads from
  // behind the runner.
  object.GetTransform().SetLocalRotation(EulerDegrees({30, 0, 0}));
  // The mesh's origin is the grip, so scaling keeps it in the fist: the sword's tip at 0.75 moves
  // out to 1.275.
  object.GetTransform().SetLocalScale({1.7f, 1.7f, 1.7f});
  AddDrawing(object, mesh, material);
}

}  // namespace art
