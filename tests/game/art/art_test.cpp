// The game's procedural art: the humanoid's bones and legs, the walls' batching, and a level-like
// picture that shows sky, track, runners, gates and walls where the camera should see them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/content/component_registry.h"
#include "engine/content/json_fields.h"
#include "engine/core/field_rules.h"
#include "engine/core/scene_object.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/recording_device.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "engine/render/world_text.h"
#include "game/art/art_components.h"
#include "game/art/brick_wall.h"
#include "game/art/brick_wall_model.h"
#include "game/art/enemy_skins.h"
#include "game/art/environments.h"
#include "game/art/gate.h"
#include "game/art/gate_model.h"
#include "game/art/humanoid.h"
#include "game/art/humanoid_model.h"
#include "game/art/magnet_model.h"
#include "game/art/pickups.h"
#include "game/art/track.h"
#include "game/art/track_strip.h"
#include "tests/engine/render/render_test_support.h"
#include "tests/support/test_runtime.h"

using namespace engine;
using namespace art;

namespace {

// A short level: the track, both runner looks, a pair of gates, a wall, pickups, an enemy and the boss.
void BuildLevel(Runtime& runtime) {
  // The shipped skies, first of them the day.
  const Status skies = LoadSkies(ContentFolder(testing_support::ShippedContentDir()));
  ASSERT_TRUE(skies) << skies.Error();
  const EnvironmentLook& day = EnvironmentLooks()[0];
  RenderSettings::skybox = day.sky;
  RenderSettings::fog = true;
  RenderSettings::fogColor = day.fogColor;
  RenderSettings::fogStartDistance = 25;
  RenderSettings::fogEndDistance = 90;
  RenderSettings::ambientLight = {0.55f, 0.55f, 0.62f};

  Camera& camera = render_test::AddCamera(runtime, {0, 5.0f, -5.5f}, {0, 1.2f, 7});
  camera.clearFlags = CameraClear::Skybox;
  camera.fieldOfView = 60;
  SceneObject& sun = runtime.CreateObject("Sun");
  sun.GetTransform().SetLocalEulerAngles({50, -35, 0});
  sun.AddComponent<Light>().intensity = 0.75f;

  TrackLook track;
  track.length = 100;
  BuildTrack(runtime, track).GetTransform().SetPosition({0, 0, -10});
  Humanoid a = BuildHumanoid(runtime, HumanoidLook::RunnerA());
  a.root->GetTransform().SetPosition({-0.9f, 0, 1.5f});
  Humanoid b = BuildHumanoid(runtime, HumanoidLook::RunnerB());
  b.root->GetTransform().SetPosition({0.9f, 0, 1.5f});
  b.legMeshL->SetBlendShapeWeight(0, 60);
  b.legMeshR->SetBlendShapeWeight(0, 60);
  b.model->GetTransform().SetLocalPosition({0, LegGrowth(HumanoidLook::RunnerB()) * 0.6f, 0});
  b.legsMaterial->SetFloat("_Mutation", 0.6f);

  GateLook good;
  good.label = "+20";
  BuildGate(runtime, good).GetTransform().SetPosition({-1.45f, 0, 9});
  GateLook bad;
  bad.positive = false;
  bad.label = "-10";
  BuildGate(runtime, bad).GetTransform().SetPosition({1.45f, 0, 9});
  BuildBrickWall(runtime).GetTransform().SetPosition({0, 0, 17});
  for (int i = 0; i < 4; ++i) {
    BuildGem(runtime).GetTransform().SetPosition({-1.5f, 0.6f, 4.5f + 1.2f * static_cast<float>(i)});
    BuildCoin(runtime).GetTransform().SetPosition({1.5f, 0.6f, 4.5f + 1.2f * static_cast<float>(i)});
  }
  for (int i = 0; i < 3; ++i)
    BuildHumanoid(runtime, HumanoidLook::Enemy())
        .root->GetTransform()
        .SetPositionAndRotation({-1.8f + 1.8f * static_cast<float>(i), 0, 24}, EulerDegrees({0, 180, 0}));
  BuildHumanoid(runtime, HumanoidLook::Boss())
      .root->GetTransform()
      .SetPositionAndRotation({0, 0, 34}, EulerDegrees({0, 180, 0}));
}

class ArtTest : public ::testing::Test, testing_support::FreshProcessState {
 protected:
  Runtime runtime;
};

TEST_F(ArtTest, HumanoidHasTheBonesAnimationTurns) {
  Humanoid h = BuildHumanoid(runtime, HumanoidLook::RunnerA());
  // These paths are a contract with whatever looks bones up by name: renaming or re-parenting a
  // part in the builder breaks the lookup, and the failure message gives the path that was lost.
  const char* bones[] = {"Model/Hips",
                         "Model/Hips/Spine",
                         "Model/Hips/Spine/Head",
                         "Model/Hips/Spine/ArmL",
                         "Model/Hips/Spine/ArmL/ForearmL",
                         "Model/Hips/Spine/ArmR/ForearmR",
                         "Model/Hips/LegL",
                         "Model/Hips/LegR",
                         "ShapePoint0",
                         "ShapePoint1"};
  for (const char* bone : bones) EXPECT_NE(h.root->GetTransform().Find(bone), nullptr) << bone;
  // Turning a bone moves the parts below it: the hand swings forward with the shoulder.
  Transform& forearm = *h.forearmR;
  const Vector3 before = forearm.Position();
  // The elbow hangs below the shoulder, so a quarter turn carries it forward and up by about the
  // length of the upper arm. Both distances must therefore grow.
  h.armR->SetLocalEulerAngles({-90, 0, 0});
  EXPECT_GT(forearm.Position().z - before.z, 0.2f);
  EXPECT_GT(forearm.Position().y - before.y, 0.2f);
}

TEST_F(ArtTest, LargerBlendWeightMakesTheLegsTaller) {
  Humanoid h = BuildHumanoid(runtime, HumanoidLook::RunnerA());
  SkinnedMesh& leg = *h.legMeshL;
  ASSERT_EQ(leg.BlendShapeCount(), 1);
  const float growth = LegGrowth(HumanoidLook::RunnerA());
  const float rest = leg.LocalBounds().Size().y;
  // Weights outside 0..100 extrapolate: -65 and 156 are the legs' extremes in play.
  const float weights[] = {-65, 0, 50, 100, 156};
  // Starting from 0 makes the first pass also check that the leg still has some height at -65,
  // where it is shorter than at rest by 0.65 of the growth.
  float previous = 0;
  for (float w : weights) {
    leg.SetBlendShapeWeight(0, w);
    const float height = leg.LocalBounds().Size().y;
    // Height is linear in the weight, with no clamping: 156 must give the rest height plus 1.56
    // times the growth.
    EXPECT_NEAR(height, rest + growth * w / 100.0f, 1e-3f) << "weight " << w;
    EXPECT_GT(height, previous) << "weight " << w;
    previous = height;
    // The top of the leg stays at the hip; only the foot goes down.
    EXPECT_NEAR(leg.LocalBounds().Max().y, leg.mesh->GetBounds().Max().y, 1e-4f);
  }
  // The markers the legs controller reads are as far apart as the legs grow at weight 100.
  EXPECT_NEAR(h.shapePoint1->Position().y - h.shapePoint0->Position().y, growth, 1e-5f);
}

TEST_F(ArtTest, TwoPlayerLooksDiffer) {
  const HumanoidLook a = HumanoidLook::RunnerA(), b = HumanoidLook::RunnerB();
  EXPECT_NE(a.name, b.name);
  EXPECT_NE(a.shirt, b.shirt);
  EXPECT_NE(a.pants, b.pants);
  EXPECT_NE(a.hairStyle, b.hairStyle);
  Humanoid ha = BuildHumanoid(runtime, a), hb = BuildHumanoid(runtime, b);
  // Materials are compared by identity. Looks must not share one, or tinting one runner's legs
  // would tint the other's; two runners of the same look must, so that no new material is made for
  // each build.
  EXPECT_NE(ha.legsMaterial, hb.legsMaterial) << "each look's legs tint on their own";
  EXPECT_EQ(ha.legsMaterial, BuildHumanoid(runtime, a).legsMaterial) << "runners of one look share it";
}

// A look prepared ahead (as the game does when it starts) is the one every later humanoid of that look
// wears; another look is made apart.
TEST_F(ArtTest, APreparedLookIsTheOneLaterHumanoidsWear) {
  const HumanoidLook knight = LookOfSkin(EnemySkin::Knight), pirate = LookOfSkin(EnemySkin::Pirate);
  PrepareHumanoidLook(knight);
  const Humanoid first = BuildHumanoid(runtime, knight), second = BuildHumanoid(runtime, knight);
  const Humanoid other = BuildHumanoid(runtime, pirate);
  ASSERT_TRUE(first.legMeshL && second.legMeshL && other.legMeshL);
  EXPECT_EQ(first.legMeshL->mesh, second.legMeshL->mesh);
  EXPECT_EQ(first.bodyMaterial, second.bodyMaterial);
  EXPECT_NE(first.legMeshL->mesh, other.legMeshL->mesh);
  EXPECT_NE(first.bodyMaterial, other.bodyMaterial);
}

TEST_F(ArtTest, WallsOfBricksDrawInTwoCallsAndTheirShadowsInOneHoweverManyThereAre) {
  RecordingDevice device;
  RenderSystem renderer(device);
  renderer.Attach(runtime);
  render_test::AddCamera(runtime, {0, 3, -12}, {0, 1, 0});
  BrickWallLook look;
  look.rows = 5;
  look.columns = 8;
  for (int i = 0; i < 4; ++i) BuildBrickWall(runtime, look).GetTransform().SetPosition({0, 0, 3.0f * i});
  runtime.Frame(1.0f / 60);
  // 4 walls of 5 x 8 bricks are 160 instances, and one further piece per wall makes 164. The 3
  // draws are two for the walls and one for their shadows, and more walls should raise the first
  // figure but not the second.
  EXPECT_EQ(renderer.Stats().instances, 4 * 5 * 8 + 4);
  EXPECT_EQ(renderer.Stats().meshDraws, 3);
  // The device and renderer are locals and die before the fixture's runtime, so the renderer has
  // to let go of the runtime first.
  renderer.Detach();
}

TEST_F(ArtTest, GateSaysItsValueFacingTheRunner) {
  GateLook look;
  look.label = "-10";
  look.positive = false;
  SceneObject& gate = BuildGate(runtime, look);
  Transform* label = gate.GetTransform().Find("Label");
  ASSERT_NE(label, nullptr);
  ASSERT_NE(label->Owner().GetComponent<WorldText>(), nullptr);
  EXPECT_EQ(label->Owner().GetComponent<WorldText>()->text, "-10");
  EXPECT_LT(label->LocalPosition().z, 0) << "the text is on the side the runner comes from";
  // The panel must carry the very material that the negative gates share, not an equal copy.
  EXPECT_EQ(gate.GetTransform().Find("Panel")->Owner().GetComponent<MeshRenderer>()->sharedMaterial,
            GatePanelMaterial(false));
}

TEST_F(ArtTest, ModelComponentsBuildTheirArtFromSceneSettingsOnce) {
  SceneObject& runner = runtime.CreateObject("Runner");
  SceneObject& gate = runtime.CreateObject("Gate");
  {
    // As a scene file loads: settings first, creation hooks when the batch closes.
    Runtime::CreationBatch batch(runtime);
    ASSERT_TRUE(ReadJsonText(R"({"look": "RunnerB"})", runner.AddComponent<HumanoidModel>()).Ok());
    ASSERT_TRUE(ReadJsonText(R"({"label": "-30", "positive": false})", gate.AddComponent<GateModel>()).Ok());
  }
  // The batch has closed and the parts exist. The root's name shows that the look was read before
  // the build.
  const Humanoid& parts = runner.GetComponent<HumanoidModel>()->Parts();
  ASSERT_TRUE(parts.legMeshL);
  EXPECT_EQ(parts.root->Name(), "RunnerB");
  EXPECT_EQ(parts.legsMaterial, parts.legMeshR->sharedMaterial);
  // The model builds its gate as a child, so the label is one level deeper than in a gate made by
  // BuildGate directly.
  EXPECT_EQ(gate.GetTransform().Find("Gate/Label")->Owner().GetComponent<WorldText>()->text, "-30");

  // A copy brings the built children along and does not build a second set.
  SceneObject& copy = runtime.Instantiate(runner);
  // One child is the copied root; a second build would make it two.
  EXPECT_EQ(copy.GetTransform().ChildCount(), 1);
  const Humanoid& copied = copy.GetComponent<HumanoidModel>()->Parts();
  ASSERT_TRUE(copied.legMeshL);
  // The copy's parts must point into its own children. References left on the original would make
  // animating the copy move the first runner.
  EXPECT_TRUE(copied.legL->IsChildOf(copy.GetTransform()));
  EXPECT_EQ(runtime.Instantiate(gate).GetTransform().ChildCount(), 1);
}

// Every level builds its track; a look built before hands out the meshes it made then, and any
// change of the look (a longer level, another colour) makes meshes of its own.
TEST_F(ArtTest, TracksOfOneLookShareTheirMeshesAndAnotherLookGetsItsOwn) {
  auto meshesOf = [&](const TrackLook& look) {
    SceneObject& track = BuildTrack(runtime, look);
    auto meshOf = [&](const char* part) {
      return track.GetTransform().Find(part)->Owner().GetComponent<MeshRenderer>()->mesh;
    };
    return std::pair{meshOf("Surface"), meshOf("Borders")};
  };
  TrackLook look;
  look.length = 80;
  const auto first = meshesOf(look);
  const auto again = meshesOf(look);
  EXPECT_EQ(first.first, again.first);
  EXPECT_EQ(first.second, again.second);
  EXPECT_NEAR(first.first->GetBounds().Size().z, 80, 1e-3f);

  TrackLook longer = look;
  longer.length = 140;
  TrackLook recoloured = look;
  recoloured.borderA = Color(0, 1, 0);
  for (const TrackLook& other : {longer, recoloured}) {
    const auto meshes = meshesOf(other);
    EXPECT_NE(meshes.first, first.first);
    EXPECT_NE(meshes.second, first.second);
  }
  EXPECT_NEAR(meshesOf(longer).first->GetBounds().Size().z, 140, 1e-3f);
}

// The borders are candy stripes: one closed box a stripe on each side, end to end along the whole
// length, each triangle facing out of its own box and the colours taking turns.
TEST_F(ArtTest, AnUncutBorderIsOneOutwardFacingBoxAStripeInTurnsOfColour) {
  for (const float length : {7.5f, 3.0f, 0.6f}) {
    SCOPED_TRACE(length);
    TrackLook look;
    look.length = length;
    SceneObject& track = BuildTrack(runtime, look);
    const Mesh& borders = *track.GetTransform().Find("Borders")->Owner().GetComponent<MeshRenderer>()->mesh;
    const int stripes = static_cast<int>(std::ceil(length));
    const float stripeLength = length / static_cast<float>(stripes);
    constexpr size_t kCorners = 36;  // six faces of two triangles
    ASSERT_EQ(borders.positions.size(), 2 * static_cast<size_t>(stripes) * kCorners);
    ASSERT_EQ(borders.indices.size(), borders.positions.size());
    for (size_t box = 0; box < 2 * static_cast<size_t>(stripes); ++box) {
      const int stripe = static_cast<int>(box) % stripes;
      const float side = box < static_cast<size_t>(stripes) ? -1.0f : 1.0f;
      const Vector3 centre(side * (look.width / 2 + look.borderWidth / 2), look.borderHeight / 2,
                           (static_cast<float>(stripe) + 0.5f) * stripeLength);
      const Vector3 half(look.borderWidth / 2, look.borderHeight / 2, stripeLength / 2);
      for (size_t corner = box * kCorners; corner < (box + 1) * kCorners; ++corner) {
        const Vector3 offset = borders.positions[corner] - centre;
        EXPECT_NEAR(std::abs(offset.x), half.x, 1e-4f) << "box " << box;
        EXPECT_NEAR(std::abs(offset.y), half.y, 1e-4f) << "box " << box;
        EXPECT_NEAR(std::abs(offset.z), half.z, 1e-4f) << "box " << box;
        EXPECT_EQ(borders.colors[corner], stripe % 2 == 0 ? look.borderA : look.borderB) << "box " << box;
      }
      for (size_t t = box * kCorners; t < (box + 1) * kCorners; t += 3) {
        const uint32_t a = borders.indices[t], b = borders.indices[t + 1], c = borders.indices[t + 2];
        ASSERT_TRUE(a / kCorners == box && b / kCorners == box && c / kCorners == box)
            << "a triangle of box " << box << " uses another's corners";
        const Vector3 pa = borders.positions[a], pb = borders.positions[b], pc = borders.positions[c];
        const Vector3 outward = (pa + pb + pc) / 3.0f - centre;
        // Front faces outside: the edges' plain cross product points out (the engine is left-handed), and
        // the normal with it.
        EXPECT_GT(glm::dot(glm::cross(pb - pa, pc - pa), outward), 0) << "box " << box << ", triangle " << t / 3;
        EXPECT_GT(glm::dot(borders.normals[a], outward), 0) << "box " << box << ", triangle " << t / 3;
      }
    }
  }
}

namespace {

/// True when a triangle of `mesh` lying flat at height `y` covers the point (x, z) from above.
bool FlatCover(const Mesh& mesh, float x, float z, float y) {
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const Vector3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]],
                  c = mesh.positions[mesh.indices[i + 2]];
    if (std::abs(a.y - y) > 1e-3f || std::abs(b.y - y) > 1e-3f || std::abs(c.y - y) > 1e-3f) continue;
    auto side = [&](const Vector3& p, const Vector3& q) { return (q.x - p.x) * (z - p.z) - (q.z - p.z) * (x - p.x); };
    const float d0 = side(a, b), d1 = side(b, c), d2 = side(c, a);
    if ((d0 >= 0 && d1 >= 0 && d2 >= 0) || (d0 <= 0 && d1 <= 0 && d2 <= 0)) return true;
  }
  return false;
}

}  // namespace

// A gap opens the track: no floor under the hole, the floor everywhere else, and the border of a side
// the hole reaches cut along it (the border of the other side stays).
TEST_F(ArtTest, AHoleInTheTrackLeavesNoFloorUnderItAndCutsTheBorderOfASideItReaches) {
  struct Case {
    const char* what;
    TrackHole hole;
    bool leftBorderCut, rightBorderCut;
  };
  const Case cases[] = {
      {"the left lane", {-3, 0, 20, 26}, true, false},
      {"the whole track", {-3, 3, 40.5f, 47.2f}, true, true},
      {"the middle, touching neither side", {-1, 1, 10, 12}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TrackLook look;
    look.length = 80;
    look.holes = {c.hole};
    SceneObject& track = BuildTrack(runtime, look);
    const Mesh& surface = *track.GetTransform().Find("Surface")->Owner().GetComponent<MeshRenderer>()->mesh;
    const Mesh& borders = *track.GetTransform().Find("Borders")->Owner().GetComponent<MeshRenderer>()->mesh;
    const float midZ = (c.hole.z0 + c.hole.z1) / 2, midX = (c.hole.x0 + c.hole.x1) / 2;
    for (float x : {c.hole.x0 + 0.05f, midX, c.hole.x1 - 0.05f})
      for (float z : {c.hole.z0 + 0.05f, midZ, c.hole.z1 - 0.05f})
        EXPECT_FALSE(FlatCover(surface, x, z, 0)) << "floor over the hole at " << x << ", " << z;
    for (float z : {c.hole.z0 - 0.05f, c.hole.z1 + 0.05f, 2.0f, 79.0f})
      EXPECT_TRUE(FlatCover(surface, midX, z, 0)) << "no floor beside the hole at z " << z;
    if (c.hole.x0 > -3) {
      EXPECT_TRUE(FlatCover(surface, c.hole.x0 - 0.05f, midZ, 0)) << "the floor left of it";
    }
    if (c.hole.x1 < 3) {
      EXPECT_TRUE(FlatCover(surface, c.hole.x1 + 0.05f, midZ, 0)) << "the floor right of it";
    }
    // The borders' tops, at their height, over the hole's middle.
    const float borderX = look.width / 2 + look.borderWidth / 2;
    EXPECT_EQ(!FlatCover(borders, -borderX, midZ, look.borderHeight), c.leftBorderCut);
    EXPECT_EQ(!FlatCover(borders, borderX, midZ, look.borderHeight), c.rightBorderCut);
    EXPECT_TRUE(FlatCover(borders, -borderX, c.hole.z0 - 0.3f, look.borderHeight)) << "the border before it";
  }
}

TEST_F(ArtTest, ModelComponentsAreRegisteredForSceneFilesUnderTheirNames) {
  RegisterArtComponents();
  RegisterArtComponents();  // twice is harmless
  for (const char* name :
       {"HumanoidModel", "TrackStrip", "GateModel", "BrickWallModel", "PickupModel", "MagnetModel", "HazardModel"}) {
    // The lookup and creation by type follow the way from a name in a scene file to a component.
    // The made component must report the same name, or the registry would hold one class under the
    // name of another.
    const ComponentBinding* binding = ComponentRegistry::Global().Find(name);
    ASSERT_NE(binding, nullptr) << name;
    Component& made = runtime.CreateObject(name).AddComponent(*binding->type);
    EXPECT_EQ(made.Type().name, name);
  }
}

// Reads `settings` into a new model on a new object, then returns what the rule check repaired and
// whether a second check finds the repaired value sound.
template <class Model>
std::pair<std::string, bool> RepairedModel(Runtime& runtime, std::string_view settings) {
  // The object's name is the start of the repair messages, so the expected texts in the table
  // begin with "Track:".
  SceneObject& track = runtime.CreateObject("Track");
  Model& model = track.AddComponent<Model>();
  // Reading has to succeed even for bad sizes, because the rules are checked in a separate step.
  // EXPECT is used since ASSERT returns from the function without a value and so needs one that
  // returns void.
  EXPECT_TRUE(ReadJsonText(settings, model).Ok());
  const Status first = RepairBrokenFields(model);
  // The first call put the default in place, so this one should find nothing to repair.
  const bool sound = RepairBrokenFields(model).IsOk();
  runtime.Destroy(track);
  return {first.IsOk() ? std::string() : first.Error(), sound};
}

TEST_F(ArtTest, ModelSizesThatCannotBeBuiltGoBackToTheirDefaults) {
  RegisterArtComponents();  // messages name the classes as scene files write them
  using Repair = std::pair<std::string, bool> (*)(Runtime&, std::string_view);
  struct Case {
    // A plain function pointer lets one table hold instances of the template for different models.
    Repair repair;
    const char* settings;
    const char* message;
  };
  // Zero is refused for sizes that must be positive, such as width and rows, while the rule for
  // zoneRadius allows it and is tested with -1. The string "Infinity" reads as an infinite float,
  // which is greater than zero and still has to be refused.
  const Case cases[] = {
      {RepairedModel<TrackStrip>, R"({"length": -20})",
       "Track: TrackStrip.length must be a positive number (got -20), using 120"},
      {RepairedModel<TrackStrip>, R"({"width": 0})",
       "Track: TrackStrip.width must be a positive number (got 0), using 6"},
      {RepairedModel<GateModel>, R"({"height": "Infinity"})",
       "Track: GateModel.height must be a positive number (got Infinity), using 2.4"},
      {RepairedModel<BrickWallModel>, R"({"rows": 0})",
       "Track: BrickWallModel.rows must be a positive number (got 0), using 6"},
      {RepairedModel<MagnetModel>, R"({"zoneRadius": -1})",
       "Track: MagnetModel.zoneRadius must be finite and not negative (got -1), using 1.6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    const auto [message, sound] = c.repair(runtime, c.settings);
    EXPECT_EQ(message, c.message);
    EXPECT_TRUE(sound) << "the repair leaves a value the rule accepts";
  }
}

TEST_F(ArtTest, LevelPictureShowsSkyTrackAndRunners) {
  std::string why;
  auto platform = render_test::MakeHeadless(270, 480, why, 4);
  REQUIRE_PLATFORM(platform, why);
  BuildLevel(runtime);
  platform->RunFrame(runtime);
  auto shot = platform->CaptureFrame();
  ASSERT_TRUE(shot.IsOk()) << shot.Error();
  const Image& image = shot.Value();
  // With the variable set, the picture is also saved in that folder for a person to look at;
  // otherwise the test writes no file.
  if (const char* out = std::getenv("LONGSTRIDE_RENDER_OUT")) {
    ASSERT_TRUE(image.SavePng((std::filesystem::path(out) / "level.png").string()).IsOk());
  }
  // Sky at the top: the day sky's blue.
  const Color sky = image.ScreenPixel(135, 470);
  EXPECT_GT(sky.b, sky.r + 0.1f);
  // The track's light surface at the bottom middle, between the runners.
  const Color track = image.ScreenPixel(135, 20);
  EXPECT_GT(track.r, 0.6f);
  EXPECT_GT(track.g, 0.6f);
  // The runners' shirts: orange on the left, mint on the right of the lower half.
  int orange = 0, mint = 0;
  // Counts pixels by colour range, since exact positions and shades change with lighting and pose.
  // The rows 60 to 239 stay in the lower half, and each shirt counts just on its own side of the
  // middle column, so swapped runners would fail.
  for (int y = 60; y < 240; ++y) {
    for (int x = 0; x < 270; ++x) {
      const Color c = image.ScreenPixel(x, y);
      if (c.r > 0.7f && c.g > 0.3f && c.g < 0.6f && c.b < 0.25f && x < 135) ++orange;
      if (c.g > 0.6f && c.b > 0.5f && c.r < 0.35f && x > 135) ++mint;
    }
  }
  EXPECT_GT(orange, 50);
  EXPECT_GT(mint, 50);
  // Guards the batching across a whole level: pieces that stop sharing a mesh or material would
  // show up as more draw calls.
  EXPECT_LT(platform->Renderer()->Stats().drawCalls, 60) << "a level draws in few calls";
}

}  // namespace
