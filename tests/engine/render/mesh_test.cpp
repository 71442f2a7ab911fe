// Procedural meshes: every primitive is a closed, outward-facing, valid mesh of the size asked for;
// builders keep faces outward under mirroring; blend shapes mix in by weight, beyond 0..100 too.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/meshes.h"
#include "engine/render/skinned_mesh.h"

using namespace engine;

namespace {

// Each triangle's winding (clockwise seen from the front, see mesh.h) agrees with its normal, and
// for a convex shape around `centre` both point away from it.
void ExpectOutwardFacing(const Mesh& mesh, const Vector3& centre, const std::string& name) {
  // Counting first and checking once gives one failure per property instead of one per triangle.
  int wrongWinding = 0, inward = 0;
  // Writing the bound as t + 2 keeps an empty list or an incomplete last triple from being read
  // past its end.
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const Vector3 a = mesh.positions[mesh.indices[t]], b = mesh.positions[mesh.indices[t + 1]],
                  c = mesh.positions[mesh.indices[t + 2]];
    const Vector3 cross = glm::cross(b - a, c - a);
    // A triangle without area has no direction to compare, so it is skipped instead of counted as
    // wrong.
    if (glm::length(cross) < 1e-9f) continue;
    // The first corner's normal stands for the triangle. On smooth shapes it differs from the flat
    // face's normal, so the checks ask for the same side, not the same direction.
    const Vector3 normal = mesh.normals[mesh.indices[t]];
    if (glm::dot(cross, normal) <= 0) ++wrongWinding;
    if (glm::dot(normal, (a + b + c) / 3.0f - centre) <= 0) ++inward;
  }
  EXPECT_EQ(wrongWinding, 0) << name;
  EXPECT_EQ(inward, 0) << name;
}

TEST(MeshesTest, PrimitivesAreValidOutwardAndOfTheirSize) {
  // The make function delays building until the loop reaches the case, and inside defaults to the
  // origin for the shapes that do not name a point.
  struct Case {
    const char* name;
    std::function<std::shared_ptr<Mesh>()> make;
    Vector3 size;
    /// A point inside the solid that every face looks away from.
    Vector3 inside{0, 0, 0};
  };
  // Sizes are full extents: a radius of 0.5 gives a width of 1, and the capsule's height of 2
  // includes its caps. A radius of 5 on a unit box must still give a unit box. The ramp names its
  // own inside point because a slope through the middle of its box would leave the centre on a
  // face, where the dot product is about 0.
  const Case cases[] = {
      {"box",
       [] {
         return Meshes::Box({1, 2, 3});
       },
       {1, 2, 3}},
      {"rounded box",
       [] {
         return Meshes::RoundedBox({2, 1, 1}, 0.3f, 3);
       },
       {2, 1, 1}},
      {"rounded box, radius too big",
       [] {
         return Meshes::RoundedBox({1, 1, 1}, 5, 2);
       },
       {1, 1, 1}},
      {"cylinder", [] { return Meshes::Cylinder(0.5f, 2, 12); }, {1, 2, 1}},
      {"cone", [] { return Meshes::Cone(0.5f, 1, 10); }, {1, 1, 1}},
      {"sphere", [] { return Meshes::Sphere(0.5f, 12, 8); }, {1, 1, 1}},
      {"capsule", [] { return Meshes::Capsule(0.25f, 2, 12); }, {0.5f, 2, 0.5f}},
      {"ramp",
       [] {
         return Meshes::Ramp({2, 1, 3});
       },
       {2, 1, 3},
       {0, -0.2f, 0.5f}},
  };
  for (const Case& c : cases) {
    const auto mesh = c.make();
    // Must come before the outward check, which uses the indices to read positions and normals
    // without testing them.
    ASSERT_TRUE(mesh->Validate().IsOk()) << c.name << ": " << mesh->Validate().Error();
    EXPECT_GT(mesh->TriangleCount(), 0) << c.name;
    const Vector3 size = mesh->GetBounds().Size();
    // Faceted round shapes reach their radius at the corners of their facets, along x at least.
    EXPECT_NEAR(size.x, c.size.x, 0.02f) << c.name;
    EXPECT_NEAR(size.y, c.size.y, 1e-4f) << c.name;
    // Looser than x because a facet corner need not fall on the z axis. The cone's 10 corners are
    // 36 degrees apart, so its depth is 2 * 0.5 * sin(72°) = 0.951, within 0.05 of 1.
    EXPECT_NEAR(size.z, c.size.z, 0.05f) << c.name;
    ExpectOutwardFacing(*mesh, c.inside, c.name);
  }
}

TEST(MeshesTest, PlaneAndQuadFaceTheirStatedWay) {
  const auto plane = Meshes::Plane({4, 2});
  for (const Vector3& n : plane->normals) EXPECT_EQ(n, Vector3(0, 1, 0));
  const auto quad = Meshes::Quad();
  for (const Vector3& n : quad->normals) EXPECT_EQ(n, Vector3(0, 0, -1));
  // A flat mesh has no inside, so a point behind its face takes that part: below the plane here,
  // on the +z side for the quad.
  ExpectOutwardFacing(*plane, {0, -1, 0}, "plane");
  ExpectOutwardFacing(*quad, {0, 0, 1}, "quad");
}

TEST(MeshBuilderTest, MirroringTransformKeepsFacesOutward) {
  MeshBuilder builder;
  // The translation applies first: the centre goes from x = 0 to 2 and is then mirrored to -2.
  // Mirroring reverses the winding, which the builder has to turn back.
  builder.SetTransform(glm::scale(Matrix4(1), Vector3(-1, 1, 1)) * glm::translate(Matrix4(1), Vector3(2, 0, 0)));
  Meshes::AddBox(builder, {0, 0, 0}, {1, 1, 1});
  // The transform stays in force for later additions, so it is reset before the sphere is added
  // with a matrix of its own.
  builder.SetTransform(Matrix4(1));
  builder.AddMesh(*Meshes::Sphere(), glm::scale(Matrix4(1), Vector3(1, 1, -2)));
  const auto mesh = builder.Build("Mirrored");
  ASSERT_TRUE(mesh->Validate().IsOk());
  Mesh box = *mesh, sphere = *mesh;
  // The box went to x = -2, the sphere stayed at the origin; check each around its own centre.
  const size_t boxIndices = 36;
  // A box has 6 faces * 2 triangles * 3 corners = 36 indices, and they come first because it was
  // added first. Both copies keep all vertices, so the remaining indices stay valid.
  box.indices.resize(boxIndices);
  sphere.indices.erase(sphere.indices.begin(), sphere.indices.begin() + boxIndices);
  ExpectOutwardFacing(box, {-2, 0, 0}, "mirrored box");
  ExpectOutwardFacing(sphere, {0, 0, 0}, "mirrored sphere");
}

TEST(MeshTest, ValidateNamesWhatIsOff) {
  auto mesh = Mesh::Create("Broken");
  *mesh = *Meshes::Box();
  // Three indices are added so that the count stays a multiple of 3 and the index out of range is
  // what Validate reports.
  mesh->indices.push_back(999);
  mesh->indices.push_back(0);
  mesh->indices.push_back(1);
  EXPECT_NE(mesh->Validate().Error().find("index 999"), std::string::npos) << mesh->Validate().Error();
  // Takes the bad triangle off again, so that the next error can come from the blend shape, which
  // has one delta for a mesh of many vertices.
  mesh->indices.resize(mesh->indices.size() - 3);
  mesh->blendShapes.push_back({"Short", {Vector3(0)}, {}});
  EXPECT_NE(mesh->Validate().Error().find("'Short'"), std::string::npos) << mesh->Validate().Error();
}

// Gives each test a SkinnedMesh component and the shared Mesh it deforms; tests set weights on the
// former, edit the latter, and read the result from DrawnMesh.
class SkinnedMeshTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One triangle whose first corner moves up by 1 at weight 100.
    mesh = Mesh::Create("Tri");
    mesh->positions = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    mesh->normals = {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}};
    mesh->indices = {0, 1, 2};
    mesh->blendShapes.push_back({"Up", {{0, 1, 0}, {0, 0, 0}, {0, 0, 0}}, {}});
    mesh->MarkChanged();
    skinned = &runtime.CreateObject("Skinned").AddComponent<SkinnedMesh>();
    skinned->mesh = mesh;
  }
  Runtime runtime;
  std::shared_ptr<Mesh> mesh;
  SkinnedMesh* skinned = nullptr;
};

TEST_F(SkinnedMeshTest, WeightsMoveVerticesInProportionBeyondTheAuthoredRange) {
  // Weight 156 must give y = 1.56 and -65 must give -0.65, so weights are not clamped. Going from
  // 156 down to -65 also shows that the result starts from the base mesh each time and does not
  // add up.
  const float weights[] = {0, 25, 100, 156, -65};
  for (float w : weights) {
    skinned->SetBlendShapeWeight(0, w);
    EXPECT_FLOAT_EQ(skinned->GetBlendShapeWeight(0), w);
    EXPECT_NEAR(skinned->DrawnMesh()->positions[0].y, w / 100.0f, 1e-6f) << "weight " << w;
    EXPECT_EQ(skinned->DrawnMesh()->positions[1], Vector3(1, 0, 0));
  }
  EXPECT_EQ(mesh->positions[0], Vector3(0, 0, 0)) << "the shared mesh is never changed";
}

TEST_F(SkinnedMeshTest, EditedBaseMeshIsDeformedAgain) {
  // The deformed mesh is read once before the edit, so a result kept from this call would show up
  // as stale below.
  skinned->SetBlendShapeWeight(0, 100);
  EXPECT_NEAR(skinned->DrawnMesh()->positions[1].x, 1, 1e-6f);
  mesh->positions[1].x = 3;
  // The weight does not change in between, so this call is what announces the direct write to
  // positions.
  mesh->MarkChanged();
  EXPECT_NEAR(skinned->DrawnMesh()->positions[1].x, 3, 1e-6f);
}

TEST_F(SkinnedMeshTest, MissingBlendShapeIsIgnoredWithOneWarning) {
  LogCapture log;
  skinned->SetBlendShapeWeight(3, 50);
  skinned->SetBlendShapeWeight(3, 60);
  // The mesh has one blend shape, index 0; a weight for index 3 is dropped, not stored.
  EXPECT_EQ(skinned->GetBlendShapeWeight(3), 0);
  int warnings = 0;
  for (const LogEntry& entry : log.Entries())
    if (entry.level == LogLevel::Warning && entry.text.find("blend shape 3") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 1);
}

}  // namespace
