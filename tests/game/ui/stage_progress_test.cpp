// The stage row (numbering from the group's first level, done / in progress / inactive markers, the
// group's bar), the level label that publishes the current level, and the small text widgets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/render/texture.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/core/game_c.h"
#include "game/core/save_load_system.h"
#include "game/ui/level_ui.h"
#include "game/ui/loading_screen.h"
#include "game/ui/stage.h"
#include "game/ui/stage_progress.h"
#include "game/ui/stars_ui.h"
#include "game/ui/start_form.h"
#include "tests/game/game_fixture.h"
#include "tests/game/ui/ui_scene.h"
#include "tests/support/test_runtime.h"

using namespace engine;
using testing_support::RunFrames;
using ui_scene::Get;
using Varnel::UI::LevelUI;

namespace {

// These three must equal the colours written in Marker's JSON, because States compares them
// exactly and reports any difference as a question mark.
constexpr Color kInactive{0.5f, 0.5f, 0.5f, 1};
constexpr Color kInProgress{1, 0.7f, 0, 1};
constexpr Color kDone{0, 0.8f, 0.3f, 1};

// Builds the JSON of one marker, whose image and text sit on one object that the Stage component
// refers to by its path. The text starts as a question mark, so a number seen later must have come
// from InitStageBar.
std::string Marker(int i) {
  const std::string name = "Row/Stage " + std::to_string(i);
  return R"({"name": "Stage )" + std::to_string(i) + R"(", "components": {"UiImage": {}, "Text": {"text": "?"},
      "Stage": {"image": ")" +
         name + R"(", "stageText": ")" + name + R"(",
                "inactiveColor": [0.5, 0.5, 0.5], "inProgressColor": [1, 0.7, 0], "doneColor": [0, 0.8, 0.3]}}})";
}

class StageProgressTest : public ::testing::Test, FreshGameState {
 protected:
  // Builds two lists in the same order: the marker objects inside the row, and their paths for the
  // stages array. Separators are added before every entry but the first, since JSON allows no
  // trailing comma.
  StageProgressTest() {
    std::string markers, stages;
    for (int i = 1; i <= 5; ++i) {
      markers += (i > 1 ? ",\n" : "") + Marker(i);
      stages += std::string(i > 1 ? ", " : "") + "\"Row/Stage " + std::to_string(i) + "\"";
    }
    ui_scene::Load(runtime, R"({"objects": [
      {"name": "Stages", "components": {"StageProgress": {"toHideObject": "Row", "currentProgressBar": "Row/Bar",
                                                          "stages": [)" +
                                stages + R"(]}}},
      {"name": "Row", "children": [
        {"name": "Bar", "components": {"UiImage": {"fillAmount": 0}, "LvlProgressBar": {"mainProgressBar": "Row/Bar"}}},
        )" + markers + R"(
      ]}
    ]})");
    progress = &Get<StageProgress>(runtime, "Stages");
  }

  // Reads the labels in row order, with marker numbers starting at 1 as in the object names.
  std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (int i = 1; i <= 5; ++i) texts.push_back(Get<Text>(runtime, "Row/Stage " + std::to_string(i)).text);
    return texts;
  }
  /// Each marker's state by its colour: I(nactive), P(rogress), D(one), or ? for anything else.
  std::string States() {
    // Gives the row as one string, so that a failed check shows all five markers at once: DPIII
    // means the first is done and the second in progress.
    std::string states;
    for (int i = 1; i <= 5; ++i) {
      const Color c = Get<UiImage>(runtime, "Row/Stage " + std::to_string(i)).color;
      states += c == kInactive ? 'I' : c == kInProgress ? 'P' : c == kDone ? 'D' : '?';
    }
    return states;
  }
  LvlProgressBar& Bar() { return Get<LvlProgressBar>(runtime, "Row/Bar"); }

  Runtime runtime;
  StageProgress* progress = nullptr;
};

// Numbers the row from level 6, the first of its group, and then applies the share for level 7.
// Numbering alone puts the first marker in progress; the share then moves that on by one.
TEST_F(StageProgressTest, TheSeventhLevelShowsItsGroupSixToTen) {
  LogCapture log;
  progress->InitStageBar(6);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"6", "7", "8", "9", "10"}));
  EXPECT_EQ(States(), "PIIII") << "numbering shows the group's start";
  EXPECT_EQ(progress->StartValueCounting(), 6);
  EXPECT_EQ(log.Count("StageProgress startValueCounting = 6"), 1);

  progress->CallSetStageByValue(0.2f);  // level 7: (7 - 1) mod 5 / 5
  EXPECT_EQ(States(), "DPIII");
  // The target changes at once, while the visible fill follows over the next frames; that is why
  // the fill is checked only after the loop.
  EXPECT_EQ(Bar().targetBarState(), 0.2f);
  EXPECT_EQ(log.Count("StageProgress targetDiscreteIndex = 1 _coeff = 0.2 currentProgressBar = Bar"), 1);
  for (int i = 0; i < 20; ++i) runtime.Frame(Time::fixedDeltaTime);
  EXPECT_NEAR(Get<UiImage>(runtime, "Row/Bar").fillAmount, 0.2f, 1e-4f) << "the bar eases to the share";
}

// The share times five, cut to a whole number, is the index of the marker in progress, and the
// markers before it are done. For 0.99 that is 4.95, cut to 4, so four are done and the fifth is
// in progress. For 1 the index is 5, past the last marker, and all five are done.
TEST_F(StageProgressTest, TheShareMarksTheMarkersBeforeItsIndexDone) {
  struct Case {
    float coeff;
    const char* states;
  };
  const Case cases[] = {
      {0, "PIIII"},    {0.2f, "DPIII"},  {0.4f, "DDPII"},  {0.6f, "DDDPI"},
      {0.8f, "DDDDP"}, {0.99f, "DDDDP"}, {-0.1f, "PIIII"},  // truncated towards zero
      {1, "DDDDD"},  // a full group has no marker in progress (and no marker out of range)
      {1.5f, "DDDDD"},
  };
  for (const Case& c : cases) {
    progress->CallSetStageByValue(c.coeff);
    EXPECT_EQ(States(), c.states) << c.coeff;
  }
  // Opened after the cases, so the line counted here comes from the one call below and not from
  // the case that used the same share.
  LogCapture log;
  progress->CallSetStageByValue(0);
  EXPECT_EQ(log.Count("StageProgress targetDiscreteIndex = 0 _coeff = 0 currentProgressBar = Bar"), 1);
}

// Checks the operations that do not go through a share: hiding the row, resetting it, and ending
// single stages.
TEST_F(StageProgressTest, HidingResetAndEndingStages) {
  SceneObject* row = runtime.Find("Row");
  ASSERT_NE(row, nullptr);
  progress->ToHideStageContainer(true);
  EXPECT_FALSE(row->ActiveSelf());
  progress->ToHideStageContainer(false);
  EXPECT_TRUE(row->ActiveSelf());

  // Gives the row done markers first, so that Reset has something to undo.
  progress->CallSetStageByValue(0.6f);
  progress->Reset();
  EXPECT_EQ(States(), "PIIII");
  // Stage numbers start at 1 here: ending stage 2 marks the second marker done and the third in
  // progress, and leaves the first as it was.
  progress->EndStage(2);
  EXPECT_EQ(States(), "PDPII") << "only the two markers around the end change";
  progress->EndStage(5);
  EXPECT_EQ(States(), "PDPID") << "the last stage has no next marker";
  progress->EndStage(0);
  EXPECT_EQ(States(), "PDPID") << "before the first there is nothing to end";
}

// With no markers and no row object set, each call still has to return normally. The bar's target
// is read last, so it also shows that Reset and hiding leave the share in place here.
TEST(StageProgressWithoutMarkersTest, AnEmptyRowStillFeedsTheBar) {
  Runtime runtime;
  ui_scene::Load(runtime, R"({"objects": [
    {"name": "Stages", "components": {"StageProgress": {"currentProgressBar": "Bar"}}},
    {"name": "Bar", "components": {"LvlProgressBar": {}}}
  ]})");
  StageProgress& progress = Get<StageProgress>(runtime, "Stages");
  progress.InitStageBar(1);
  progress.CallSetStageByValue(0.4f);
  progress.Reset();
  progress.ToHideStageContainer(true);
  EXPECT_EQ(Get<LvlProgressBar>(runtime, "Bar").targetBarState(), 0.4f);
}

class LevelLabelTest : public GameTest {
 protected:
  /// The game controller, the save and the label, as the main scene holds them, started.
  LevelUI& StartGame(const char* format = "Level {0}") {
    // The format goes into the JSON text unescaped, so a test must not pass one with quotes or
    // backslashes in it.
    ui_scene::Load(runtime, std::string(R"({"objects": [
      {"name": "Save", "components": {"SaveLoadSystem": {}}},
      {"name": "Game", "components": {"GameC": {}}},
      {"name": "Label", "components": {"Text": {"text": ""}, "LevelUI": {"levelText": "Label", "levelFormat": ")") +
                                format + R"("}}}
    ]})");
    return Get<LevelUI>(runtime, "Label");
  }

  Runtime runtime;
};

// The save counts levels from 0 and the label from 1. The test checks that offset at each way a
// level can start: the first frames, a restart of the label and the step to the next level.
TEST_F(LevelLabelTest, TheLabelPublishesTheOneBasedLevelAtEachStart) {
  StartGame();
  EXPECT_EQ(LevelUI::CurrentLvl, -1) << "no level has started yet";
  RunFrames(runtime, 2);  // one frame after GameC's first, the stored level 0 starts
  EXPECT_EQ(Get<Text>(runtime, "Label").text, "Level 1");
  EXPECT_EQ(LevelUI::CurrentLvl, 1);

  // Stored level 6 reads as Level 7 after the restart. NextLevel then moves the game on by one,
  // and the label publishes 8 without being called directly.
  SLS::Data().Game.Level.SetValue(6);
  Get<LevelUI>(runtime, "Label").Restart();
  EXPECT_EQ(Get<Text>(runtime, "Label").text, "Level 7");
  EXPECT_EQ(LevelUI::CurrentLvl, 7);
  GameC::Instance()->NextLevel();
  EXPECT_EQ(LevelUI::CurrentLvl, 8);
}

// Tries two formats to show that the text around the number is free while the published level
// stays a plain number.
TEST_F(LevelLabelTest, TheFormatIsTheDesigners) {
  LevelUI& label = StartGame("Stage {0}!");
  label.SetLevel(0);
  EXPECT_EQ(Get<Text>(runtime, "Label").text, "Stage 1!");
  // Doubled braces stand for single ones, so the outer pairs become literal braces around the
  // number, and level 41 reads as 42 inside them. The placeholder {1} has no value and stays as
  // written.
  label.levelFormat = "{{{0}}} of {1}";
  label.SetLevel(41);
  EXPECT_EQ(Get<Text>(runtime, "Label").text, "{42} of {1}");
  EXPECT_EQ(LevelUI::CurrentLvl, 42);
}

// Destroys the label while the game controller lives on, then starts another level. A callback
// left behind would publish 4 for the stored level 3, so a value still at 1 shows that it was
// disconnected.
TEST_F(LevelLabelTest, ARemovedLabelIsNoLongerCalled) {
  StartGame();
  RunFrames(runtime, 2);
  runtime.Destroy(Get<LevelUI>(runtime, "Label").Owner());
  // Lets a frame pass so that the destruction is complete before the level restarts.
  RunFrames(runtime, 1);
  SLS::Data().Game.Level.SetValue(3);
  GameC::Instance()->RestartLevel();  // would reach the removed label's callback
  EXPECT_EQ(LevelUI::CurrentLvl, 1);
}

// The log capture is opened before the scene loads, because the warning is already expected when
// Load returns. The frames after it show that the label publishes nothing on its own.
TEST_F(LevelLabelTest, WithoutAGameControllerTheLabelWarnsAndWaits) {
  LogCapture log;
  ui_scene::Load(runtime, R"({"objects": [{"name": "Label", "components": {"LevelUI": {}}}]})");
  EXPECT_TRUE(log.Contains("no GameC registered"));
  RunFrames(runtime, 3);
  EXPECT_EQ(LevelUI::CurrentLvl, -1);
}

TEST(LoadingScreenTest, DotsCycleWithGameTime) {
  Runtime runtime;
  SceneObject& object = runtime.CreateObject("Loading");
  Text& label = object.AddComponent<Text>();
  LoadingScreen& loading = object.AddComponent<LoadingScreen>();
  loading.loadingLabel = &label;
  struct Case {
    float speed, time;
    int dots;
  };
  // The dot count is speed times time, cut to a whole number and taken modulo 4. At speed 1 and
  // 9.5 s that is 9 mod 4, so one dot; at speed 2 and 2.5 s it is 5 mod 4, also one. A negative
  // speed gives no dots instead of a negative count.
  const Case cases[] = {{1, 0, 0},    {1, 1, 1},    {1, 2.5f, 2}, {1, 3.99f, 3}, {1, 4, 0},
                        {1, 9.5f, 1}, {2, 2.5f, 1}, {0.5f, 7, 3}, {-1, 2.5f, 0}, {0, 3, 0}};
  for (const Case& c : cases) {
    loading.dotsSpeed = c.speed;
    EXPECT_EQ(loading.DotsAt(c.time), c.dots) << "speed " << c.speed << " at " << c.time;
  }
  loading.dotsSpeed = 1;
  loading.loadingText = "Loading";
  while (Time::time < 2.5f) runtime.Frame(testing_support::kFrame);
  // One more frame makes sure the label was written at a time past 2.5 s, where two dots are due;
  // the third comes only at 3 s.
  runtime.Frame(testing_support::kFrame);
  EXPECT_EQ(label.text, "Loading..");
  // The label is written again whenever it reads otherwise, however close it comes.
  loading.loadingText = "Loadinx";
  runtime.Frame(testing_support::kFrame);
  EXPECT_EQ(label.text, "Loadinx..");
  // Spoils the last character but keeps the length, so comparing lengths alone would miss the
  // difference.
  label.text = "Loadinx.,";
  runtime.Frame(testing_support::kFrame);
  EXPECT_EQ(label.text, "Loadinx..");
}

// Sets the curtain's alpha to three values in turn and expects the label to match within the same
// frame, with no lag behind the curtain. The label starts at alpha 0, so the first match cannot
// come from its initial colour.
TEST(LoadingScreenTest, TheLabelIsAsOpaqueAsItsCurtainAfterEachFrame) {
  Runtime runtime;
  UiImage& curtain = runtime.CreateObject("Curtain").AddComponent<UiImage>();
  SceneObject& object = runtime.CreateObject("Loading");
  Text& label = object.AddComponent<Text>();
  label.color = {0.1f, 0.2f, 0.3f, 0};
  LoadingScreen& loading = object.AddComponent<LoadingScreen>();
  loading.loadingLabel = &label;
  loading.curtain = Ref<Graphic>(&curtain);
  for (const float alpha : {1.0f, 0.4f, 0.0f}) {
    curtain.color.a = alpha;
    runtime.Frame(testing_support::kFrame);
    EXPECT_EQ(label.color.a, alpha);
    EXPECT_EQ(label.color.b, 0.3f) << "only the alpha follows";
  }
}

// Two distinct textures stand for the earned and the empty icon, and each image is judged by which
// of them its sprite holds.
TEST(StarsUiTest, TheFirstCountStarsAreEarned) {
  Runtime runtime;
  const auto earned = Texture::Create("Test.Star", Image(2, 2, Color::White()));
  const auto empty = Texture::Create("Test.StarEmpty", Image(2, 2, Color::Black()));
  Varnel::UI::StarsUI& stars = runtime.CreateObject("Stars").AddComponent<Varnel::UI::StarsUI>();
  stars.starIcon.texture = earned;
  stars.starBackgroundIcon.texture = empty;
  std::vector<UiImage*> images;
  for (int i = 0; i < 3; ++i) {
    images.push_back(&runtime.CreateObject("Star").AddComponent<UiImage>());
    stars.stars.emplace_back(images.back());
  }
  struct Case {
    int count;
    const char* shown;
  };
  // Counts outside the row are included: 7 fills all three stars and -1 none. The same images
  // serve every case, so going from 7 to -1 also shows that earned stars are taken back.
  for (const Case& c : {Case{0, "..."}, Case{2, "**."}, Case{3, "***"}, Case{7, "***"}, Case{-1, "..."}}) {
    stars.SetCount(c.count);
    std::string shown;
    for (const UiImage* image : images) shown += image->sprite.texture == earned ? '*' : '.';
    EXPECT_EQ(shown, c.shown) << c.count;
  }
}

/// Opens the form's show and set-up operations, which the screen flow calls.
class OpenStartForm : public StartForm {
 public:
  using StartForm::InitInternal;
  using StartForm::ShowInternal;
};

class StartFormTest : public GameTest {
 protected:
  Runtime runtime;
};

// Drives the form's steps in the order set-up, then show, and follows the panel until its time is
// up.
TEST_F(StartFormTest, ShowsTheStoredLevelThenHidesThePanel) {
  // The save component has to exist before the next line, which reaches the save data through SLS.
  runtime.CreateObject("Save").AddComponent<SaveLoadSystem>();
  SLS::Data().Game.Level.SetValue(4);
  SceneObject& panel = runtime.CreateObject("Panel");
  Text& text = panel.AddComponent<Text>();
  OpenStartForm& form = runtime.CreateObject("Form").AddComponent<OpenStartForm>();
  form.levelPanel = &panel;
  form.levelText = &text;
  form.textShowTime = 0.5f;
  // Hidden beforehand, so the check after InitInternal proves that the set-up itself brings the
  // panel up.
  panel.SetActive(false);
  form.InitInternal();
  EXPECT_TRUE(panel.ActiveSelf());
  form.ShowInternal();
  EXPECT_EQ(text.text, "4") << "the stored, zero-based number";
  // The frames fall on both sides of the 0.5 s show time: 27 frames are 0.45 s, with the panel
  // still up, and 5 more make about 0.53 s, when it has to be gone.
  RunFrames(runtime, 27);
  EXPECT_TRUE(panel.ActiveSelf());
  RunFrames(runtime, 5);
  EXPECT_FALSE(panel.ActiveSelf());
}

}  // namespace
