// The game's content as the executable loads it: the main scene's screen, and each level's cameras
// and looks, before the first touch.
#include <gtest/gtest.h>

#include <string>

#include "engine/content/build_list.h"
#include "engine/core/input.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/physics/physics_components.h"
#include "engine/render/material.h"
#include "engine/render/render_components.h"
#include "engine/render/render_settings.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"
#include "engine/vcam/camera_brain.h"
#include "engine/vcam/vcam_components.h"
#include "engine/vcam/vcam_system.h"
#include "game/core/game_c.h"
#include "game/core/save_load_system.h"
#include "game/feel/environment_controller.h"
#include "game/feel/ui_take_damage.h"
#include "game/game_components.h"
#include "game/player/input_system.h"
#include "game/ui/level_ui.h"
#include "game/ui/lvl_progress_bar.h"
#include "game/ui/stage_progress.h"
#include "tests/game/shipped_game.h"
#include "tests/support/test_runtime.h"

using namespace engine;
using testing_support::RunFrames;

namespace {

// Loads scene 0 with the game's real content, runs it for a while and checks what the player would
// see and touch. Each test calls Start first, then finds objects by their path in the scene, so
// renaming an object there breaks the lookup. Besides the scene, the tests read state shared by
// the whole program: the current level number, the render settings and the instances of the input
// system, the game and the environment controller.
class MainScreenTest : public ShippedGameTest {
 protected:
  /// Starts the game and runs half a second, as the screenshot before the first touch does.
  void Start() {
    runtime.Scenes().LoadScene(0);
    RunFrames(runtime, 30);
  }
  // The path must lead to an object with a Text, since neither lookup is checked for null here.
  Text& Label(const std::string& path) { return *runtime.Find(path)->GetComponent<Text>(); }
};

TEST_F(MainScreenTest, BeforeTheFirstTouchTheLabelAndTheStageRowShowTheFirstLevel) {
  Start();
  EXPECT_EQ(Label("Canvas/Level Label").text, "Level 1");
  EXPECT_EQ(Varnel::UI::LevelUI::CurrentLvl, 1);

  StageProgress* stages = runtime.Find("Canvas/Stage Progress")->GetComponent<StageProgress>();
  ASSERT_NE(stages, nullptr);
  // An ASSERT, because the loop below indexes five entries and must not run on a shorter list.
  ASSERT_EQ(stages->stages.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    ASSERT_NE(stages->stages[static_cast<size_t>(i)], nullptr);
    // The objects are numbered from 1 and the list from 0, so entry 0 belongs to "Stage 1", whose
    // label reads "1".
    EXPECT_EQ(Label("Canvas/Stage Progress/Row/Stage " + std::to_string(i + 1)).text, std::to_string(i + 1));
  }
  EXPECT_NE(stages->currentProgressBar, nullptr);
  // The run's bar waits hidden for the run; its owner stays awake to take values.
  LvlProgressBar* runBar = runtime.Find("Canvas/Level Progress")->GetComponent<LvlProgressBar>();
  ASSERT_NE(runBar, nullptr);
  SceneObject& bar = *runtime.Find("Canvas/Level Progress/Bar");
  EXPECT_FALSE(bar.ActiveSelf());
  runBar->ToHideProgressBar(false);
  // ActiveInHierarchy asks more than ActiveSelf: the bar's parents must be active too, or it would
  // still be invisible.
  EXPECT_TRUE(bar.ActiveInHierarchy());
}

TEST_F(MainScreenTest, TouchesAnywhereReachTheInputSystem) {
  Start();
  ASSERT_NE(InputSystem::Instance(), nullptr);
  int touches = 0;
  Connection counting = InputSystem::Instance()->OnTouch.Subscribe([&] { ++touches; });
  // The middle of the play area, a stage marker and the level label: overlays never take the finger.
  for (Vector2 point : {Vector2(270, 480), Vector2(40, 850), Vector2(270, 900), Vector2(530, 10)}) Tap(point, 3);
  // Four taps must count as exactly four touches; an overlay that swallowed one would leave three,
  // and a tap reported twice would give five.
  EXPECT_EQ(touches, 4);
}

TEST_F(MainScreenTest, TheDamageOverlayFlashesAndReturnsToClear) {
  Start();
  UiTakeDamage* damage = runtime.Find("Canvas/Damage Overlay")->GetComponent<UiTakeDamage>();
  ASSERT_NE(damage, nullptr);
  UiImage& overlay = *runtime.Find("Canvas/Damage Overlay")->GetComponent<UiImage>();
  EXPECT_EQ(overlay.color.a, 0);
  damage->CallTakeDamage();
  // Twelve frames are a fifth of a second, which catches the overlay while the flash is still
  // strong.
  RunFrames(runtime, 12);
  EXPECT_GT(overlay.color.a, 0.3f);
  RunFrames(runtime, 150);
  // Compared exactly, so the fade has to land on zero and not merely come near it.
  EXPECT_EQ(overlay.color.a, 0);
}

TEST_F(MainScreenTest, EachLevelFilmsWithItsFollowCameraInItsOwnLook) {
  Start();
  std::string previousSky;
  for (int level = 0; level < 4; ++level) {
    SCOPED_TRACE("level number " + std::to_string(level));
    if (level > 0) {
      SLS::Data().Game.Level.SetValue(level);
      GameC::Instance()->RestartLevel();
      // Past the load and level 3's one-second opening shot, which hands over to the follow camera.
      RunFrames(runtime, 30 + 75);
    }
    CameraBrain* brain = runtime.Find("Main Camera")->GetComponent<CameraBrain>();
    ASSERT_NE(brain, nullptr);
    ASSERT_NE(brain->ActiveVirtualCamera(), nullptr);
    EXPECT_EQ(brain->ActiveVirtualCamera()->Owner().Name(), "Follow Camera");
    EXPECT_TRUE(RenderSettings::fog);

    // Each level has a sky of its own, and the look the run manager chooses for the level's number
    // is the one the level starts with: its own.
    ASSERT_NE(RenderSettings::skybox, nullptr);
    const std::string sky = RenderSettings::skybox->Name();
    EXPECT_NE(sky, previousSky);
    previousSky = sky;
    EnvironmentController* environment = EnvironmentController::Instance();
    ASSERT_NE(environment, nullptr);
    const Color fog = RenderSettings::fogColor;
    RenderSettings::skybox = nullptr;
    environment->CallSetEnvironmentByNumber(Varnel::UI::LevelUI::CurrentLvl - 1);
    ASSERT_NE(RenderSettings::skybox, nullptr);
    EXPECT_EQ(RenderSettings::skybox->Name(), sky);
    EXPECT_EQ(RenderSettings::fogColor, fog);
  }
}

}  // namespace

namespace {

TEST_F(MainScreenTest, TheCoinCounterShowsARoundGoldCoinRightOfItsNumber) {
  Start();
  SceneObject* counter = runtime.Find("Canvas/Coins");
  SceneObject* icon = runtime.Find("Canvas/Coins/Coin Icon");
  ASSERT_NE(counter, nullptr);
  ASSERT_NE(icon, nullptr);
  // World rectangles put the number and the coin in the same coordinates, although the coin is a
  // child of the counter.
  const Rect number = counter->GetComponent<RectTransform>()->WorldRect();
  const Rect coin = icon->GetComponent<RectTransform>()->WorldRect();
  EXPECT_GE(coin.x, number.XMax()) << "the right-aligned number never runs under the coin";
  EXPECT_LE(coin.XMax(), static_cast<float>(Screen::width)) << "on the screen";
  // Together these two checks demand a vertical overlap: the coin begins before the number ends
  // and ends after it begins, so both sit in one row.
  EXPECT_LT(coin.y, number.YMax());
  EXPECT_GT(coin.YMax(), number.y);
  EXPECT_NEAR(coin.width, coin.height, 0.5f);
  // Round from rim to middle, the face gold.
  for (const char* part : {"Canvas/Coins/Coin Icon", "Canvas/Coins/Coin Icon/Face", "Canvas/Coins/Coin Icon/Boss"}) {
    SCOPED_TRACE(part);
    SceneObject* object = runtime.Find(part);
    ASSERT_NE(object, nullptr);
    const UiImage* image = object->GetComponent<UiImage>();
    ASSERT_NE(image, nullptr);
    const Rect r = object->GetComponent<RectTransform>()->WorldRect();
    // A square whose corner radius is half its side is a circle, so a width of 40 would need a
    // radius of 20. The width is the local one here, not the world width used for placement.
    EXPECT_NEAR(image->cornerRadius * 2, object->GetComponent<RectTransform>()->LocalRect().width, 0.5f);
    EXPECT_GT(r.width, 0);
    EXPECT_FALSE(image->raycastTarget) << "the coin never takes a touch from the play area";
  }
  const Color face = runtime.Find("Canvas/Coins/Coin Icon/Face")->GetComponent<UiImage>()->color;
  // Bounds instead of exact values leave room to retune the tint as long as it stays gold: strong
  // red, fairly strong green, little blue.
  EXPECT_GT(face.r, 0.9f);
  EXPECT_GT(face.g, 0.6f);
  EXPECT_LT(face.b, 0.3f);
}

}  // namespace
