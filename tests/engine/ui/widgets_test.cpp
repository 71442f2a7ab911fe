// The widgets on the event system: buttons and their looks, input fields and their focus, and the
// floating joystick's vector.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/floating_joystick.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_support.h"

using namespace engine;
using ::testing::ElementsAre;
using ui_testing::PointerLog;
using ui_testing::UiTest;

namespace {

// Drives buttons, canvas groups, input fields and a floating joystick through simulated pointer,
// key and text input, and checks their state, looks and callbacks. Input is queued and takes
// effect when a frame runs, while calls such as switching a widget off are mostly checked with no
// frame between. Boxes are given in reference units but pointers in pixels, and the screen is half
// the reference, so a 400-unit button ends at pixel 200. Two fixtures build on the common one: the
// first wires up a text field with its label and hint, the second a joystick with its ring and
// handle.
TEST_F(UiTest, AButtonClicksAndShowsItsStateOnlyWhenInteractable) {
  SceneObject& panel = Box("Panel", 0, 0, 1080, 1920);
  CanvasGroup& group = panel.AddComponent<CanvasGroup>();
  SceneObject& object = Box("Play", 0, 0, 400, 400, &panel);
  Button& button = object.AddComponent<Button>();
  const Graphic& look = *object.GetComponent<Graphic>();
  int clicks = 0;
  // Every button's shared event comes first, with the button, then the button's own.
  int anyClicks = 0;
  std::vector<std::string> heard;
  Connection counting = button.onClick.Subscribe([&] {
    ++clicks;
    heard.push_back("own");
  });
  Connection sharing = Button::anyClick.Subscribe([&](Button& clicked) {
    // A call with some other button adds 100, so it can't pass for the single click expected.
    anyClicks += &clicked == &button ? 1 : 100;
    heard.push_back("any");
  });

  Frame({Down(100, 100)});
  EXPECT_TRUE(button.IsPressed());
  EXPECT_EQ(look.tint, button.pressedColor);
  Frame({Up(100, 100)});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(heard, (std::vector<std::string>{"any", "own"}));
  EXPECT_EQ(look.tint, button.normalColor);
  Frame({Down(100, 100)});
  Frame({Up(300, 300)});  // released off the button
  EXPECT_EQ(clicks, 1);

  struct Case {
    const char* what;
    bool own, groupFlag;
    int clicks;
    Color tint;
  };
  // The first two rows each switch off one of the two conditions, and the last checks that the
  // button recovers. The tint is read after the release, so the enabled row ends on the normal
  // colour again.
  const Case cases[] = {
      {"not interactable", false, true, 0, button.disabledColor},
      {"in a group that is not", true, false, 0, button.disabledColor},
      {"both again", true, true, 1, button.normalColor},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clicks = 0;
    anyClicks = 0;
    button.interactable = c.own;
    group.interactable = c.groupFlag;
    Frame({Down(100, 100)});
    Frame({Up(100, 100)});
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_EQ(anyClicks, c.clicks);
    EXPECT_EQ(look.tint, c.tint);
    // The expected click count doubles as the expected answer: one click means interactable, none
    // means not.
    EXPECT_EQ(button.IsInteractable(), c.clicks == 1);
  }

  // Another graphic can carry the looks; a switched-off button leaves it plain.
  UiImage& icon = *Box("Icon", 0, 0, 100, 100, &object).GetComponent<UiImage>();
  // The icon covers only the lower-left 50 pixels of the button, so the later press at (100, 100)
  // misses it. Its tint therefore has to come from the button's state, not from being pressed
  // itself.
  button.targetGraphic = Ref<Graphic>(icon);
  clicks = 0;
  // This press lands off the button, whose edge is at pixel 200, so the button keeps its normal
  // look.
  Frame({Down(300, 300)});
  EXPECT_EQ(icon.tint, button.normalColor);
  Frame({Up(300, 300), Down(100, 100)});
  EXPECT_EQ(icon.tint, button.pressedColor);
  button.SetEnabled(false);
  // No frame runs between switching off and this check: the tint must be given back at once, even
  // in the middle of a press.
  EXPECT_EQ(icon.tint, Color::White());
  Frame({Up(100, 100)});
  EXPECT_EQ(clicks, 0);
}

TEST_F(UiTest, NestedCanvasGroupsEachHoldForEverythingBelowThemWhileEnabled) {
  SceneObject& outer = Box("Outer", 0, 0, 1080, 1920);
  SceneObject& inner = Box("Inner", 0, 0, 500, 500, &outer);
  SceneObject& leaf = Box("Leaf", 0, 0, 100, 100, &inner);
  CanvasGroup& outerGroup = outer.AddComponent<CanvasGroup>();
  CanvasGroup& innerGroup = inner.AddComponent<CanvasGroup>();
  // A switched-off group says nothing, whatever its settings.
  CanvasGroup& off = leaf.AddComponent<CanvasGroup>();
  // If this group counted, its zero alpha would turn the product below into 0 and its flags would
  // make every answer false.
  off.interactable = off.blocksRaycasts = false;
  off.alpha = 0;
  off.SetEnabled(false);
  outerGroup.alpha = 0.5f;
  innerGroup.alpha = 0.5f;

  const struct {
    const char* what;
    bool nearer, above, expected;
  } cases[] = {
      {"both groups allow", true, true, true},
      {"the nearer group allows, the one above does not", true, false, false},
      {"the nearer group does not", false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    innerGroup.interactable = innerGroup.blocksRaycasts = c.nearer;
    outerGroup.interactable = outerGroup.blocksRaycasts = c.above;
    EXPECT_EQ(CanvasGroup::InteractableAt(leaf), c.expected);
    EXPECT_EQ(CanvasGroup::BlocksRaycastsAt(leaf), c.expected);
    // Alphas multiply down the hierarchy, 0.5 x 0.5 = 0.25, whatever the interaction flags say.
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(leaf), 0.25f);
  }
}

TEST_F(UiTest, AButtonAnswersForTheGroupsAboveItAsTheyComeGoAndMove) {
  SceneObject& top = Box("Top", 0, 0, 1080, 1920);
  SceneObject& panel = Box("Panel", 0, 0, 500, 500, &top);
  SceneObject& object = Box("Play", 0, 0, 100, 100, &panel);
  Button& button = object.AddComponent<Button>();
  EXPECT_TRUE(button.IsInteractable());

  // The group is added after the button has already answered once, and two levels above it, so an
  // answer remembered from before would be wrong here.
  CanvasGroup& blocking = top.AddComponent<CanvasGroup>();
  blocking.interactable = false;
  EXPECT_FALSE(button.IsInteractable()) << "a group made above it";
  blocking.interactable = true;
  EXPECT_TRUE(button.IsInteractable()) << "its flag read again";
  blocking.interactable = false;
  object.GetTransform().SetParent(nullptr);
  EXPECT_TRUE(button.IsInteractable()) << "moved out from under the group";
  object.GetTransform().SetParent(&panel.GetTransform());
  EXPECT_FALSE(button.IsInteractable()) << "moved back under it";
  // The next check comes before any frame, so a group must stop counting from the call to destroy
  // it, not from its removal.
  Destroy(blocking);
  EXPECT_TRUE(button.IsInteractable()) << "a group being destroyed";
  Frame();
  EXPECT_TRUE(button.IsInteractable()) << "a group removed";
}

TEST_F(UiTest, AButtonWithoutATargetTintsTheFirstGraphicStillOnItsObject) {
  SceneObject& object = Box("Play", 0, 0, 400, 400);
  Button& button = object.AddComponent<Button>();
  UiImage& first = *object.GetComponent<UiImage>();
  UiImage& second = object.AddComponent<UiImage>();
  // With no target set, the button has to find a graphic itself. Two are on the object, so the
  // check on the second one shows that only the first is tinted.
  button.interactable = false;
  Frame();
  EXPECT_EQ(first.tint, button.disabledColor);
  EXPECT_EQ(second.tint, Color::White());
  // The reference to the first image must not be used after the next frame; the button has to move
  // on to the second.
  Destroy(first);
  Frame();
  EXPECT_EQ(second.tint, button.disabledColor);
}

// An input field covering 300 x 100 pixels at the lower-left corner, with a label, a hint and
// records of its callbacks. The box "Elsewhere" spans pixels 350 to 450 on both axes and gives the
// tests something else to press.
class InputFieldTest : public UiTest {
 protected:
  InputFieldTest() {
    SceneObject& object = Box("Level", 0, 0, 600, 200);
    field = &object.AddComponent<InputField>();
    shown = &runtime.CreateObject("Shown").AddComponent<Text>();
    shown->GetTransform().SetParent(&object.GetTransform());
    hint = &runtime.CreateObject("Hint").AddComponent<Text>();
    hint->GetTransform().SetParent(&object.GetTransform());
    field->textComponent = Ref<Text>(shown);
    field->placeholder = Ref<Graphic>(hint);
    changesConnection = field->onValueChanged.Subscribe([this](const std::string& text) { changes.push_back(text); });
    submitsConnection = field->onSubmit.Subscribe([this](const std::string& text) { submits.push_back(text); });
    Box("Elsewhere", 700, 700, 200, 200);
    Frame();
  }
  // The text is queued first and taken by the frame that follows, so a test can check the result
  // straight away.
  void Type(const std::string& text) {
    Input::PushText(text);
    Frame();
  }
  // Press and release go into separate frames, so the key is seen as held for one whole frame.
  void Press(Key key) {
    Frame({{InputEvent::Type::KeyDown, 0, {0, 0}, key}});
    Frame({{InputEvent::Type::KeyUp, 0, {0, 0}, key}});
  }
  InputField* field = nullptr;
  Text* shown = nullptr;
  Text* hint = nullptr;
  std::vector<std::string> changes, submits;
  // Declared after the lists their callbacks fill, so they are destroyed before them.
  Connection changesConnection, submitsConnection;
};

TEST_F(InputFieldTest, TakesTypedTextWhileFocusedAndSubmitsOnReturn) {
  EXPECT_TRUE(hint->IsEnabled());
  // Nothing has the focus, so this text is dropped. It must not be kept for later either: the
  // field shows "12" after the click, not "712".
  Type("7");
  EXPECT_EQ(field->GetText(), "");
  Input::PushText("12");
  Frame({Down(100, 50), Up(100, 50)});  // the click focuses, and the frame's typing goes in
  EXPECT_TRUE(field->IsFocused());
  EXPECT_EQ(ui->Selected(), &field->Owner());
  EXPECT_EQ(shown->text, "12");
  EXPECT_FALSE(hint->IsEnabled());
  Type("\t\xc3\xa9\n");  // control characters are dropped; é is two bytes
  EXPECT_EQ(field->GetText(), "12\xc3\xa9");
  // One Backspace removes both bytes of the last character; taking a single byte would leave
  // broken UTF-8 behind.
  Press(Key::Backspace);
  EXPECT_EQ(field->GetText(), "12");
  Press(Key::Return);
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ui->Selected(), nullptr);
  Type("3");
  // One entry per change of the text. Typing without the focus adds none, and neither does
  // submitting.
  EXPECT_THAT(changes, ElementsAre("12", "12\xc3\xa9", "12"));
  // The newline typed earlier did not submit, or "12\xc3\xa9" would be listed first; only the
  // Return key does.
  EXPECT_THAT(submits, ElementsAre("12"));
}

TEST_F(InputFieldTest, AMaskedFieldShowsOneStarPerCharacterAndKeepsWhatWasTyped) {
  field->masked = true;
  // The literal is split because a hex escape takes every hex digit after it: unsplit, the 8 would
  // become part of \xa9.
  Input::PushText(
      "2\xc3\xa9"
      "8");
  Frame({Down(100, 50), Up(100, 50)});
  EXPECT_EQ(field->GetText(),
            "2\xc3\xa9"
            "8");
  EXPECT_EQ(shown->text, "***");  // é is one character, not two stars
  Press(Key::Backspace);
  EXPECT_EQ(shown->text, "**");
  EXPECT_THAT(submits, ::testing::IsEmpty());
}

TEST_F(InputFieldTest, LosesTheFocusToAPressElsewhereAndKeepsToItsLimit) {
  field->characterLimit = 3;
  Frame({Down(100, 50), Up(100, 50)});
  Type(
      "4\xc3\xa9"
      "67");
  // The limit counts characters, not bytes: three characters are kept here in four bytes, and the
  // 7 is dropped.
  EXPECT_EQ(field->GetText(),
            "4\xc3\xa9"
            "6");
  Frame({Down(400, 400), Up(400, 400)});
  EXPECT_FALSE(field->IsFocused());
  // Keys and text after the focus is lost must leave the field's text as it was.
  Press(Key::Backspace);
  Type("8");
  EXPECT_EQ(field->GetText(),
            "4\xc3\xa9"
            "6");
  field->SetText("");
  EXPECT_TRUE(hint->IsEnabled());
  // Code can focus it; a group that forbids interaction ends the editing.
  field->ActivateInputField();
  EXPECT_EQ(ui->Selected(), &field->Owner());
  Type("9");
  field->Owner().AddComponent<CanvasGroup>().interactable = false;
  Type("0");
  EXPECT_EQ(field->GetText(), "9");
  EXPECT_FALSE(field->IsFocused());
}

// A phone's platform shows its keyboard while text entry is on: on with any focused field, off once
// none has the focus, however the focus moves between fields or a focused field goes.
TEST_F(InputFieldTest, TextEntryIsOnExactlyWhileSomeFieldHasTheFocus) {
  // Spans pixels 200 to 300 in height, clear of the first field, which ends at 100.
  InputField& other = Box("Other", 0, 400, 600, 200).AddComponent<InputField>();
  Frame();
  EXPECT_FALSE(Input::TextEntryActive());
  Frame({Down(100, 50), Up(100, 50)});
  EXPECT_TRUE(Input::TextEntryActive());
  Frame({Down(100, 250), Up(100, 250)});  // to the other field: the first gives up its focus
  ASSERT_TRUE(other.IsFocused());
  EXPECT_FALSE(field->IsFocused());
  EXPECT_TRUE(Input::TextEntryActive());
  // Turning text entry off here without checking who holds the focus would hide the keyboard from
  // the field still being edited.
  field->DeactivateInputField();  // not focused: says nothing of the other's entry
  EXPECT_TRUE(Input::TextEntryActive());
  Frame({Down(400, 400), Up(400, 400)});  // a press elsewhere
  EXPECT_FALSE(Input::TextEntryActive());
  field->ActivateInputField();
  EXPECT_TRUE(Input::TextEntryActive());
  // The field goes while focused and without being deactivated first, so its removal has to end
  // text entry by itself.
  runtime.Destroy(field->Owner());
  Frame();
  EXPECT_FALSE(Input::TextEntryActive());
}

class JoystickTest : public UiTest {
 protected:
  JoystickTest() {
    SceneObject& area = Box("Stick area", 0, 0, 1080, 1920);
    // The area is fully transparent yet must still receive presses, since the joystick gets its
    // touches through it.
    area.GetComponent<UiImage>()->color = Color::Clear();
    stick = &area.AddComponent<FloatingJoystick>();
    ring = &Box("Background", 0, 0, 300, 300, &area).GetComponent<RectTransform>()->Owner();
    // Box places by the lower-left corner. The pivot moves to the centre so that the ring's screen
    // position is its middle, the point compared with the finger.
    ring->GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    SceneObject& knob = runtime.CreateObject("Handle");
    knob.GetTransform().SetParent(&ring->GetTransform());
    knob.AddComponent<RectTransform>();
    stick->background = Ref<RectTransform>(ring->GetComponent<RectTransform>());
    stick->handle = Ref<RectTransform>(knob.GetComponent<RectTransform>());
    stick->SetEnabled(false);  // enabled again with its parts set, as a scene file would have it
    stick->SetEnabled(true);
  }
  Vector2 Knob() const { return stick->handle->anchoredPosition; }
  FloatingJoystick* stick = nullptr;
  SceneObject* ring = nullptr;
};

TEST_F(JoystickTest, AppearsUnderTheFingerAndGivesAVectorOfLengthAtMostOne) {
  EXPECT_FALSE(ring->ActiveSelf());
  Frame({Down(200, 300, 0)});
  EXPECT_TRUE(stick->IsHeld());
  EXPECT_TRUE(ring->ActiveSelf());
  EXPECT_NEAR(glm::length(stick->background->ScreenPosition() - Vector2(200, 300)), 0, 1e-3f);
  EXPECT_EQ(stick->Direction(), Vector2(0, 0));

  // The ring is 150 pixels across on this screen: a radius of 75 pixels, 150 reference units.
  struct Case {
    Vector2 finger;
    Vector2 direction;
  };
  // Direction is the finger's offset from the first touch divided by 75 and cut to length 1. (170,
  // 340) is (-30, 40) away, giving (-0.4, 0.533). (260, 380) is (60, 80) away, 100 pixels, so it
  // is cut to (0.6, 0.8).
  const Case cases[] = {
      {{237.5f, 300}, {0.5f, 0}},        {{275, 300}, {1, 0}},  {{400, 300}, {1, 0}}, {{260, 380}, {0.6f, 0.8f}},
      {{170, 340}, {-0.4f, 0.5333333f}}, {{200, 150}, {0, -1}},
  };
  for (const Case& c : cases) {
    Frame({Move(c.finger.x, c.finger.y, 0)});
    EXPECT_NEAR(glm::length(stick->Direction() - c.direction), 0, 1e-5f) << c.finger.x << "," << c.finger.y;
    EXPECT_LE(glm::length(stick->Direction()), 1 + 1e-6f);
    // The handle moves in reference units, so full deflection is 150 although the ring's radius is
    // 75 pixels.
    EXPECT_NEAR(glm::length(Knob() - c.direction * 150.0f), 0, 1e-3f);
  }
  // A second finger on the area leaves the stick where it is.
  Frame({Down(450, 800, 1)});
  EXPECT_NEAR(glm::length(stick->background->ScreenPosition() - Vector2(200, 300)), 0, 1e-3f);
  // Only the finger that started the stick may release it.
  Frame({Up(450, 800, 1)});
  EXPECT_TRUE(stick->IsHeld());

  Frame({Up(200, 150, 0)});
  EXPECT_FALSE(stick->IsHeld());
  EXPECT_EQ(stick->Direction(), Vector2(0, 0));
  EXPECT_EQ(Knob(), Vector2(0, 0));
  EXPECT_FALSE(ring->ActiveSelf());
}

TEST_F(JoystickTest, DeadZoneAndSwitchingOffGiveNoInput) {
  stick->deadZone = 0.2f;
  stick->handleRange = 2;  // a radius of 150 pixels
  Frame({Down(200, 300)});
  Frame({Move(225, 300)});
  // 25 of 150 pixels is 0.167, inside the dead zone of 0.2.
  EXPECT_EQ(stick->Direction(), Vector2(0, 0));
  Frame({Move(275, 300)});
  // 75 / 150 = 0.5 comes through unchanged: the range beyond the dead zone is not stretched, which
  // would give 0.375. The handle is at half of 300 reference units.
  EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-5f);
  EXPECT_NEAR(Knob().x, 150, 1e-3f);
  // Switched off while still held, with no release and no frame: direction and ring must reset at
  // once.
  stick->SetEnabled(false);
  EXPECT_EQ(stick->Direction(), Vector2(0, 0));
  EXPECT_FALSE(ring->ActiveSelf());
}

}  // namespace
