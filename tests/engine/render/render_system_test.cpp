// What the render system asks the device for, seen through the recording device: batching by mesh
// and material, culling, the order of passes and which components count.
#include "engine/render/render_system.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/meshes.h"
#include "engine/render/particle_system.h"
#include "engine/render/recording_device.h"
#include "engine/render/render_settings.h"
#include "engine/render/skinned_mesh.h"
#include "engine/render/world_text.h"
#include "tests/engine/render/render_test_support.h"

using namespace engine;
using render_test::AddCamera;
using render_test::AddRenderer;
using Kind = DrawRecord::Kind;

namespace {

// Runs real frames of a Runtime against a RecordingDevice, so the tests compare draw records
// instead of pixels. The member order matters: `renderer` is built from `device`, so `device` must
// be declared before it, which also makes it outlive the renderer. The FreshProcessState base is
// constructed before all three members and destroyed after them.
class RenderSystemTest : public ::testing::Test, testing_support::FreshProcessState {
 protected:
  void SetUp() override {
    // The viewport and aspect checks below are worked out from this 200 x 100 screen.
    Screen::width = 200;
    Screen::height = 100;
    renderer.Attach(runtime);
  }
  // TearDown runs before the fixture's members are destroyed, so the renderer lets go of the
  // runtime while both are still alive.
  void TearDown() override { renderer.Detach(); }
  void Frame() { runtime.Frame(1.0f / 60); }
  // The pointers lead into the device's own records, and those are replaced by the next frame, so
  // call this again after each Frame() instead of keeping an old result.
  std::vector<const DrawRecord*> Draws(Kind kind) const {
    std::vector<const DrawRecord*> found;
    for (const DrawRecord& r : device.Records())
      if (r.kind == kind) found.push_back(&r);
    return found;
  }

  Runtime runtime;
  RecordingDevice device;
  RenderSystem renderer{device};
};

TEST_F(RenderSystemTest, FiveHundredObjectsSharingMeshAndMaterialAreOneDraw) {
  AddCamera(runtime, {0, 30, -40}, {0, 0, 40});
  auto material = Material::Create("Shared");
  // A grid of 20 columns and 25 rows: x runs from -10 to 9 and, through the integer division, z
  // from 0 to 72. The camera must see the whole grid, since a single culled box would break the
  // count of 500.
  for (int i = 0; i < 500; ++i)
    AddRenderer(runtime, "Box", {static_cast<float>(i % 20) - 10, 0, static_cast<float>(i / 20) * 3}, material);
  Frame();
  ASSERT_EQ(Draws(Kind::Meshes).size(), 1u);
  EXPECT_EQ(Draws(Kind::Meshes)[0]->instances.size(), 500u);
  EXPECT_EQ(renderer.Stats().instances, 500);
  EXPECT_EQ(renderer.Stats().drawCalls, 1);
}

TEST_F(RenderSystemTest, EachMeshAndMaterialPairIsItsOwnBatch) {
  AddCamera(runtime, {0, 10, -20}, {0, 0, 0});
  auto red = Material::Create("Red"), blue = Material::Create("Blue");
  auto cube = Mesh::Find("Cube"), sphere = Mesh::Find("Sphere");
  // Interleaved in creation order: batching must not depend on it.
  for (int i = 0; i < 12; ++i)
    AddRenderer(runtime, "Thing", {static_cast<float>(i) - 6, 0, 0}, i % 3 == 0 ? red : blue, i % 2 ? cube : sphere);
  Frame();
  const auto meshes = Draws(Kind::Meshes);
  // Red goes to i = 0, 3, 6, 9 and blue to the other eight, while odd i gets the cube and even i
  // the sphere. Both materials therefore meet both meshes, which makes four pairs.
  ASSERT_EQ(meshes.size(), 4u);
  size_t total = 0;
  for (const DrawRecord* draw : meshes) total += draw->instances.size();
  // Four batches could still have lost or repeated an object; the sum shows that all twelve were
  // drawn once.
  EXPECT_EQ(total, 12u);
}

TEST_F(RenderSystemTest, ObjectsOutsideTheViewAreCulled) {
  AddCamera(runtime, {0, 0, 0}, {0, 0, 10});
  auto material = Material::Create("Plain");
  AddRenderer(runtime, "Ahead", {0, 0, 10}, material);
  AddRenderer(runtime, "Behind", {0, 0, -10}, material);
  AddRenderer(runtime, "FarLeft", {-100, 0, 10}, material);
  AddRenderer(runtime, "BeyondFar", {0, 0, 5000}, material);
  // A big object whose centre is off screen but whose edge is in view stays.
  AddRenderer(runtime, "Edge", {30, 0, 10}, material).GetTransform().SetLocalScale({50, 1, 1});
  Frame();
  // Ahead and Edge remain. Edge has its centre at x = 30 and is stretched fifty times along x, so
  // culling has to test the scaled bounds and not just the position.
  EXPECT_EQ(device.Instances(), 2);
  EXPECT_EQ(renderer.Stats().culled, 3);
}

TEST_F(RenderSystemTest, OnlyEnabledRenderersOnActiveObjectsOfThisRuntimeDraw) {
  AddCamera(runtime, {0, 0, -10});
  auto material = Material::Create("Plain");
  MeshRenderer& a = AddRenderer(runtime, "A", {0, 0, 0}, material);
  MeshRenderer& b = AddRenderer(runtime, "B", {1, 0, 0}, material);
  MeshRenderer& c = AddRenderer(runtime, "C", {-1, 0, 0}, material);
  Frame();
  EXPECT_EQ(device.Instances(), 3);
  // The two ways to hide a renderer are tested together: `a` is switched off as a component, `b`
  // through its owning object. Only `c` is left to draw.
  a.SetEnabled(false);
  b.Owner().SetActive(false);
  Frame();
  EXPECT_EQ(device.Instances(), 1);
  a.SetEnabled(true);
  b.Owner().SetActive(true);
  // The reference `c` must not be used after the next frame, because the object behind it is
  // removed when that frame ends.
  runtime.Destroy(c.Owner());
  Frame();  // gone from the frame that destroys it, before its removal at the frame's end
  EXPECT_EQ(device.Instances(), 2);
  {
    // A runtime of its own (made later, alive at the same time) is not drawn by this renderer.
    Runtime other;
    AddRenderer(other, "Elsewhere", {0, 0, 0}, material);
    Frame();
    // The other object has the same mesh, material and position as A, so if it were not kept apart
    // by its runtime it would join the batch as a third instance.
    EXPECT_EQ(device.Instances(), 2);
  }
}

TEST_F(RenderSystemTest, TransparentSurfacesDrawAfterOpaqueFromFarToNear) {
  AddCamera(runtime, {0, 0, -10});
  auto glass = Material::Create("Glass");
  glass->blend = BlendMode::Transparent;
  auto solid = Material::Create("Solid");
  AddRenderer(runtime, "Near", {0, 0, 0}, glass);
  AddRenderer(runtime, "Solid", {0, 0, 5}, solid);
  AddRenderer(runtime, "Far", {0, 0, 10}, glass);
  // AddRenderer returns the new renderer, so the blend mode can be set through its material
  // without a variable for either.
  AddRenderer(runtime, "Middle", {2, 0, 5}, Material::Create("OtherGlass", Shading::Lit, {1, 1, 1, 0.5f}))
      .sharedMaterial->blend = BlendMode::Transparent;
  Frame();
  const auto meshes = Draws(Kind::Meshes);
  // The camera stands at z = -10, so the transparent objects are 20 (Far), about 15 (Middle) and
  // 10 (Near) away. Near and Far share the Glass material but cannot share a draw, since Middle
  // has to come between them; with the solid box that makes four draws.
  ASSERT_EQ(meshes.size(), 4u);
  EXPECT_EQ(meshes[0]->material, "Solid");
  EXPECT_EQ(meshes[1]->material, "Glass");
  // Index 3 is the instance matrix's translation column, so its z is the object's world z. It
  // tells the two Glass draws apart, which the material name cannot.
  EXPECT_FLOAT_EQ(meshes[1]->instances[0][3].z, 10);
  EXPECT_EQ(meshes[2]->material, "OtherGlass");
  EXPECT_EQ(meshes[3]->material, "Glass");
  EXPECT_FLOAT_EQ(meshes[3]->instances[0][3].z, 0);
}

TEST_F(RenderSystemTest, CamerasDrawInDepthOrderIntoTheirRects) {
  // The camera that must draw last is created first, so drawing in creation order would fail the
  // test.
  Camera& second = AddCamera(runtime, {0, 0, -10});
  second.depth = 5;
  second.rect = Rect(0.5f, 0, 0.5f, 1);
  second.clearFlags = CameraClear::DepthOnly;
  Camera& first = AddCamera(runtime, {0, 0, -10});
  first.depth = -1;
  first.clearFlags = CameraClear::SolidColor;
  first.backgroundColor = {0, 1, 0};
  AddRenderer(runtime, "Box", {0, 0, 0}, Material::Create("Plain"));
  Frame();
  ASSERT_EQ(device.Passes().size(), 2u);
  // Clears: the whole frame, then the first camera's colour, then only depth for the second.
  const auto clears = Draws(Kind::Clear);
  ASSERT_EQ(clears.size(), 3u);
  EXPECT_TRUE(clears[1]->clearedColor);
  EXPECT_EQ(clears[1]->clearColor, Color(0, 1, 0));
  EXPECT_FALSE(clears[2]->clearedColor);
  // The camera's rect is a share of the screen: 0.5 of the width 200 gives x = 100 and a width of
  // 100, at the full height of 100.
  EXPECT_EQ(clears[2]->viewport, Rect(100, 0, 100, 100));
  // The half-width camera sees with half the aspect.
  EXPECT_NEAR(device.Passes()[1].projection[1][1] / device.Passes()[1].projection[0][0], 1.0f, 1e-5f);
  // In a perspective projection, the vertical scale divided by the horizontal one is the aspect
  // ratio: 200 / 100 = 2 for the full frame here, 100 / 100 = 1 for the half above.
  EXPECT_NEAR(device.Passes()[0].projection[1][1] / device.Passes()[0].projection[0][0], 2.0f, 1e-5f);
}

TEST_F(RenderSystemTest, SkyDrawsOnlyForSkyboxCamerasWithASkyMaterial) {
  Camera& camera = AddCamera(runtime, {0, 0, -10});
  camera.clearFlags = CameraClear::Skybox;
  // This first frame needs a null skybox. RenderSettings is shared by the whole process, so a sky
  // left by another test would break it.
  Frame();
  EXPECT_TRUE(Draws(Kind::Sky).empty()) << "no sky material: the background colour shows";
  RenderSettings::skybox = Material::Create("Sky.Test", Shading::Sky);
  Frame();
  ASSERT_EQ(Draws(Kind::Sky).size(), 1u);
  EXPECT_EQ(Draws(Kind::Sky)[0]->material, "Sky.Test");
  // The sky material stays set, so the camera's clear flag alone must keep the sky away.
  camera.clearFlags = CameraClear::SolidColor;
  Frame();
  EXPECT_TRUE(Draws(Kind::Sky).empty());
}

TEST_F(RenderSystemTest, RendererWithoutMaterialDrawsInMagenta) {
  AddCamera(runtime, {0, 0, -10});
  // AddRenderer replaces a null mesh with the cube but passes a null material on as it is, so this
  // renderer really has none.
  AddRenderer(runtime, "Unset", {0, 0, 0}, nullptr);
  Frame();
  ASSERT_EQ(Draws(Kind::Meshes).size(), 1u);
  // Only the name of the substitute material is checked, not its colour.
  EXPECT_EQ(Draws(Kind::Meshes)[0]->material, "Missing");
}

TEST_F(RenderSystemTest, SkinnedMeshesDrawTheirDeformedMesh) {
  AddCamera(runtime, {0, 0, -10});
  auto mesh = Mesh::Create("Stretchy");
  *mesh = *Meshes::Box();
  // Offsets every vertex by one unit upwards. The list needs one entry per position, so its length
  // is taken from the mesh, which is a copy so that the built-in box keeps its own shape.
  BlendShape grow{"Grow", std::vector<Vector3>(mesh->positions.size(), Vector3(0, 1, 0)), {}};
  mesh->blendShapes.push_back(grow);
  mesh->MarkChanged();
  SceneObject& object = runtime.CreateObject("Skinned");
  SkinnedMesh& skinned = object.AddComponent<SkinnedMesh>();
  skinned.mesh = mesh;
  skinned.sharedMaterial = Material::Create("Skin");
  Frame();
  ASSERT_EQ(Draws(Kind::Meshes).size(), 1u);
  EXPECT_EQ(Draws(Kind::Meshes)[0]->meshSerial, mesh->Serial()) << "no weight: the shared mesh itself";
  skinned.SetBlendShapeWeight(0, 50);
  Frame();
  ASSERT_EQ(Draws(Kind::Meshes).size(), 1u);
  // Another serial means another mesh reached the device. Both sides are read after the frame, so
  // deforming the shared mesh in place would not pass.
  EXPECT_NE(Draws(Kind::Meshes)[0]->meshSerial, mesh->Serial());
}

TEST_F(RenderSystemTest, ParticlesOfAllSystemsShareOneDrawPerBlending) {
  AddCamera(runtime, {0, 0, -10});
  for (int i = 0; i < 3; ++i) {
    SceneObject& object = runtime.CreateObject("Sparks");
    ParticleSystem& system = object.AddComponent<ParticleSystem>();
    // Only the third system is additive, so the first two share one draw and the third gets the
    // other.
    system.additive = i == 2;
    system.Emit(10);
  }
  Frame();
  const auto quads = Draws(Kind::Quads);
  ASSERT_EQ(quads.size(), 2u);
  // Three systems emit 10 particles each, and a particle is two triangles, or 6 vertices: 180 in
  // all. The sum is used so that the order of the two draws does not matter.
  EXPECT_EQ(quads[0]->vertices.size() + quads[1]->vertices.size(), 30u * 6);
  EXPECT_EQ(renderer.Stats().particles, 30);
}

TEST_F(RenderSystemTest, ScreenCanvasDrawsLastOverEverything) {
  AddCamera(runtime, {0, 0, -10});
  AddRenderer(runtime, "Box", {0, 0, 0}, Material::Create("Plain"));
  SceneObject& label = runtime.CreateObject("Label");
  label.AddComponent<WorldText>().text = "+20";
  // The rectangle is queued before the frame and drawn at its end, although the world objects are
  // only visited during the frame.
  renderer.Canvas().DrawRect(Rect(0, 0, 10, 10), {1, 0, 0});
  Frame();
  const auto& records = device.Records();
  ASSERT_GE(records.size(), 3u);
  EXPECT_EQ(records.back().kind, Kind::Quads);
  // The kind alone proves little, because particles in the world are recorded as Quads too; the
  // screen space marks this draw as the canvas.
  EXPECT_EQ(records.back().space, QuadSpace::Screen);
  EXPECT_EQ(records.back().viewport, Rect(0, 0, 200, 100));
  EXPECT_EQ(device.FramesEnded(), 1);
  Frame();
  EXPECT_NE(device.Records().back().space, QuadSpace::Screen) << "the canvas was emptied";
}

}  // namespace
