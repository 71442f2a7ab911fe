// The UI components as a designer writes them in a scene file: every setting by name, references
// between them, and what a broken entry says.
#include <gtest/gtest.h>

#include "engine/content/content_folder.h"
#include "engine/content/scene_file.h"
#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/floating_joystick.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_components.h"
#include "tests/engine/ui/ui_test_support.h"

using namespace engine;
using ui_testing::PointerLog;
using ui_testing::UiTest;

namespace {

TEST_F(UiTest, AScreenLoadsFromAFile) {
  // Has to come before loading, because the file refers to the components by their registered
  // names.
  RegisterUiComponents();
  // Created ahead of the load, since the sprite entry of the bar finds its texture by this name.
  const auto marker = Texture::Create("StageDone", Image(4, 4, Color::White()));
  // Starts capturing before the load, so that the message about the missing sprite is caught.
  LogCapture logs;
  Scene& scene = runtime.Scenes().CreateScene("main");
  // References are paths from the root object. Some name objects that come later in the file, such
  // as the button's "HUD/Play/Icon", a child listed after the component, so they can be resolved
  // only once the objects exist.
  const auto faults = LoadSceneText(scene, ContentFolder("."), "main.json", R"({"objects": [
    {"name": "HUD", "components": {"Canvas": {"sortingOrder": 2}}, "children": [
      {"name": "Bar", "components": {
        "RectTransform": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [-100, 40],
                          "anchoredPosition": [0, -200]},
        "UiImage": {"color": [0.2, 0.8, 0.2, 1], "fillMethod": "Radial360", "fillAmount": 0.5, "fillOrigin": 2,
                    "sprite": "StageDone", "cornerRadius": 12}}},
      {"name": "Level", "components": {"RectTransform": {}, "Text": {"text": "Level 1", "fontSize": 64,
                                                                     "alignment": "Center", "bold": true}}},
      {"name": "Play", "components": {"UiImage": {"sprite": "Nowhere"}, "Button": {"targetGraphic": "HUD/Play/Icon"}},
       "children": [{"name": "Icon", "components": {"UiImage": {}}}]},
      {"name": "Field", "components": {"UiImage": {}, "InputField": {"text": "3", "characterLimit": 2,
                                                                      "textComponent": "HUD/Level"}}},
      {"name": "Stick", "components": {"UiImage": {}, "FloatingJoystick": {"background": "HUD/Stick/Ring",
                                                                           "handle": "HUD/Stick/Ring/Knob",
                                                                           "deadZone": 0.1}},
       "children": [{"name": "Ring", "components": {"RectTransform": {}},
                     "children": [{"name": "Knob", "components": {"RectTransform": {}}}]}]}
    ]}
  ]})");
  // The unknown sprite "Nowhere" must not appear here: a missing texture is logged, as checked
  // further down, and the rest of the screen still loads.
  ASSERT_TRUE(faults.empty()) << faults.front();
  EXPECT_EQ(runtime.Find("HUD")->GetComponent<Canvas>()->sortingOrder, 2);
  const UiImage& bar = *runtime.Find("HUD/Bar")->GetComponent<UiImage>();
  EXPECT_EQ(bar.fillMethod, FillMethod::Radial360);
  EXPECT_EQ(bar.sprite.texture, marker);
  const Rect barRect = runtime.Find("HUD/Bar")->GetComponent<RectTransform>()->WorldRect();
  EXPECT_FLOAT_EQ(barRect.YMax(), 860);  // 200 reference units below the top of a 960-pixel screen
  // Stretched between the left and right anchors, then narrowed by sizeDelta: (1080 - 100) / 2 =
  // 490.
  EXPECT_FLOAT_EQ(barRect.width, 490);
  const Text& level = *runtime.Find("HUD/Level")->GetComponent<Text>();
  EXPECT_EQ(level.alignment, TextAlign::Center);
  EXPECT_TRUE(level.bold);
  // The file gives this label "Level 1", so finding "3" shows that the field both resolved its
  // reference and wrote to it.
  EXPECT_EQ(level.text, "3");  // the input field shows its text there
  const Button& play = *runtime.Find("HUD/Play")->GetComponent<Button>();
  // The file names an object, and the reference finds the component of the wanted type on it, here
  // a UiImage held as a Graphic.
  EXPECT_EQ(play.targetGraphic.Get(), runtime.Find("HUD/Play/Icon")->GetComponent<Graphic>());
  EXPECT_TRUE(logs.Contains("sprite: no texture named \"Nowhere\""));
  const FloatingJoystick& stick = *runtime.Find("HUD/Stick")->GetComponent<FloatingJoystick>();
  EXPECT_FLOAT_EQ(stick.deadZone, 0.1f);
  // The joystick hides its ring until it is used, though the file never marks it inactive.
  EXPECT_FALSE(runtime.Find("HUD/Stick")->GetTransform().Find("Ring")->Owner().ActiveSelf());

  const auto bad = LoadSceneText(scene, ContentFolder("."), "bad.json",
                                 R"({"objects": [{"name": "X", "components": {"UiImage": {"fillMethod": "Round"}}}]})");
  // Exactly one fault, so a single bad value does not set off follow-up messages. The assert also
  // protects the access to bad[0] below.
  ASSERT_EQ(bad.size(), 1u);
  // The message has to lead a designer to the spot, so it names the file, object, component and
  // field. The rest of the wording is left free.
  EXPECT_NE(bad[0].find("bad.json: object \"X\", component UiImage, field \"fillMethod\""), std::string::npos)
      << bad[0];
}

}  // namespace
