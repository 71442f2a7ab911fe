// The stage row of the shipped main screen over a session of several runs: it shows before the first
// touch of every run (a cold start, the next level after a win, a restart after a loss), numbered and
// marked for that level, and hides when the run starts.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/input.h"
#include "engine/device/haptics.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/core/game_manager.h"
#include "game/core/win_manager.h"
#include "game/ui/stage.h"
#include "tests/game/shipped_game.h"
#include "tests/support/test_runtime.h"

using namespace engine;
using testing_support::RunFrames;

namespace {

constexpr Vector2 kPlayArea{270, 480};

class StageRowSessionTest : public ShippedGameTest {
 protected:
  StageRowSessionTest() {
    Input::touchSupported = true;
    Haptics::Main().SetLogging(false);
  }

  bool RowShows() const {
    const SceneObject* row = runtime.Find("Canvas/Stage Progress/Row");
    return row && row->ActiveInHierarchy();
  }
  /// The state of marker `index` (1-based) read from its colour: "done", "now" or "to come".
  std::string Marker(int index) const {
    const SceneObject* object = runtime.Find("Canvas/Stage Progress/Row/Stage " + std::to_string(index));
    const Stage* stage = object ? object->GetComponent<Stage>() : nullptr;
    if (!stage || !stage->image) return "missing";
    const Color color = stage->image->color;
    if (color == stage->doneColor) return "done";
    if (color == stage->inProgressColor) return "now";
    if (color == stage->inactiveColor) return "to come";
    return "other";
  }
  /// The number on marker `index` (1-based).
  std::string Number(int index) const {
    const SceneObject* marker = runtime.Find("Canvas/Stage Progress/Row/Stage " + std::to_string(index));
    const Text* text = marker ? marker->GetComponent<Text>() : nullptr;
    return text ? text->text : "missing";
  }
  /// Once the play area takes touches (a result screen may still be fading out over it), checks
  /// that the row is still up and taps the run into motion; false if the run did not start.
  bool TapToStart(GameManager& manager) {
    const UiSystem* ui = runtime.FindSystem<UiSystem>();
    for (int frame = 0; frame < 120; ++frame) {
      const Graphic* hit = ui->Raycast(kPlayArea);
      if (hit && hit->Owner().Name() == "Touch Area") break;
      RunFrames(runtime, 1);
    }
    EXPECT_TRUE(RowShows()) << "up to the first touch";
    Tap(kPlayArea);
    return manager.isStartGame();
  }
  /// Taps the button at `path` once it is shown and pressable; false if it never is.
  bool Press(const std::string& path) {
    for (int frame = 0; frame < 600; ++frame) {
      const SceneObject* object = runtime.Find(path);
      const Button* button = object ? object->GetComponent<Button>() : nullptr;
      if (button && object->ActiveInHierarchy() && button->IsInteractable()) {
        Tap(object->GetComponent<RectTransform>()->WorldRect().Center());
        return true;
      }
      RunFrames(runtime, 1);
    }
    return false;
  }
};

TEST_F(StageRowSessionTest, TheRowShowsBeforeTheFirstTouchOfEveryRunOfTheSession) {
  runtime.Scenes().LoadScene(0);
  GameManager* level1 = WaitForLevel();
  ASSERT_NE(level1, nullptr) << "level 1 was not ready after two seconds";
  EXPECT_TRUE(RowShows()) << "a cold start";
  EXPECT_EQ(Number(1), "1");
  EXPECT_EQ(Marker(1), "now");
  EXPECT_EQ(Marker(2), "to come");
  ASSERT_TRUE(TapToStart(*level1));
  EXPECT_FALSE(RowShows()) << "the run's start hides the row";

  // A win, and the win screen's button goes on to level 2.
  runtime.Find("Result Triggers")->GetComponent<WinManager>()->CallToWinGame();
  ASSERT_TRUE(Press("Canvas/Win Screen/Continue")) << "the continue button never came";
  GameManager* level2 = WaitForLevel(level1->Id());
  ASSERT_NE(level2, nullptr) << "level 2 was not ready after two seconds";
  ASSERT_EQ(level2->Owner().GetScene().Name(), "level_2");
  EXPECT_TRUE(RowShows()) << "after continue, before the first touch";
  EXPECT_EQ(Number(2), "2");
  EXPECT_EQ(Marker(1), "done");
  EXPECT_EQ(Marker(2), "now");
  ASSERT_TRUE(TapToStart(*level2));
  EXPECT_FALSE(RowShows());

  // A death, and the lose screen's button plays level 2 again.
  ASSERT_TRUE(level2->GetPlayerController()->CallCheckToDie(1));
  ASSERT_TRUE(Press("Canvas/Lose Screen/Restart")) << "the restart button never came";
  GameManager* again = WaitForLevel(level2->Id());
  ASSERT_NE(again, nullptr) << "level 2 was not ready again after two seconds";
  ASSERT_EQ(again->Owner().GetScene().Name(), "level_2");
  EXPECT_TRUE(RowShows()) << "after a restart, before the first touch";
  EXPECT_EQ(Marker(1), "done");
  EXPECT_EQ(Marker(2), "now");
  ASSERT_TRUE(TapToStart(*again));
  EXPECT_FALSE(RowShows());
}

}  // namespace
