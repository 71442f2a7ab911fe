// Blob shadows: the disc lies on the ground straight under its caster whatever the caster's height,
// scale or tilt, shrinks and fades as the caster rises, and every shadow of a scene is one instanced
// draw (through the recording device); on the GPU the disc darkens the ground under the caster. A
// caster that sinks through the ground (into a pit) casts nothing.
#include "engine/render/blob_shadow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <ostream>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/meshes.h"
#include "engine/render/recording_device.h"
#include "engine/render/render_system.h"
#include "tests/engine/render/render_test_support.h"

using namespace engine;
using render_test::AddCamera;
using render_test::AddRenderer;
using Kind = DrawRecord::Kind;

namespace {

class BlobShadowTest : public ::testing::Test, testing_support::FreshProcessState {
 protected:
  void SetUp() override {
    Screen::width = 200;
    Screen::height = 100;
    renderer.Attach(runtime);
    AddCamera(runtime, {0, 12, -14}, {0, 0, 4});
  }
  // Detaching happens here, while the runtime, the device and the renderer all still exist; the
  // members are destroyed only after TearDown.
  void TearDown() override { renderer.Detach(); }
  void Frame() { runtime.Frame(1.0f / 60); }

  BlobShadow& AddCaster(const Vector3& position, const std::shared_ptr<Material>& material = nullptr) {
    MeshRenderer& body = AddRenderer(runtime, "Caster", position, material ? material : Material::Create("Body"));
    BlobShadow& shadow = body.Owner().AddComponent<BlobShadow>();
    // The radius and fade height are fixed here because the tests work out their expected sizes
    // from them, and the height test steps exactly up to a fadeHeight of 4.
    shadow.radius = 0.5f;
    shadow.fadeHeight = 4;
    return shadow;
  }
  // The shadow batch's instance matrices, or none when shadows were not drawn in exactly one call.
  std::vector<Matrix4> ShadowInstances() const {
    std::vector<Matrix4> found;
    int calls = 0;
    // Shadow draws are told from others by the serial of the one material that all blob shadows
    // share. The count relies on the records covering the latest frame alone: after several frames
    // with one shadow draw each, calls must still be 1.
    for (const DrawRecord& r : device.Records()) {
      if (r.kind != Kind::Meshes || r.materialSerial != BlobShadow::SharedMaterial()->Serial()) continue;
      ++calls;
      found = r.instances;
    }
    // Because a split batch gives an empty list, a check on the size also checks the batching: 24
    // shadows in two draws would give 0, not 24.
    return calls == 1 ? found : std::vector<Matrix4>{};
  }

  Runtime runtime;
  RecordingDevice device;
  // Declared after the device it refers to, so it is built after it and destroyed before it.
  RenderSystem renderer{device};
};

// The matrix is stored by columns, so m[axis] is where that unit axis ends up and its length is
// the scale along it. For a shadow, axis 0 gives the width and axis 2 the depth, while axis 1
// carries the opacity, since a flat disc has no use for a height.
float AxisLength(const Matrix4& m, int axis) { return glm::length(Vector3(m[axis])); }

TEST_F(BlobShadowTest, ACasterSunkBelowTheGroundCastsNothingAndOneBackOnItCastsAgain) {
  BlobShadow& shadow = AddCaster({0, 0, 3});
  const struct {
    float y;
    // The ground is at 0. A caster slightly below it, at -0.1, still casts, while one at -0.5 does
    // not, so the cut-off lies between the two. The last case comes after two hidden ones to show
    // that the disc returns.
    bool drawn;
  } cases[] = {{0, true}, {-0.1f, true}, {-0.5f, false}, {-6, false}, {0.2f, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.y);
    shadow.GetTransform().SetPosition({0, c.y, 3});
    Frame();
    EXPECT_EQ(ShadowInstances().size(), c.drawn ? 1u : 0u);
  }
}

TEST_F(BlobShadowTest, TheDiscLiesFlatOnTheGroundUnderTheCasterAndShrinksAndFadesAsItRises) {
  BlobShadow& shadow = AddCaster({1.5f, 0, 3});
  shadow.opacity = 0.9f;
  // Starting values far above any real size let the first height pass the comparisons with the one
  // before.
  float lastWidth = 1e9f, lastShade = 1e9f;
  const float heights[] = {0, 0.5f, 1, 2, 4, 9};
  for (float height : heights) {
    SCOPED_TRACE(height);
    shadow.GetTransform().SetPosition({1.5f, height, 3});
    Frame();
    const std::vector<Matrix4> instances = ShadowInstances();
    ASSERT_EQ(instances.size(), 1u);
    const Matrix4& m = instances[0];
    EXPECT_NEAR(m[3].x, 1.5f, 1e-5f);
    // The disc floats by lift above the ground, and the same value is expected at each height of
    // the caster.
    EXPECT_NEAR(m[3].y, shadow.lift, 1e-5f) << "on the ground, not at the caster";
    EXPECT_NEAR(m[3].z, 3, 1e-5f);
    // The column is normalized first because its length holds the shade; only its direction tells
    // whether the disc is flat.
    EXPECT_NEAR(glm::normalize(Vector3(m[1])).y, 1, 1e-5f) << "flat";
    const float width = AxisLength(m, 0), shade = AxisLength(m, 1);
    EXPECT_LT(width, lastWidth + 1e-6f);
    EXPECT_LT(shade, lastShade + 1e-6f);
    // Above the ground each step up must shrink and fade the disc strictly, while the checks
    // before this one allow for rounding. At height 0 the disc has its full measures, 0.5 wide and
    // 0.9 dark.
    if (height > 0) {
      EXPECT_LT(width, lastWidth);
      EXPECT_LT(shade, lastShade);
    }
    if (height == 0) {
      EXPECT_NEAR(width, shadow.radius, 1e-5f);
      EXPECT_NEAR(shade, shadow.opacity, 1e-5f);
    }
    lastWidth = width;
    lastShade = shade;
    // Height 4 equals fadeHeight, so the loop ends with the last values taken at the end of the
    // fade, where the factors minScale and minOpacity apply in full.
    if (height >= shadow.fadeHeight) break;
  }
  EXPECT_NEAR(lastWidth, shadow.radius * shadow.minScale, 1e-5f);
  EXPECT_NEAR(lastShade, shadow.opacity * shadow.minOpacity, 1e-5f);
}

TEST_F(BlobShadowTest, TheCastersScaleAndTiltDoNotReachTheDisc) {
  BlobShadow& shadow = AddCaster({0, 0, 2});
  shadow.depthRatio = 0.5f;
  Transform& caster = shadow.GetTransform();
  caster.SetLocalScale(Vector3(3));
  // Tumbling about x and turned about y: the disc stays flat and follows the turn only.
  caster.SetRotation(glm::angleAxis(0.7f, Vector3(0, 1, 0)) * glm::angleAxis(1.2f, Vector3(1, 0, 0)));
  Frame();
  const std::vector<Matrix4> instances = ShadowInstances();
  ASSERT_EQ(instances.size(), 1u);
  const Matrix4& m = instances[0];
  // With the caster's scale of 3 passed on, the width would be 1.5. It has to stay 0.5, and the
  // depth 0.5 * 0.5 = 0.25.
  EXPECT_NEAR(AxisLength(m, 0), shadow.radius, 1e-4f);
  EXPECT_NEAR(AxisLength(m, 2), shadow.radius * 0.5f, 1e-4f);
  EXPECT_NEAR(AxisLength(m, 1), shadow.opacity, 1e-4f);
  EXPECT_NEAR(glm::normalize(Vector3(m[1])).y, 1, 1e-4f);
}

TEST_F(BlobShadowTest, EveryShadowOfASceneIsOneDrawAmongTransparentSurfaces) {
  auto glass = Material::Create("Glass", Shading::Unlit, {1, 1, 1, 0.5f});
  glass->blend = BlendMode::Transparent;
  // Casters of several looks at several heights, with glass between them in depth order.
  for (int i = 0; i < 24; ++i) {
    // The casters stand one unit apart in z with a pane half a unit behind each, and their heights
    // run from 0 to 3, below the fade height of 4. Drawn strictly by depth, the panes would cut
    // the shadows into many draws.
    const float z = static_cast<float>(i);
    AddCaster({static_cast<float>(i % 3) - 1, static_cast<float>(i % 4), z},
              i % 2 ? Material::Create("Body " + std::to_string(i)) : glass);
    AddRenderer(runtime, "Pane", {3, 0, z + 0.5f}, glass);
  }
  Frame();
  EXPECT_EQ(ShadowInstances().size(), 24u);
}

TEST_F(BlobShadowTest, AHoveringCasterRestsWhereItStartedAndACopyKeepsOneDisc) {
  BlobShadow& shadow = AddCaster({0, 0.8f, 1});
  // The height at the start, 0.8, now counts as rest, so the disc has its full radius there.
  // Raised to 2.8, the caster is 2 above its rest, and the width follows ScaleAt(2), not
  // ScaleAt(2.8).
  shadow.restWhereStarted = true;
  Frame();
  ASSERT_EQ(ShadowInstances().size(), 1u);
  EXPECT_NEAR(AxisLength(ShadowInstances()[0], 0), shadow.radius, 1e-5f) << "hovering is its rest";
  shadow.GetTransform().SetPosition({0, 2.8f, 1});
  Frame();
  ASSERT_EQ(ShadowInstances().size(), 1u);
  EXPECT_NEAR(AxisLength(ShadowInstances()[0], 0), shadow.radius * shadow.ScaleAt(2), 1e-5f);

  runtime.Instantiate(shadow.Owner(), {4, 0.8f, 1}, Quaternion(1, 0, 0, 0));
  Frame();
  // One disc for the original and one for the copy; a copy that made another disc beside the one
  // it was copied with would bring the count to 3.
  EXPECT_EQ(ShadowInstances().size(), 2u) << "the copy brought its disc and made no second one";
}

TEST_F(BlobShadowTest, AfterStandingStillTheDiscLiesWhereAFreshPlacementWouldPutIt) {
  Transform& holder = runtime.CreateObject("Holder").GetTransform();
  BlobShadow& shadow = AddCaster({0, 0, 1});
  shadow.GetTransform().SetParent(&holder);
  // Taken once and used to the end, so the disc must stay the same object through all the changes
  // below.
  Transform& disc = shadow.Disc()->GetTransform();
  // Each change comes after frames of standing still; the frame after it must place the disc anew.
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  // The changes add up, each starting from the state the one before left, so their order matters:
  // the last one brings the caster down from the height the one before it set.
  const Change changes[] = {
      {"the caster rises",
       [&] {
         shadow.GetTransform().SetPosition({0, 1.5f, 1});
       }},
      {"the caster turns",
       [&] {
         shadow.GetTransform().SetLocalEulerAngles({0, 40, 0});
       }},
      {"the caster's parent moves",
       [&] {
         holder.SetPosition({2, 0, 3});
       }},
      {"the caster's parent grows", [&] { holder.SetLocalScale(Vector3(2)); }},
      {"the radius grows", [&] { shadow.radius = 0.8f; }},
      {"the ground rises", [&] { shadow.groundHeight = 0.25f; }},
      {"the disc is moved by other code",
       [&] {
         disc.SetLocalPosition({5, 5, 5});
       }},
      {"the disc is hidden by other code", [&] { shadow.Disc()->SetEnabled(false); }},
      {"the caster rises out of sight of its shade",
       [&] {
         // With minOpacity at 0 and the caster far above fadeHeight, the shade fades to nothing,
         // so this covers a disc with nothing left to show.
         shadow.minOpacity = 0;
         shadow.GetTransform().SetPosition({0, 9, 1});
       }},
      {"the caster comes back down",
       [&] {
         shadow.GetTransform().SetPosition({0, 0, 1});
       }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    Frame();
    Frame();
    change.apply();
    Frame();
    // The pose is read before Place is called, because Place writes to the same disc. If the frame
    // wrongly took the disc as up to date, Place moves it now and the comparisons fail.
    const Vector3 position = disc.Position();
    const Quaternion rotation = disc.Rotation();
    const Vector3 scale = disc.LocalScale();
    const bool shown = shadow.Disc()->IsEnabled();
    shadow.Place();
    EXPECT_EQ(disc.Position(), position);
    EXPECT_EQ(disc.Rotation(), rotation);
    EXPECT_EQ(disc.LocalScale(), scale);
    EXPECT_EQ(shadow.Disc()->IsEnabled(), shown);
  }
}

// The disc's local pose as bits: the same floats, -0 told from 0.
struct DiscPose {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;
  bool shown;
  bool operator==(const DiscPose& o) const {
    // Each field is compared by itself, so padding bytes after the bool cannot make two equal
    // poses differ.
    return std::memcmp(&position, &o.position, sizeof position) == 0 &&
           std::memcmp(&rotation, &o.rotation, sizeof rotation) == 0 &&
           std::memcmp(&scale, &o.scale, sizeof scale) == 0 && shown == o.shown;
  }
};

std::ostream& operator<<(std::ostream& out, const DiscPose& p) {
  // Nine significant digits tell any two different floats apart, so a failure by a single last bit
  // still prints as two different numbers.
  out.precision(9);
  return out << "position " << p.position.x << " " << p.position.y << " " << p.position.z << ", rotation "
             << p.rotation.w << " " << p.rotation.x << " " << p.rotation.y << " " << p.rotation.z << ", scale "
             << p.scale.x << " " << p.scale.y << " " << p.scale.z << (p.shown ? ", shown" : ", hidden");
}

DiscPose PoseOf(const BlobShadow& shadow) {
  const Transform& t = shadow.Disc()->GetTransform();
  // The local pose is compared because the twin built below has the same local values all the way
  // up, so the numbers can match bit for bit.
  return {t.LocalPosition(), t.LocalRotation(), t.LocalScale(), shadow.Disc()->IsEnabled()};
}

TEST_F(BlobShadowTest, FrameAfterFrameTheDiscHoldsTheVeryFloatsOfAShadowMadeThereAnew) {
  // A brick under its wall, as on the track, moved a little every frame with no still frame between.
  Transform& wall = runtime.CreateObject("Wall").GetTransform();
  wall.SetLocalPosition({0.5f, 0, 26});
  BlobShadow& shadow = AddCaster({0, 0, 0});
  Transform& brick = shadow.GetTransform();
  brick.SetParent(&wall, false);
  // The local pose is written after the parenting, so these exact floats stand whatever SetParent
  // did to the pose.
  brick.SetLocalPosition({-1.277f, 0.185f, 0});
  brick.SetLocalScale({0.7f, 0.34f, 0.36f});
  shadow.radius = 0.42f;
  shadow.depthRatio = 0.6f;
  Transform& disc = shadow.Disc()->GetTransform();
  Frame();

  // The same wall and brick made afresh where they stand now: its disc is placed from nothing.
  auto fresh = [&] {
    Transform& twinWall = runtime.CreateObject("Twin Wall").GetTransform();
    // Local values are copied, not world ones: turning a world pose back into a local one would
    // round, and the twin would no longer stand on the very same floats.
    twinWall.SetLocalPosition(wall.LocalPosition());
    twinWall.SetLocalRotation(wall.LocalRotation());
    twinWall.SetLocalScale(wall.LocalScale());
    Transform& twin = runtime.CreateObject("Twin").GetTransform();
    twin.SetParent(&twinWall, false);
    twin.SetLocalPosition(brick.LocalPosition());
    twin.SetLocalRotation(brick.LocalRotation());
    twin.SetLocalScale(brick.LocalScale());
    BlobShadow& made = twin.Owner().AddComponent<BlobShadow>();
    // A setting that a step changes must be copied here too, as groundHeight is; otherwise the
    // twin would be placed by other rules than the shadow under test.
    made.radius = shadow.radius;
    made.depthRatio = shadow.depthRatio;
    made.groundHeight = shadow.groundHeight;
    made.Place();
    // The pose is copied out before the twin is destroyed, and the twin is gone again before the
    // next step.
    const DiscPose pose = PoseOf(made);
    runtime.Destroy(twinWall.Owner());
    return pose;
  };
  // Each call moves the brick on from where it is: two slides take x from -1.277 to -1.251 and z
  // from 0 to 0.1.
  auto slide = [&] { brick.SetLocalPosition(brick.LocalPosition() + Vector3(0.013f, 0, 0.05f)); };
  struct Step {
    const char* what;
    std::function<void()> apply;
  };
  // The steps build on one another, so a slide after a turn runs with the brick still turned.
  // Writing the wall's rotation with the other sign describes the same turn by different floats,
  // so the stored values change while the wall does not move.
  const Step steps[] = {
      {"the brick slides", slide},
      {"the brick slides again", slide},
      {"the brick rises as it slides",
       [&] { brick.SetLocalPosition(brick.LocalPosition() + Vector3(0, 0.4f, 0.05f)); }},
      {"the brick turns about the vertical",
       [&] {
         brick.SetLocalEulerAngles({0, 35, 0});
       }},
      {"the brick slides turned", slide},
      {"the brick tumbles",
       [&] {
         brick.SetLocalEulerAngles({50, 35, 20});
       }},
      {"the brick is squashed",
       [&] {
         brick.SetLocalScale({0.8f, 0.2f, 0.4f});
       }},
      {"the brick's pose is written again unchanged", [&] { brick.SetLocalPosition(brick.LocalPosition()); }},
      {"the wall slides", [&] { wall.SetLocalPosition(wall.LocalPosition() + Vector3(1, 0, 0)); }},
      {"the wall turns",
       [&] {
         wall.SetLocalEulerAngles({0, -20, 0});
       }},
      {"the wall grows", [&] { wall.SetLocalScale(Vector3(1.5f)); }},
      {"the wall's turn is written again with the other sign", [&] { wall.SetLocalRotation(-wall.LocalRotation()); }},
      {"the disc is moved by other code as the brick slides",
       [&] {
         // Two changes fall into one frame here. Carrying the disc along by the brick's small step
         // alone would start from the wrong place and leave it near (5, 5, 5).
         disc.SetLocalPosition({5, 5, 5});
         slide();
       }},
      {"the disc is moved by other code",
       [&] {
         disc.SetLocalPosition({5, 5, 5});
       }},
      {"the disc is turned by other code",
       [&] {
         disc.SetLocalEulerAngles({0, 90, 0});
       }},
      {"the disc is grown by other code as the brick slides",
       [&] {
         disc.SetLocalScale(Vector3(3));
         slide();
       }},
      {"the ground rises as the brick slides",
       [&] {
         shadow.groundHeight = 0.25f;
         slide();
       }},
      {"the brick sinks through the ground",
       [&] {
         // The wall has grown to 1.5 by now, so the brick's world height is -1.5, well under the
         // ground at 0.25. The twin must agree on the hidden state as well as on the pose.
         brick.SetLocalPosition({0, -1, 0});
       }},
      {"the brick comes back up",
       [&] {
         // The world height is 0.185 * 1.5 = 0.2775, just above the ground at 0.25, so the brick
         // is back on the upper side by a narrow margin.
         brick.SetLocalPosition({0, 0.185f, 0});
       }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.apply();
    Frame();
    // A single frame follows each step and the comparison is by bits, so an error too small to see
    // fails at the step that brings it in, before it can build up.
    EXPECT_EQ(PoseOf(shadow), fresh());
  }
}

TEST_F(BlobShadowTest, ACasterWhosePoseIsWrittenAgainUnchangedLeavesItsDiscUntouched) {
  // A resting body's pose is written back every step: nothing moved, so physics and drawing must not
  // be told that the disc did.
  Transform& holder = runtime.CreateObject("Holder").GetTransform();
  BlobShadow& shadow = AddCaster({0.3f, 0.5f, 1});
  shadow.GetTransform().SetParent(&holder);
  Frame();
  // The version stands for writes to the disc's local pose. Comparing it catches a needless write
  // of equal values, which comparing positions would miss.
  const uint64_t placed = shadow.Disc()->GetTransform().LocalVersion();
  for (int frame = 0; frame < 3; ++frame) {
    // The parent is written again too, since a change above the caster can move the disc just as
    // one of the caster itself can.
    holder.SetLocalRotation(holder.LocalRotation());
    shadow.GetTransform().SetLocalPosition(shadow.GetTransform().LocalPosition());
    shadow.GetTransform().SetLocalScale(shadow.GetTransform().LocalScale());
    Frame();
  }
  EXPECT_EQ(shadow.Disc()->GetTransform().LocalVersion(), placed);
  shadow.GetTransform().SetLocalPosition({0.3f, 0.5f, 1.5f});
  Frame();
  EXPECT_NE(shadow.Disc()->GetTransform().LocalVersion(), placed) << "a real move still places it";
}

TEST_F(BlobShadowTest, RemovingTheShadowRemovesItsDisc) {
  BlobShadow& shadow = AddCaster({0, 0, 1});
  Frame();
  ASSERT_EQ(ShadowInstances().size(), 1u);
  // Only the component is destroyed; the caster stays in the scene, so its disc has to go because
  // of the shadow, not along with the object.
  runtime.Destroy(shadow);
  Frame();
  Frame();
  EXPECT_TRUE(ShadowInstances().empty());
  // ShadowInstances is also empty when there were several shadow draws, so the records are
  // searched as well to show that there was none.
  for (const DrawRecord& r : device.Records())
    EXPECT_NE(r.materialSerial, BlobShadow::SharedMaterial()->Serial()) << "no shadow is drawn";
}

class BlobShadowPixelTest : public ::testing::Test, testing_support::FreshProcessState {};

TEST_F(BlobShadowPixelTest, TheGroundIsDarkUnderTheCasterAndLessSoAsItRises) {
  std::string why;
  // This test needs real pixels, so it uses a headless platform in place of the recording device.
  // When none can be made, why holds the reason for REQUIRE_PLATFORM.
  std::unique_ptr<Platform> platform = render_test::MakeHeadless(64, 64, why);
  REQUIRE_PLATFORM(platform, why);
  Runtime runtime;
  // Looking straight down at a white floor. The caster draws nothing itself, so the shadow's own
  // centre shows: there only the fade changes the darkness, not the shrinking.
  Camera& camera = AddCamera(runtime, {0, 10, 0}, {0, 0, 0});
  // The view runs straight down, so the usual up vector would be parallel to it and leave the
  // camera's roll undefined; forward serves as up instead.
  camera.GetTransform().LookAt({0, 0, 0}, kForward);
  AddRenderer(runtime, "Floor", {0, 0, 0}, Material::Create("Floor", Shading::Unlit, {1, 1, 1}),
              Meshes::Plane({20, 20}));
  SceneObject& caster = runtime.CreateObject("Caster");
  BlobShadow& shadow = caster.AddComponent<BlobShadow>();
  // The radius of 3 covers the centre pixel even when the disc shrinks, and raising the caster to
  // 5 keeps it within the fade height of 6.
  shadow.radius = 3;
  shadow.fadeHeight = 6;
  auto brightnessAt = [&](int x, int y) {
    // Each call draws a new frame, so a move of the caster made just before it is in the picture.
    // A failed capture fails the check and counts as black instead of reading an image that is not
    // there.
    platform->RunFrame(runtime);
    auto image = platform->CaptureFrame();
    EXPECT_TRUE(image.IsOk());
    const Color c = image ? image.Value().ScreenPixel(x, y) : Color::Black();
    return (c.r + c.g + c.b) / 3;
  };
  // Pixel (2, 2) lies in a corner of the 64 by 64 picture, away from the disc, and (32, 32) at its
  // centre, right under the caster.
  const float far = brightnessAt(2, 2);
  const float grounded = brightnessAt(32, 32);
  caster.GetTransform().SetPosition({0, 5, 0});
  const float raised = brightnessAt(32, 32);
  EXPECT_GT(far, 0.95f) << "the floor away from the shadow stays white";
  // The margins compare the readings with each other, not with fixed shades: if the open floor
  // reads 1, the grounded shadow must be below 0.8, and the raised one brighter than that by more
  // than 0.05.
  EXPECT_LT(grounded, far - 0.2f) << "the shadow darkens the floor under its caster";
  EXPECT_GT(raised, grounded + 0.05f) << "a raised caster's shadow is fainter";
}

}  // namespace
