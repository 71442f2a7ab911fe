// The hazards' pieces: each unit piece fills the unit box around its origin, so that a prefab's box
// collider of the object's scale matches what is drawn; the wardrobe stands on its origin with its
// doors to the front; a piece is built once from its scene setting, and a copy does not build another.
#include <gtest/gtest.h>

#include "engine/content/json_fields.h"
#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"
#include "game/art/hazard_model.h"
#include "game/art/hazards.h"

using namespace engine;
using namespace art;

namespace {

Bounds DrawnBounds(SceneObject& piece) {
  const MeshRenderer* renderer = piece.GetComponent<MeshRenderer>();
  EXPECT_NE(renderer, nullptr);
  EXPECT_NE(renderer->sharedMaterial, nullptr) << "no magenta gaps";
  return renderer ? renderer->LocalBounds() : Bounds{};
}

TEST(HazardArtTest, UnitPiecesFillTheUnitBoxAroundTheirOrigin) {
  const HazardPart units[] = {HazardPart::Brick,  HazardPart::BrickLight, HazardPart::StripedBar, HazardPart::Steel,
                              HazardPart::Post,   HazardPart::Ramp,       HazardPart::ArcDot,     HazardPart::Nozzle,
                              HazardPart::Cinder, HazardPart::PathDash};
  Runtime runtime;
  for (HazardPart part : units) {
    SCOPED_TRACE(static_cast<int>(part));
    const Bounds bounds = DrawnBounds(BuildHazardPart(runtime, part));
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_GE(bounds.Min()[axis], -0.5f - 1e-4f) << "axis " << axis;
      EXPECT_LE(bounds.Max()[axis], 0.5f + 1e-4f) << "axis " << axis;
      EXPECT_GT(bounds.Size()[axis], 0.9f) << "axis " << axis;
    }
  }
}

TEST(HazardArtTest, TheWardrobeStandsOnItsOriginWithItsDoorsTowardsTheRunner) {
  Runtime runtime;
  const Bounds bounds = DrawnBounds(BuildHazardPart(runtime, HazardPart::Wardrobe));
  EXPECT_NEAR(bounds.Min().y, 0, 1e-4f);
  EXPECT_NEAR(bounds.Size().y, 2.08f, 0.01f);
  EXPECT_NEAR(bounds.center.x, 0, 1e-4f);
  EXPECT_LT(bounds.Min().z, -bounds.Max().z) << "the doors and knobs stand out at -z";
}

TEST(HazardArtTest, AModelBuildsItsPieceFromItsSettingOnceAndACopyBringsItsOwn) {
  Runtime runtime;
  SceneObject& bar = runtime.CreateObject("Arm");
  {
    Runtime::CreationBatch batch(runtime);
    ASSERT_TRUE(ReadJsonText(R"({"part": "StripedBar"})", bar.AddComponent<HazardModel>()).Ok());
  }
  ASSERT_EQ(bar.GetTransform().ChildCount(), 1);
  EXPECT_NE(bar.GetTransform().Find("StripedBar Look"), nullptr);
  SceneObject& copy = runtime.Instantiate(bar);
  EXPECT_EQ(copy.GetTransform().ChildCount(), 1);
}

}  // namespace
