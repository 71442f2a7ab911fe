/*
 * Builds the low-poly people out of coloured boxes, capsules, spheres and cones, and hangs them on
 * the engine's humanoid rig. A look goes through AssetsOf, which makes its five meshes and two
 * materials on the first request and hands out the same set afterwards. BuildHumanoid then has the
 * rig builder call back for its bones to attach those parts, DressHumanoid swaps the parts on
 * bones that already stand, and FindHumanoid gathers the same handles again from an existing tree.
 * Each mesh is modelled around its own bone's pivot, so the sizes in the mesh makers and the
 * proportions given to the rig have to be changed together.
 */
#include "game/art/humanoid.h"

#include <map>

#include "engine/core/scene_object.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/build_helpers.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/meshes.h"
#include "game/art/palette.h"

using namespace engine;

namespace art {
namespace {

// Placement of the bones, world units at bulk 1.
constexpr float kShoeHeight = 0.11f;
// These three go to the rig unchanged for every look; bulk widens only the sideways offsets, so a
// broad figure has its neck, shoulders and elbows at the same heights above the spine as a slim
// one.
constexpr float kSpineToShoulder = 0.52f;
constexpr float kSpineToNeck = 0.6f;
constexpr float kUpperArm = 0.3f;

// The parts of one look. Left and right limbs share a mesh, and the legs have a material of their
// own so that they can be tinted without the rest of the body.
struct LookAssets {
  std::shared_ptr<Mesh> torso, head, upperArm, forearm, leg;
  std::shared_ptr<Material> body, legs;
};

// Modelled from the spine bone upwards, with the chest ending at 0.59, just under the neck at
// kSpineToNeck. Bulk stretches the width only: the chest is 0.5 wide for a runner and 0.75 at bulk
// 1.5, with the same depth.
std::shared_ptr<Mesh> MakeTorso(const HumanoidLook& look) {
  MeshBuilder b;
  const float w = 0.5f * look.bulk;
  b.SetColor(look.pants);
  Meshes::AddRoundedBox(b, {0, 0.02f, 0}, {w * 0.9f, 0.2f, 0.27f}, 0.07f, 1);
  b.SetColor(look.shirt);
  Meshes::AddRoundedBox(b, {0, 0.34f, 0}, {w, 0.5f, 0.3f}, 0.08f, 2);
  b.SetColor(look.accent);
  // The stripe is 0.012 wider and deeper than the chest, so it stands 0.006 proud on each side; at
  // equal size the two surfaces would flicker into each other.
  Meshes::AddRoundedBox(b, {0, 0.38f, 0}, {w + 0.012f, 0.07f, 0.312f}, 0.035f, 1);
  return b.Build(look.name + ".Torso");
}

// The origin is the neck bone. Bulk plays no part here, so a broad look keeps a head of the
// ordinary size, and the hair and hats below are fitted to this one skull.
std::shared_ptr<Mesh> MakeHead(const HumanoidLook& look) {
  MeshBuilder b;
  b.SetColor(look.skin);
  Meshes::AddCylinder(b, {0, 0.03f, 0}, 0.065f, 0.12f, 8);
  Meshes::AddRoundedBox(b, {0, 0.24f, 0}, {0.34f, 0.36f, 0.33f}, 0.11f, 2);
  // Eyes on the front (+z), so that the runner reads as facing the way it runs.
  b.SetColor(palette::kCharcoal);
  // The skull's front lies at z = 0.165 and the eyes reach 0.177, so they stand out of the face
  // instead of sinking into it.
  Meshes::AddBox(b, {-0.075f, 0.255f, 0.167f}, {0.065f, 0.1f, 0.02f});
  Meshes::AddBox(b, {0.075f, 0.255f, 0.167f}, {0.065f, 0.1f, 0.02f});
  switch (look.hairStyle) {
    case HairStyle::Short:
      b.SetColor(look.hair);
      Meshes::AddRoundedBox(b, {0, 0.39f, -0.01f}, {0.36f, 0.13f, 0.35f}, 0.06f, 1);
      Meshes::AddRoundedBox(b, {0, 0.3f, -0.14f}, {0.36f, 0.22f, 0.08f}, 0.04f, 1);
      break;
    case HairStyle::Cap:
      b.SetColor(look.cap);
      Meshes::AddRoundedBox(b, {0, 0.4f, -0.005f}, {0.37f, 0.13f, 0.36f}, 0.06f, 1);
      Meshes::AddBox(b, {0, 0.36f, 0.23f}, {0.3f, 0.03f, 0.16f});
      b.SetColor(look.hair);
      Meshes::AddRoundedBox(b, {0, 0.28f, -0.15f}, {0.35f, 0.16f, 0.06f}, 0.03f, 1);
      break;
    case HairStyle::Ponytail:
      b.SetColor(look.hair);
      Meshes::AddRoundedBox(b, {0, 0.39f, -0.01f}, {0.36f, 0.13f, 0.35f}, 0.06f, 1);
      Meshes::AddRoundedBox(b, {0, 0.3f, -0.14f}, {0.36f, 0.22f, 0.08f}, 0.04f, 1);
      Meshes::AddSphere(b, {0, 0.33f, -0.21f}, 0.08f, 8, 6);
      Meshes::AddCapsule(b, {0, 0.17f, -0.24f}, 0.06f, 0.26f, 8);
      b.SetColor(look.accent);
      Meshes::AddCylinder(b, {0, 0.29f, -0.225f}, 0.065f, 0.04f, 8);
      break;
    case HairStyle::Bald: break;
    case HairStyle::Horns:
      b.SetColor(look.hair);
      Meshes::AddCone(b, {-0.13f, 0.47f, 0.02f}, 0.055f, 0.2f, 8);
      Meshes::AddCone(b, {0.13f, 0.47f, 0.02f}, 0.055f, 0.2f, 8);
      // A heavy brow over the eyes, so that the face reads as a scowl from afar.
      b.SetColor(palette::kCharcoal);
      Meshes::AddBox(b, {0, 0.33f, 0.168f}, {0.24f, 0.035f, 0.02f});
      break;
    case HairStyle::Helmet:
      // A dome over the head with a crest and a brow guard that shades the eyes.
      b.SetColor(look.cap);
      Meshes::AddRoundedBox(b, {0, 0.37f, -0.005f}, {0.39f, 0.2f, 0.38f}, 0.09f, 2);
      Meshes::AddBox(b, {0, 0.31f, 0.18f}, {0.4f, 0.05f, 0.04f});
      b.SetColor(look.accent);
      Meshes::AddBox(b, {0, 0.5f, -0.02f}, {0.05f, 0.09f, 0.34f});
      break;
    case HairStyle::Bandana:
      b.SetColor(look.hair);
      Meshes::AddRoundedBox(b, {0, 0.3f, -0.14f}, {0.36f, 0.22f, 0.08f}, 0.04f, 1);
      b.SetColor(look.cap);
      Meshes::AddRoundedBox(b, {0, 0.38f, -0.005f}, {0.37f, 0.14f, 0.36f}, 0.06f, 1);
      // The knot and its two tails at the back.
      Meshes::AddSphere(b, {0, 0.36f, -0.2f}, 0.05f, 8, 6);
      Meshes::AddBox(b, {-0.04f, 0.28f, -0.22f}, {0.05f, 0.14f, 0.02f});
      Meshes::AddBox(b, {0.05f, 0.29f, -0.22f}, {0.05f, 0.12f, 0.02f});
      break;
    case HairStyle::TopHat:
      b.SetColor(look.hair);
      Meshes::AddRoundedBox(b, {0, 0.3f, -0.14f}, {0.36f, 0.22f, 0.08f}, 0.04f, 1);
      b.SetColor(look.cap);
      Meshes::AddCylinder(b, {0, 0.43f, 0}, 0.27f, 0.03f, 12);
      Meshes::AddCylinder(b, {0, 0.56f, 0}, 0.16f, 0.26f, 12);
      b.SetColor(look.accent);
      // The hat band's radius is 0.005 more than the crown's 0.16, which keeps it visible around
      // it.
      Meshes::AddCylinder(b, {0, 0.47f, 0}, 0.165f, 0.05f, 12, false);
      break;
    case HairStyle::Mohawk:
      // A shaved head with a tall crest from the brow to the nape.
      b.SetColor(look.cap);
      Meshes::AddRoundedBox(b, {0, 0.47f, -0.03f}, {0.07f, 0.16f, 0.34f}, 0.03f, 1);
      break;
  }
  return b.Build(look.name + ".Head");
}

// Hangs down from the shoulder, the wider sleeve covering the top of the bare arm. Bulk thickens
// the arm but does not lengthen it, because the elbow stays kUpperArm below the shoulder.
std::shared_ptr<Mesh> MakeUpperArm(const HumanoidLook& look) {
  MeshBuilder b;
  b.SetColor(look.shirt);
  Meshes::AddCapsule(b, {0, -0.1f, 0}, 0.08f * look.bulk, 0.26f, 8);
  b.SetColor(look.skin);
  Meshes::AddCapsule(b, {0, -0.2f, 0}, 0.065f * look.bulk, 0.22f, 8);
  return b.Build(look.name + ".UpperArm");
}

std::shared_ptr<Mesh> MakeForearm(const HumanoidLook& look) {
  MeshBuilder b;
  b.SetColor(look.skin);
  Meshes::AddCapsule(b, {0, -0.13f, 0}, 0.06f * look.bulk, 0.28f, 8);
  Meshes::AddSphere(b, {0, -0.31f, 0.01f}, 0.075f * look.bulk, 8, 6);
  return b.Build(look.name + ".Forearm");
}

// Hangs from the hip at y = 0 with the sole at -legLength, so the foot meets the ground when the
// hip stands legLength above it.
std::shared_ptr<Mesh> MakeLeg(const HumanoidLook& look) {
  const float length = look.legLength;
  const float ankle = length - kShoeHeight;
  MeshBuilder b;
  b.SetColor(look.pants);
  Meshes::AddCapsule(b, {0, -0.15f, 0}, 0.105f * look.bulk, 0.36f, 8);
  b.SetColor(look.skin);
  // The shin spans from 0.2 below the hip to the ankle, 0.49 for a leg of 0.8; the extra 0.1 in
  // the capsule's height runs it on into the trousers and the shoe, leaving no gap.
  const float shin = ankle - 0.2f;
  Meshes::AddCapsule(b, {0, -0.2f - shin * 0.5f, 0}, 0.075f * look.bulk, shin + 0.1f, 8);
  b.SetColor(look.shoes);
  Meshes::AddRoundedBox(b, {0, -length + kShoeHeight * 0.55f, 0.05f}, {0.17f * look.bulk, kShoeHeight, 0.3f}, 0.04f, 1);
  b.SetColor(palette::kCharcoal);
  Meshes::AddBox(b, {0, -length + 0.012f, 0.05f}, {0.172f * look.bulk, 0.024f, 0.302f});
  std::shared_ptr<Mesh> leg = b.Build(look.name + ".Leg");

  // Blend shape 0: the leg above the ankle stretches down evenly, the shoe moves down whole, so at
  // weight 100 the leg is `growth` longer with its foot unchanged.
  const float growth = LegGrowth(look);
  BlendShape shape;
  shape.name = "Length";
  shape.deltaPositions.reserve(leg->positions.size());
  for (const Vector3& p : leg->positions) {
    const float depth = -p.y;
    // Clamped at both ends: vertices above the hip stay put, and those below the ankle move by the
    // full growth. With a leg of 0.8 the ankle is at 0.69, so a vertex 0.345 down gets a share of
    // 0.5 and drops 0.4 at weight 100.
    const float share = depth <= 0 ? 0 : depth >= ankle ? 1 : depth / ankle;
    shape.deltaPositions.push_back({0, -growth * share, 0});
  }
  // The deltas match the mesh's positions index by index, so nothing may add or reorder vertices
  // after the loop.
  leg->blendShapes.push_back(std::move(shape));
  leg->MarkChanged();
  return leg;
}

// The look's name alone is the key: a second look with the same name but other colours or sizes
// gets the first one's parts. Entries are never removed and a std::map keeps its elements in
// place, so the returned reference stays valid while other looks are added.
const LookAssets& AssetsOf(const HumanoidLook& look) {
  static std::map<std::string, LookAssets> cache;
  auto found = cache.find(look.name);
  if (found != cache.end()) return found->second;
  LookAssets assets;
  assets.torso = MakeTorso(look);
  assets.head = MakeHead(look);
  assets.upperArm = MakeUpperArm(look);
  assets.forearm = MakeForearm(look);
  assets.leg = MakeLeg(look);
  assets.body = Material::Create(look.name + ".Body", Shading::Lit);
  assets.legs = Material::Create(look.name + ".Legs", Shading::Lit);
  return cache.emplace(look.name, std::move(assets)).first->second;
}

}  // namespace

// Used both for the blend shape and for the height of ShapePoint1, so that the marker agrees with
// what the mesh does.
float LegGrowth(const HumanoidLook& look) { return look.legLength; }

void PrepareHumanoidLook(const HumanoidLook& look) { AssetsOf(look); }

Humanoid FindHumanoid(SceneObject& root) {
  Humanoid h;
  // Fills only the rig part of the handle; the look's own parts are looked up below.
  static_cast<HumanoidRig&>(h) = FindHumanoidRig(root);
  h.shapePoint0 = root.GetTransform().Find("ShapePoint0");
  h.shapePoint1 = root.GetTransform().Find("ShapePoint1");
  if (h.legL) h.legMeshL = h.legL->Owner().GetComponent<SkinnedMesh>();
  if (h.legR) h.legMeshR = h.legR->Owner().GetComponent<SkinnedMesh>();
  // Reading the left leg is enough, as building and dressing give both legs the same material.
  if (h.legMeshL) h.legsMaterial = h.legMeshL->sharedMaterial;
  if (h.spine)
    if (const MeshRenderer* torso = h.spine->Owner().GetComponent<MeshRenderer>())
      h.bodyMaterial = torso->sharedMaterial;
  return h;
}

// Bones without a renderer are skipped. The markers and the ground shadow are left as the first
// look set them.
void DressHumanoid(Humanoid& humanoid, const HumanoidLook& look) {
  const LookAssets& assets = AssetsOf(look);
  auto dress = [&](const Ref<Transform>& bone, const std::shared_ptr<Mesh>& mesh) {
    if (!bone) return;
    if (MeshRenderer* part = bone->Owner().GetComponent<MeshRenderer>()) {
      part->mesh = mesh;
      part->sharedMaterial = assets.body;
    }
  };
  dress(humanoid.spine, assets.torso);
  dress(humanoid.head, assets.head);
  dress(humanoid.armL, assets.upperArm);
  dress(humanoid.armR, assets.upperArm);
  dress(humanoid.forearmL, assets.forearm);
  dress(humanoid.forearmR, assets.forearm);
  for (const Ref<SkinnedMesh>& leg : {humanoid.legMeshL, humanoid.legMeshR}) {
    if (SkinnedMesh* mesh = leg.Get()) {
      mesh->mesh = assets.leg;
      mesh->sharedMaterial = assets.legs;
    }
  }
  // The handle must follow the new look, or a later tint through it would colour the old look's
  // material.
  humanoid.bodyMaterial = assets.body;
  humanoid.legsMaterial = assets.legs;
}

// What a look does not set keeps the default of HumanoidLook, here the skin, a bulk of 1 and legs
// of 0.8. A new look needs a name of its own, since parts are cached by it.
HumanoidLook HumanoidLook::RunnerA() {
  HumanoidLook look;
  look.name = "RunnerA";
  look.shirt = palette::kOrange;
  look.accent = palette::kWhite;
  look.pants = palette::kNavy;
  look.shoes = palette::kWhite;
  look.cap = palette::kRed;
  look.hair = palette::kHairBrown;
  look.hairStyle = HairStyle::Cap;
  return look;
}

HumanoidLook HumanoidLook::RunnerB() {
  HumanoidLook look;
  look.name = "RunnerB";
  look.shirt = palette::kMint;
  look.accent = palette::kYellow;
  look.pants = palette::kPurple;
  look.shoes = palette::kPink;
  look.hair = palette::kHairBlond;
  look.hairStyle = HairStyle::Ponytail;
  return look;
}

// Keeps the default bulk and leg length.
HumanoidLook HumanoidLook::Enemy() {
  HumanoidLook look;
  look.name = "Enemy";
  look.skin = palette::kSkinDark;
  look.shirt = palette::kRed;
  look.accent = palette::kCharcoal;
  look.pants = palette::kCharcoal;
  look.shoes = palette::kCharcoal;
  look.hair = palette::kCharcoal;
  look.hairStyle = HairStyle::Short;
  return look;
}

HumanoidLook HumanoidLook::Boss() {
  HumanoidLook look;
  look.name = "Boss";
  look.skin = {0.62f, 0.80f, 0.45f};
  look.shirt = {0.32f, 0.18f, 0.46f};
  look.accent = palette::kGold;
  look.pants = palette::kCharcoal;
  look.shoes = palette::kGold;
  look.hair = {0.96f, 0.92f, 0.82f};
  look.hairStyle = HairStyle::Horns;
  look.bulk = 1.5f;
  look.legLength = 0.9f;
  return look;
}

Humanoid BuildHumanoid(Runtime& runtime, const HumanoidLook& look, Transform* parent) {
  const LookAssets& assets = AssetsOf(look);
  Runtime::CreationBatch batch(runtime);
  HumanoidProportions proportions;
  proportions.legLength = look.legLength;
  proportions.spineToNeck = kSpineToNeck;
  proportions.spineToShoulder = kSpineToShoulder;
  // Half the chest's width plus 0.07, which sets the arm beside the chest: 0.32 at bulk 1 and
  // 0.445 at 1.5.
  proportions.shoulderOffset = 0.25f * look.bulk + 0.07f;
  proportions.hipOffset = 0.12f * look.bulk;
  proportions.upperArm = kUpperArm;

  Humanoid h;
  // Runs while the rig is being built and stores the leg meshes straight into h, which is why h is
  // declared before it.
  auto dress = [&](HumanoidBone bone, SceneObject& object) {
    switch (bone) {
      case HumanoidBone::Spine: AddDrawing(object, assets.torso, assets.body); break;
      case HumanoidBone::Head: AddDrawing(object, assets.head, assets.body); break;
      case HumanoidBone::ArmL:
      case HumanoidBone::ArmR: AddDrawing(object, assets.upperArm, assets.body); break;
      case HumanoidBone::ForearmL:
      case HumanoidBone::ForearmR: AddDrawing(object, assets.forearm, assets.body); break;
      case HumanoidBone::LegL: h.legMeshL = AddDrawing<SkinnedMesh>(object, assets.leg, assets.legs); break;
      case HumanoidBone::LegR: h.legMeshR = AddDrawing<SkinnedMesh>(object, assets.leg, assets.legs); break;
    }
  };
  // Assigning through the base leaves the leg meshes that the callback has just stored in h
  // untouched.
  static_cast<HumanoidRig&>(h) = BuildHumanoidRig(runtime, look.name, proportions, parent, dress);

  Transform& root = h.root->GetTransform();
  // The markers hang from the root and not from Model, so lifting or scaling the model does not
  // move them.
  h.shapePoint0 = CreateChild(runtime, "ShapePoint0", &root, {0, 0, 0}).GetTransform();
  h.shapePoint1 = CreateChild(runtime, "ShapePoint1", &root, {0, LegGrowth(look), 0}).GetTransform();
  h.bodyMaterial = assets.body;
  h.legsMaterial = assets.legs;
  // The root stands at the feet, so the shadow's height is the jump's.
  BlobShadow& shadow = h.root->AddComponent<BlobShadow>();
  shadow.radius = 0.3f + 0.2f * look.bulk;
  shadow.depthRatio = 0.8f;
  return h;
}

}  // namespace art
