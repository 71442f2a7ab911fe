// Pixels of tiny scenes drawn through the offscreen GLES 3 context: what the camera sees is where the
// camera math says, fog and the legs' tint show, the sky fills what geometry leaves.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/light.h"
#include "engine/render/meshes.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "tests/engine/render/render_test_support.h"
#include "tests/support/test_runtime.h"

using namespace engine;
using render_test::AddCamera;
using render_test::AddRenderer;
using render_test::Near;

namespace {

// Renders small scenes on a 64 by 64 headless platform and compares single pixels with colours
// worked out by hand. A test first requires the platform, then sets up camera, objects, settings
// or canvas, and calls Frame, which runs one frame and reads it back; changes made after that show
// in the next frame. ScreenPixel counts from the bottom left, so (32, 32) is the centre. Unlit
// materials are used where lighting would blur the expected number.
class PixelTest : public ::testing::Test, testing_support::FreshProcessState {
 protected:
  void SetUp() override { platform = render_test::MakeHeadless(64, 64, why); }

  Image Frame() {
    platform->RunFrame(runtime);
    auto image = platform->CaptureFrame();
    // Not a fatal check, since those cannot be used in a function that returns a value; on failure
    // the caller gets an empty image.
    EXPECT_TRUE(image.IsOk()) << image.Error();
    return image ? image.Value() : Image();
  }

  std::string why;
  std::unique_ptr<Platform> platform;
  // Declared after platform and so destroyed before it: scene objects go while the platform that
  // drew them still exists.
  Runtime runtime;
};

TEST_F(PixelTest, RedBoxBeforeTheCameraColoursTheCentreRed) {
  REQUIRE_PLATFORM(platform, why);
  AddCamera(runtime, {0, 0, -5});
  AddRenderer(runtime, "Box", {0, 0, 0}, Material::Create("Red", Shading::Unlit, {1, 0, 0}));
  const Image image = Frame();
  EXPECT_TRUE(Near(image.ScreenPixel(32, 32), {1, 0, 0})) << "centre";
  EXPECT_TRUE(Near(image.ScreenPixel(1, 1), {0, 0, 0})) << "corner stays background";
}

TEST_F(PixelTest, EveryFaceOfABoxShowsFromOutsideAndNoneFromInside) {
  REQUIRE_PLATFORM(platform, why);
  Camera& camera = AddCamera(runtime, {0, 0, -5});
  AddRenderer(runtime, "Box", {0, 0, 0}, Material::Create("Green", Shading::Unlit, {0, 1, 0}));
  // Six views from outside see a face each (back faces culled would leave black if the winding were off).
  const Vector3 views[] = {{0, 0, -5}, {0, 0, 5}, {5, 0, 0}, {-5, 0, 0}, {0, 5, 0}, {0, -5, 0}};
  for (const Vector3& view : views) {
    camera.GetTransform().SetPosition(view);
    // Views from above and below look along kUp, which then cannot fix the roll, so kForward
    // serves as the up direction for those two.
    camera.GetTransform().LookAt({0, 0, 0}, view.y != 0 ? kForward : kUp);
    EXPECT_TRUE(Near(Frame().ScreenPixel(32, 32), {0, 1, 0})) << "from " << view.x << "," << view.y << "," << view.z;
  }
  // From inside, the faces turn their backs to the camera and are culled.
  camera.GetTransform().SetPosition({0, 0, 0});
  EXPECT_TRUE(Near(Frame().ScreenPixel(32, 32), {0, 0, 0}));
}

TEST_F(PixelTest, WorldToScreenPointNamesThePixelWhereAnObjectShows) {
  REQUIRE_PLATFORM(platform, why);
  Camera& camera = AddCamera(runtime, {1, 2, -6}, {0, 0.5f, 0});
  const Vector3 where(1.5f, 1.0f, 1.0f);
  MeshRenderer& marker = AddRenderer(runtime, "Marker", where, Material::Create("Blue", Shading::Unlit, {0, 0, 1}));
  // Small enough that the point 12 pixels to the right, checked below, is off the marker.
  marker.GetTransform().SetLocalScale(Vector3(0.3f));
  const Vector3 screen = camera.WorldToScreenPoint(where);
  const Image image = Frame();
  // The cast drops the fraction, which gives the pixel that contains the point.
  EXPECT_TRUE(Near(image.ScreenPixel(static_cast<int>(screen.x), static_cast<int>(screen.y)), {0, 0, 1}));
  EXPECT_TRUE(Near(image.ScreenPixel(static_cast<int>(screen.x) + 12, static_cast<int>(screen.y)), {0, 0, 0}));
}

TEST_F(PixelTest, FogTintsAFarObjectButNotANearOne) {
  REQUIRE_PLATFORM(platform, why);
  RenderSettings::fog = true;
  RenderSettings::fogColor = {0, 0, 1};
  RenderSettings::fogMode = FogMode::Linear;
  RenderSettings::fogStartDistance = 10;
  RenderSettings::fogEndDistance = 60;
  Camera& camera = AddCamera(runtime, {0, 0, -5});
  camera.fieldOfView = 20;
  auto white = Material::Create("White", Shading::Unlit, {1, 1, 1});
  MeshRenderer& box = AddRenderer(runtime, "Box", {0, 0, 0}, white);
  // The camera is at z = -5 and the box's near face at -0.5, so the distance is below the fog
  // start of 10.
  EXPECT_TRUE(Near(Frame().ScreenPixel(32, 32), {1, 1, 1})) << "5 units away: before the fog starts";
  box.GetTransform().SetPosition({0, 0, 30});
  box.GetTransform().SetLocalScale(Vector3(4));
  const Color far = Frame().ScreenPixel(32, 32);
  // About 35 units away: (60 - 33) / 50 of the way clear, the rest fog blue.
  EXPECT_LT(far.r, 0.75f);
  EXPECT_GT(far.r, 0.3f);
  // White and the fog colour both have full blue, so blue stays 1 whatever the mix.
  EXPECT_NEAR(far.b, 1.0f, 0.02f);
}

TEST_F(PixelTest, MutationPropertyTintsTheSurfaceThatUsesIt) {
  REQUIRE_PLATFORM(platform, why);
  AddCamera(runtime, {0, 0, -5});
  auto legs = Material::Create("Legs", Shading::Unlit, {0.2f, 0.2f, 0.8f});
  legs->SetColor("_MutationColor", {1, 1, 0, 1});
  AddRenderer(runtime, "Box", {0, 0, 0}, legs);
  // Taken before _Mutation is set on this material: the tint colour alone must change nothing.
  const Color before = Frame().ScreenPixel(32, 32);
  static const int mutation = Material::PropertyToId("_Mutation");
  // The renderer holds the same material, so a new value shows in the next frame without assigning
  // it again.
  legs->SetFloat(mutation, 0.5f);
  const Color half = Frame().ScreenPixel(32, 32);
  legs->SetFloat(mutation, 1.0f);
  const Color full = Frame().ScreenPixel(32, 32);
  EXPECT_TRUE(Near(before, {0.2f, 0.2f, 0.8f}));
  // Halfway between the two colours: (0.2 + 1) / 2 = 0.6 for red and green, (0.8 + 0) / 2 = 0.4
  // for blue.
  EXPECT_TRUE(Near(half, {0.6f, 0.6f, 0.4f}));
  EXPECT_TRUE(Near(full, {1, 1, 0}));
}

TEST_F(PixelTest, LightBrightensTheFaceItShinesOn) {
  REQUIRE_PLATFORM(platform, why);
  AddCamera(runtime, {0, 0, -5});
  RenderSettings::ambientLight = {0.2f, 0.2f, 0.2f};
  AddRenderer(runtime, "Box", {0, 0, 0}, Material::Create("Grey", Shading::Lit, {1, 1, 1}));
  // Drawn before any light exists, so that the ambient part is measured alone.
  const Color unlit = Frame().ScreenPixel(32, 32);
  SceneObject& sun = runtime.CreateObject("Sun");
  sun.GetTransform().LookAt({0, 0, 1});  // shines along +z, onto the face the camera sees
  Light& light = sun.AddComponent<Light>();
  light.color = Color::White();
  light.intensity = 0.5f;
  const Color lit = Frame().ScreenPixel(32, 32);
  EXPECT_TRUE(Near(unlit, {0.2f, 0.2f, 0.2f}));
  // The light meets the face head on and counts in full: 0.2 ambient + 0.5 intensity = 0.7 on a
  // white surface.
  EXPECT_TRUE(Near(lit, {0.7f, 0.7f, 0.7f}));
}

TEST_F(PixelTest, SkyFillsWhatNoGeometryCovers) {
  REQUIRE_PLATFORM(platform, why);
  Camera& camera = AddCamera(runtime, {0, 0, -5});
  camera.clearFlags = CameraClear::Skybox;
  auto sky = Material::Create("Sky", Shading::Sky);
  sky->SetColor("_TopColor", {0, 0, 1});
  sky->SetColor("_HorizonColor", {0, 1, 0});
  sky->SetColor("_BottomColor", {1, 0, 0});
  RenderSettings::skybox = sky;
  // Halved in size so that sky remains visible around it.
  AddRenderer(runtime, "Box", {0, 0, 0}, Material::Create("White", Shading::Unlit, {1, 1, 1}))
      .GetTransform()
      .SetLocalScale(Vector3(0.5f));
  const Image image = Frame();
  EXPECT_TRUE(Near(image.ScreenPixel(32, 32), {1, 1, 1})) << "the box stays in front of the sky";
  // The horizon is sampled near the left edge at half height, beside the box. Top and bottom are
  // compared by their stronger channel, because the view does not reach straight up or down and
  // the colours there are still mixed with the horizon's.
  const Color top = image.ScreenPixel(32, 62), horizon = image.ScreenPixel(2, 32), bottom = image.ScreenPixel(32, 1);
  EXPECT_GT(top.b, top.g);
  EXPECT_GT(horizon.g, 0.9f);
  EXPECT_GT(bottom.r, bottom.g);
}

TEST_F(PixelTest, TransparentSurfaceMixesWithWhatIsBehind) {
  REQUIRE_PLATFORM(platform, why);
  AddCamera(runtime, {0, 0, -5});
  AddRenderer(runtime, "Back", {0, 0, 2}, Material::Create("Blue", Shading::Unlit, {0, 0, 1}))
      .GetTransform()
      .SetLocalScale(Vector3(3));
  auto glass = Material::Create("Glass", Shading::Unlit, {1, 0, 0, 0.5f});
  glass->blend = BlendMode::Transparent;
  AddRenderer(runtime, "Front", {0, 0, 0}, glass);
  // Half of the red in front plus half of the blue behind. Pure red would mean no blending, and a
  // missing blue would mean the back box was not drawn first.
  EXPECT_TRUE(Near(Frame().ScreenPixel(32, 32), {0.5f, 0, 0.5f}));
}

TEST_F(PixelTest, ScreenCanvasDrawsOverTheSceneInPixelCoordinates) {
  REQUIRE_PLATFORM(platform, why);
  AddCamera(runtime, {0, 0, -5});
  AddRenderer(runtime, "Box", {0, 0, 0}, Material::Create("Red", Shading::Unlit, {1, 0, 0}));
  // Queued before Frame, since the canvas is drawn during the frame. It covers x 0 to 15 and y 0
  // to 7.
  platform->Renderer()->Canvas().DrawRect(Rect(0, 0, 16, 8), {1, 1, 0});
  const Image image = Frame();
  EXPECT_TRUE(Near(image.ScreenPixel(4, 4), {1, 1, 0})) << "bottom-left, as Input counts";
  // Lies where the rect would land if y were counted from the top.
  EXPECT_TRUE(Near(image.ScreenPixel(4, 60), {0, 0, 0}));
  EXPECT_TRUE(Near(image.ScreenPixel(32, 32), {1, 0, 0}));
  EXPECT_TRUE(platform->Renderer()->Canvas().IsEmpty()) << "the canvas empties after each frame";
}

TEST_F(PixelTest, RoundedQuadLeavesItsCornersOpen) {
  REQUIRE_PLATFORM(platform, why);
  // No camera is added, so the canvas draws without one. The quad spans 8 to 56, and its corner
  // circle has its centre at (24, 24).
  platform->Renderer()->Canvas().DrawRoundedRect(Rect(8, 8, 48, 48), 16, {1, 1, 1});
  const Image image = Frame();
  EXPECT_TRUE(Near(image.ScreenPixel(32, 32), {1, 1, 1}));
  // The middle of this pixel is 14.5 from the circle's centre on both axes, about 20.5 in all,
  // which is beyond the radius of 16. Pixel (32, 9) is on the straight part of the edge, between x
  // = 24 and 40.
  EXPECT_TRUE(Near(image.ScreenPixel(9, 9), {0, 0, 0})) << "the corner is cut";
  EXPECT_TRUE(Near(image.ScreenPixel(32, 9), {1, 1, 1})) << "the edge's middle is not";
}

TEST_F(PixelTest, ScreenTextDrawsGlyphsInsideItsBox) {
  REQUIRE_PLATFORM(platform, why);
  TextStyle style;
  style.size = 28;
  style.color = {1, 1, 1};
  style.align = TextAlign::Center;
  style.verticalAlign = TextVerticalAlign::Middle;
  // A Cyrillic letter beside a digit also takes the text through decoding of a character longer
  // than one byte.
  platform->Renderer()->Canvas().DrawText("Ж1", Rect(0, 0, 64, 64), style);
  const Image image = Frame();
  int lit = 0, outside = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      // Faint edge pixels of the glyphs are left out of both counts.
      if (image.ScreenPixel(x, y).r < 0.5f) continue;
      ++lit;
      // Text of size 28 centred on 32 spans roughly 18 to 46, so the band from 12 to 52 leaves a
      // margin of about 6 pixels each way.
      if (y < 12 || y > 52) ++outside;
    }
  }
  EXPECT_GT(lit, 60) << "the glyphs cover pixels";
  EXPECT_EQ(outside, 0) << "centred on the middle line";
}

TEST_F(PixelTest, HeadlessFramesAdvanceExactlyOneSixtieth) {
  REQUIRE_PLATFORM(platform, why);
  for (int i = 0; i < 60; ++i) platform->RunFrame(runtime);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 1.0f / 60.0f);
  // Sixty rounded steps are summed, hence a tolerance; the result does not depend on how long the
  // frames really took.
  EXPECT_NEAR(Time::time, 1.0f, 1e-4f);
  EXPECT_EQ(runtime.FrameCount(), 60u);
}

TEST_F(PixelTest, ScreenshotIsAPngOfTheFrame) {
  REQUIRE_PLATFORM(platform, why);
  testing_support::TempDir dir;
  AddCamera(runtime, {0, 0, -5});
  AddRenderer(runtime, "Box", {0, 0, 0}, Material::Create("Red", Shading::Unlit, {1, 0, 0}));
  // SavePng writes the frame already drawn, so a frame has to run before each save.
  platform->RunFrame(runtime);
  const std::string path = (dir.Path() / "shot.png").string();
  ASSERT_TRUE(platform->SavePng(path).IsOk());
  auto read = Image::Load(path);
  ASSERT_TRUE(read.IsOk()) << read.Error();
  EXPECT_EQ(read.Value().width, 64);
  EXPECT_EQ(read.Value().height, 64);
  EXPECT_TRUE(Near(read.Value().ScreenPixel(32, 32), {1, 0, 0}));
  // The top row of the file is the top of the screen: a bar at the top shows there.
  platform->Renderer()->Canvas().DrawRect(Rect(0, 56, 64, 8), {0, 1, 0});
  platform->RunFrame(runtime);
  ASSERT_TRUE(platform->SavePng(path).IsOk());
  // GetPixel counts rows of the file from the top: the bar at screen rows 56 to 63 fills file rows
  // 0 to 7, and row 2 is screen row 61.
  EXPECT_TRUE(Near(Image::Load(path).Value().GetPixel(32, 2), {0, 1, 0}));

  // The folder does not exist and is not created; the failure comes back as a Status whose text
  // names the path.
  const Status bad = platform->SavePng((dir.Path() / "missing" / "shot.png").string());
  EXPECT_FALSE(bad.IsOk());
  EXPECT_NE(bad.Error().find("shot.png"), std::string::npos) << bad.Error();
}

}  // namespace
