// The first run's hints and the hazard lines: which hint shows when, what counts as steering, the save
// that keeps them away for good; the hazard line typed once per run for the runner alone; and the
// tutorial items' animations (typing, the hands) and their end when hidden.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/core/game_manager.h"
#include "game/core/save_load_system.h"
#include "game/player/input_system.h"
#include "game/track/tag_manager.h"
#include "game/tutorial/first_run_hint.h"
#include "game/tutorial/hazard_hint_line.h"
#include "game/tutorial/tutorial_hold_to_move.h"
#include "game/tutorial/tutorial_swipe.h"
#include "game/tutorial/tutorial_tap_to_play.h"
#include "game/tutorial/tutorial_type_text.h"
#include "tests/game/game_fixture.h"
#include "tests/game/physics_scene.h"
#include "tests/support/test_runtime.h"

using namespace engine;
using testing_support::RunFrames;
using Varnel::UI::TutorialItem;

namespace {

// One run of a level with the first run's hints, on a 540 x 960 phone: the save, the play area, the
// run manager and the hint with its two items.
class FirstRunScene {
 public:
  // Sets up the screen size, then builds the scene inside a batch, so both items are assigned to
  // the hint before the tests run its first frame. With a width of 540, one screen pixel counts as
  // two reference pixels in the drag cases below.
  FirstRunScene() {
    Screen::width = 540;
    Screen::height = 960;
    Runtime::CreationBatch batch(runtime);
    save = &runtime.CreateObject("Save").AddComponent<SaveLoadSystem>();
    input = &runtime.CreateObject("Touch Area").AddComponent<InputSystem>();
    runtime.CreateObject("Run").AddComponent<GameManager>();
    SceneObject& root = runtime.CreateObject("First Run Hint");
    hint = &root.AddComponent<FirstRunHint>();
    tap = &Item(root, "Tap Prompt");
    drag = &Item(root, "Drag Hint");
    hint->tapPrompt = tap;
    hint->dragHint = drag;
  }
  // Makes one hint item as a child of the hint's root. Each item has an object of its own, so the
  // tap prompt and the drag hint can be shown and hidden independently.
  TutorialItem& Item(SceneObject& root, const char* name) {
    SceneObject& object = runtime.CreateObject(name);
    object.GetTransform().SetParent(&root.GetTransform());
    return object.AddComponent<TutorialItem>();
  }
  // Reads the item's own active flag, which a hidden parent would not change.
  bool Shown(const TutorialItem* item) const { return item->Owner().ActiveSelf(); }
  // Reads the flag in the live save data, not in the stored text; the test with a second scene
  // covers what reaches the store.
  bool Saved() const { return save->Data()->Game.TutorialShown.Value(); }

  Runtime runtime;
  SaveLoadSystem* save = nullptr;
  InputSystem* input = nullptr;
  FirstRunHint* hint = nullptr;
  TutorialItem* tap = nullptr;
  TutorialItem* drag = nullptr;
};

class FirstRunHintTest : public GameTest {};

// Carries no data: its type alone tells the step loop to raise OnTouch instead of a drag.
struct Touch {};
/// A drag callback's delta in screen pixels of the 540-wide phone (half the reference's).
struct Drag {
  float x, y;
};
using Step = std::variant<Touch, Drag>;

// Plays every case in a scene of its own and checks three results together: which of the two items
// is visible, and whether the save now holds the lesson as passed.
TEST_F(FirstRunHintTest, EachHintShowsUntilThePlayerHasDoneIt) {
  struct Case {
    const char* what;
    bool passedBefore;
    std::vector<Step> steps;
    bool tapShown, dragShown, saved;
  };
  // The steering cases bracket the threshold. Drags of 30 and -30 are 60 screen pixels of travel,
  // or 120 reference pixels, and do not pass; 45 and -45 make 90, or 180, and do. Both pairs sum
  // to zero with their signs, so the distance has to be added up without them.
  const Case cases[] = {
      {"before the first touch", false, {}, true, false, false},
      {"the first touch starts the run", false, {Touch{}}, false, true, false},
      {"a short steer (120 reference pixels)", false, {Touch{}, Drag{30, 0}, Drag{-30, 0}}, false, true, false},
      {"steering both ways adds up (180)", false, {Touch{}, Drag{45, 0}, Drag{-45, 0}}, false, false, true},
      {"one long steer", false, {Touch{}, Drag{-200, 5}}, false, false, true},
      {"an upward drag is no steering", false, {Touch{}, Drag{0, 400}}, false, true, false},
      {"a drag before the first touch does not count", false, {Drag{400, 0}, Touch{}}, false, true, false},
      {"passed in an earlier run", true, {}, false, false, true},
      {"passed in an earlier run, then played", true, {Touch{}, Drag{400, 0}}, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FirstRunScene scene;
    // Written before the first frame, so the hint already finds the flag of an earlier run when it
    // starts.
    scene.save->Data()->Game.TutorialShown.SetValue(c.passedBefore);
    RunFrames(scene.runtime, 2);
    // Steps are applied in order, because the order is part of what is tested: the same 400 pixel
    // drag counts for nothing when it comes before the touch.
    for (const Step& step : c.steps) {
      if (std::holds_alternative<Touch>(step)) {
        scene.input->OnTouch.Raise();
      } else {
        const Drag& drag = std::get<Drag>(step);
        scene.input->OnDragAction.Raise(Vector2(drag.x, drag.y));
      }
      // Gives the hint frames to react to this step before the next one arrives.
      RunFrames(scene.runtime, 2);
    }
    EXPECT_EQ(scene.Shown(scene.tap), c.tapShown);
    EXPECT_EQ(scene.Shown(scene.drag), c.dragShown);
    EXPECT_EQ(scene.Saved(), c.saved);
  }
}

// Passes the lesson in one scene, then builds a second on the reopened store. The inner block
// destroys the first scene beforehand, so the second one has no live component left to learn the
// flag from.
TEST_F(FirstRunHintTest, OncePassedTheHintsStayAwayInTheNextRunOfTheApplication) {
  {
    FirstRunScene first;
    RunFrames(first.runtime, 2);
    first.input->OnTouch.Raise();
    // 100 screen pixels are 200 reference pixels, more than the 180 that pass in the cases above.
    first.input->OnDragAction.Raise(Vector2(100, 0));
    RunFrames(first.runtime, 2);
    ASSERT_TRUE(first.Saved());
  }
  ReopenStore();
  FirstRunScene next;
  RunFrames(next.runtime, 2);
  EXPECT_FALSE(next.Shown(next.tap));
  EXPECT_FALSE(next.Shown(next.drag));
  // In a first run this touch would bring up the drag hint, so the check after it shows that the
  // touch path respects the saved flag as well.
  next.input->OnTouch.Raise();
  RunFrames(next.runtime, 2);
  EXPECT_FALSE(next.Shown(next.drag));
}

// The first scene gets a touch but no drag, so nothing marks the lesson as passed and the next
// scene starts with the tap prompt again.
TEST_F(FirstRunHintTest, ARestartBeforeSteeringShowsBothAgain) {
  {
    FirstRunScene first;
    RunFrames(first.runtime, 2);
    first.input->OnTouch.Raise();
    RunFrames(first.runtime, 2);
  }
  FirstRunScene again;
  RunFrames(again.runtime, 2);
  EXPECT_TRUE(again.Shown(again.tap)) << "the tap alone does not pass the lesson";
}

// A trigger across the track with a hazard line, and a runner and a stranger that pass through it.
class HazardLineTest : public ::testing::Test, FreshGameState {
 protected:
  // Puts the trigger at the origin, thin along z, so that walkers at z -5 and z 5 stand clear of
  // it. The closing step lets the components start, after which the tests expect the line to be
  // hidden.
  HazardLineTest() {
    SceneObject& volume = scene.Box("Wall Hint", {0, 1, 0}, {6, 2, 0.4f}, true);
    SceneObject& labelObject = scene.Object("Line", {0, 0, 0});
    label = &labelObject.AddComponent<Text>();
    typed = &labelObject.AddComponent<Varnel::UI::Tutorial_TypeText>();
    typed->text = label;
    // With 11 characters in the line, typing takes about 0.22 s, well within the one second for
    // which the line is shown.
    typed->time = 0.02f;
    line = &volume.AddComponent<HazardHintLine>();
    line->lineText = "WALLS AHEAD";
    line->line = typed;
    line->showSeconds = 1;
    scene.Steps(1);
  }
  // Makes a kinematic ball, which stays where the test places it instead of falling. The tag also
  // serves as the object's name, and the run test below relies on that to find the runner again.
  SceneObject& Walker(const std::string& tag) {
    RigidBody& body = scene.Ball(tag, {0, 1, -5}, 1, false, 0.3f);
    body.SetIsKinematic(true);
    body.Owner().SetTag(tag);
    return body.Owner();
  }
  // Places the walker inside the trigger for one step and beyond it for the next. A jump straight
  // from z -5 to z 5 would never overlap the volume at the end of a step, so no entry would be
  // seen.
  void Through(SceneObject& walker) {
    walker.GetTransform().SetPosition({0, 1, 0});
    scene.Steps(1);
    walker.GetTransform().SetPosition({0, 1, 5});
    scene.Steps(1);
  }
  bool Shown() const { return typed->Owner().ActiveSelf(); }

  game_test::PhysicsScene scene;
  Text* label = nullptr;
  Varnel::UI::Tutorial_TypeText* typed = nullptr;
  HazardHintLine* line = nullptr;
};

// Sends a stranger through first, then the runner, then the runner once more, and checks the line
// after each pass.
TEST_F(HazardLineTest, TheRunnerTypesTheLineWhichGoesAfterItsTimeAndComesOncePerRun) {
  EXPECT_FALSE(Shown()) << "hidden until the runner comes";
  Through(Walker("Untagged"));
  EXPECT_FALSE(Shown()) << "only the runner counts";
  Through(Walker(TagManager::PlayerControllerTag));
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(line->WasShown());
  EXPECT_LT(label->text.size(), std::string("WALLS AHEAD").size()) << "typed, not shown whole at once";
  scene.Steps(20);  // 0.4 s: 11 characters at 0.02 s each are typed by now
  EXPECT_EQ(label->text, "WALLS AHEAD");
  // The second of showing counts from the entry, not from the last character: counted from the end
  // of typing, the line would stay until about 1.22 s and still be visible here.
  scene.Steps(35);  // 1.1 s after the entry
  EXPECT_FALSE(Shown());
  // Finds the runner by object name, which Walker set to the same string as the tag.
  SceneObject& runner = *scene.runtime.Find(TagManager::PlayerControllerTag);
  // Takes the runner back to the near side with a step of its own, so the pass that follows is a
  // complete new entry and not a continued contact.
  runner.GetTransform().SetPosition({0, 1, -5});
  scene.Steps(1);
  Through(runner);
  EXPECT_FALSE(Shown()) << "once per run";
}

// CharacterEnds gives the byte offset just after each UTF-8 character. Cutting the line at one of
// these offsets cannot split a letter: in the two-byte case the ends are 1 and 3, and 2 is left
// out because it lies inside the letter.
TEST(TypeTextTest, CharactersAreNeverCutAndTheStepFollowsTheTimeType) {
  using Ends = std::vector<size_t>;
  EXPECT_EQ(Varnel::UI::CharacterEnds(""), Ends{});
  EXPECT_EQ(Varnel::UI::CharacterEnds("GO"), (Ends{1, 2}));
  EXPECT_EQ(Varnel::UI::CharacterEnds("n\xC3\xA9"), (Ends{1, 3})) << "a two-byte letter";
  EXPECT_EQ(Varnel::UI::CharacterEnds("\xE2\x86\x92!"), (Ends{3, 4})) << "a three-byte arrow";

  struct Case {
    Varnel::UI::Tutorial_TypeText::TimeType type;
    float time;
    int characters;
    float step;
  };
  using enum Varnel::UI::Tutorial_TypeText::TimeType;
  // TimeForEachChar uses the time as the step itself, while FullTime divides it among the
  // characters: 1 s over 10 gives 0.1 s. An empty line gets a step of 0 instead of a division by
  // zero.
  const Case cases[] = {{TimeForEachChar, 0.05f, 10, 0.05f}, {FullTime, 1, 10, 0.1f}, {FullTime, 1, 0, 0}};
  // Needs no scene object, since the step depends on just the two fields and the character count.
  Varnel::UI::Tutorial_TypeText typed;
  for (const Case& c : cases) {
    typed.timeType = c.type;
    typed.time = c.time;
    EXPECT_FLOAT_EQ(typed.StepSeconds(c.characters), c.step) << c.characters << " characters";
  }
}

// FreshGameState is a base class, so it is constructed before the runtime member and destroyed
// after it.
class ItemTest : public ::testing::Test, FreshGameState {
 protected:
  template <class T>
  T& Item() {
    return runtime.CreateObject("Item").AddComponent<T>();
  }
  RectTransform& Element(const char* name) {
    SceneObject& object = runtime.CreateObject(name);
    return object.AddComponent<RectTransform>();
  }

  Runtime runtime;
};

// Starts the typing twice, the second time halfway through, to show that the item keeps the full
// line itself and does not take it from the half-typed label.
TEST_F(ItemTest, TypingStartsFromAnEmptyLabelAndAReplayTypesTheWholeLineAgain) {
  Text* label = nullptr;
  Varnel::UI::Tutorial_TypeText* typed = nullptr;
  {
    Runtime::CreationBatch batch(runtime);
    SceneObject& object = runtime.CreateObject("Line");
    label = &object.AddComponent<Text>();
    label->text = "KICK";
    typed = &object.AddComponent<Varnel::UI::Tutorial_TypeText>();
    typed->text = label;
    typed->timeType = Varnel::UI::Tutorial_TypeText::TimeType::FullTime;
    typed->time = 0.4f;  // 0.1 s a character
  }
  RunFrames(runtime, 1);
  typed->Play();
  EXPECT_EQ(label->text, "");
  // Characters are due at 0.1, 0.2, 0.3 and 0.4 s, so at 0.22 s exactly two of them are out.
  RunFrames(runtime, 13);  // 0.22 s
  EXPECT_EQ(label->text, "KI");
  typed->Play();  // the label holds "KI" now; the line is still the whole one
  EXPECT_EQ(label->text, "");
  // Half a second, longer than the 0.4 s the whole line takes.
  RunFrames(runtime, 30);
  EXPECT_EQ(label->text, "KICK");
  EXPECT_FALSE(typed->IsPlaying());
}

// Samples the hand on every frame for 2.5 s and keeps the extremes, so the test does not depend on
// the moment at which each side is reached.
TEST_F(ItemTest, TheHoldAndDragHandPressesSweepsBothSidesAndStopsWhenHidden) {
  RectTransform* hand = nullptr;
  Varnel::UI::Tutorial_HoldToMove* item = nullptr;
  {
    Runtime::CreationBatch batch(runtime);
    hand = &Element("Hand");
    // A resting place away from zero shows that the sweep is relative to it: x is measured from
    // 10, and y has to stay at -40.
    hand->anchoredPosition = {10, -40};
    item = &Item<Varnel::UI::Tutorial_HoldToMove>();
    item->hand = hand;
    item->moveDistance = 200;
  }
  item->Play();
  float left = 0, right = 0, smallest = 1;
  for (int frame = 0; frame < 150; ++frame) {
    RunFrames(runtime, 1);
    const float x = hand->anchoredPosition.x - 10;
    left = std::min(left, x);
    right = std::max(right, x);
    // Checked only well away from the resting place, because near it the hand may still be
    // pressing down or letting go.
    if (std::fabs(x) > 50) {
      EXPECT_NEAR(hand->GetTransform().LocalScale().x, item->pressedScale, 1e-4f) << "it drags pressed";
    }
    smallest = std::min(smallest, hand->GetTransform().LocalScale().x);
    EXPECT_EQ(hand->anchoredPosition.y, -40);
  }
  // The extremes are read once per frame and the true turning point can fall between two frames,
  // hence the tolerance.
  EXPECT_NEAR(left, -200, 5);
  EXPECT_NEAR(right, 200, 5);
  EXPECT_NEAR(smallest, item->pressedScale, 1e-4f);
  item->Hide();
  const Vector2 stopped = hand->anchoredPosition;
  // A full second, long enough for a movement that was still running to shift the hand.
  RunFrames(runtime, 60);
  EXPECT_EQ(hand->anchoredPosition, stopped);
  EXPECT_FALSE(item->IsPlaying());
}

// The hand rests at y 0 and presses towards negative y, so its lowest point should be the press
// depth below zero.
TEST_F(ItemTest, TheTapHandPressesDownAndItsRingSpreadsAndFades) {
  RectTransform* hand = nullptr;
  UiImage* ring = nullptr;
  Varnel::UI::Tutorial_TapToPlay* item = nullptr;
  {
    Runtime::CreationBatch batch(runtime);
    hand = &Element("Hand");
    SceneObject& ringObject = runtime.CreateObject("Ring");
    ringObject.AddComponent<RectTransform>();
    ring = &ringObject.AddComponent<UiImage>();
    ring->color.a = 0.8f;
    item = &Item<Varnel::UI::Tutorial_TapToPlay>();
    item->hand = hand;
    item->circle = ring;
  }
  item->Play();
  float lowest = 0, widest = 0;
  bool ringSeen = false;
  for (int frame = 0; frame < 60; ++frame) {
    RunFrames(runtime, 1);
    lowest = std::min(lowest, hand->anchoredPosition.y);
    widest = std::max(widest, ring->GetTransform().LocalScale().x);
    // Remembers that the ring was visible at some point, since by the last frame it may have faded
    // again.
    ringSeen = ringSeen || ring->color.a > 0.3f;
    // The alpha of 0.8 set above is the ring's ceiling: the animation may fade it but not make it
    // more opaque than it was given.
    EXPECT_LE(ring->color.a, 0.8f + 1e-6f);
  }
  EXPECT_NEAR(lowest, -item->pressDepth, 1);
  EXPECT_GT(widest, 1.2f);
  EXPECT_TRUE(ringSeen);
}

// Follows one flick from its first frame until just after its end, and checks the hand's alpha at
// both ends and its reach between them.
TEST_F(ItemTest, TheSwipeHandFlicksAlongItsWayFadingInAndOut) {
  UiImage* hand = nullptr;
  Varnel::UI::Tutorial_Swipe* item = nullptr;
  {
    Runtime::CreationBatch batch(runtime);
    SceneObject& handObject = runtime.CreateObject("Hand");
    handObject.AddComponent<RectTransform>();
    hand = &handObject.AddComponent<UiImage>();
    item = &Item<Varnel::UI::Tutorial_Swipe>();
    item->hand = hand;
  }
  item->Play();
  RunFrames(runtime, 1);
  EXPECT_LT(hand->color.a, 0.5f) << "it fades in at the start";
  float highest = 0, brightest = 0;
  // With the frame before the loop this makes 45 frames, three more than the flick, so the last
  // check reads the hand after it has faded out.
  for (int frame = 0; frame < 44; ++frame) {  // a flick of 0.7 s: 42 frames
    RunFrames(runtime, 1);
    highest = std::max(highest, hand->GetComponent<RectTransform>()->anchoredPosition.y);
    brightest = std::max(brightest, hand->color.a);
  }
  EXPECT_NEAR(highest, item->swipeMove.y, 10);
  EXPECT_FLOAT_EQ(brightest, 1);
  EXPECT_LT(hand->color.a, 0.05f) << "faded out at the end of the flick";
}

}  // namespace
