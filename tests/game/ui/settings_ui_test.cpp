// The settings panel: the stored sound and vibration settings, their icons, the haptics switch they
// drive from the first frame on, and the gear's fade with its double press and hide edge cases.
#include "game/ui/settings_ui.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/runtime.h"
#include "engine/device/haptics.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "game/core/save_load_system.h"
#include "game/feel/taptic.h"
#include "tests/game/game_fixture.h"
#include "tests/support/test_runtime.h"

using namespace engine;
using testing_support::kFrame;
using testing_support::RunFrames;

namespace {

// A one-pixel texture is enough, because the tests compare which texture object a sprite holds and
// not what it looks like.
std::shared_ptr<Texture> Icon(const std::string& name) { return Texture::CreateAlpha(name, 1, 1, {255}); }

/// A panel built in code as the main scene lays it out: gear, backdrop, two toggles with their icons.
class SettingsUITest : public GameTest {
 protected:
  SettingsUITest() { Haptics::Main().SetLogging(false); }

  // Stores the save text before the save component exists, so the component finds it when it
  // loads. With an empty text the store is left as it is, which is how the restart test reads back
  // what the previous game saved.
  void Build(const std::string& saveText = "") {
    if (!saveText.empty()) store->SetString("Data", saveText);
    runtime = std::make_unique<Runtime>();
    runtime->CreateObject("SaveLoad").AddComponent<SaveLoadSystem>();
    runtime->CreateObject("Taptic").AddComponent<Taptic>();
    SceneObject& root = runtime->CreateObject("Settings");
    panel = &root.AddComponent<SettingsUI>();
    panel->soundOn = Sprite{soundOn};
    panel->soundOff = Sprite{soundOff};
    panel->vibrationOn = Sprite{vibrationOn};
    panel->vibrationOff = Sprite{vibrationOff};
    panel->settings = Ref<UiImage>(&Image(root, "Gear"));
    gear = &panel->settings->Owner().AddComponent<Button>();
    panel->underlayImage = Ref<UiImage>(&Image(root, "Underlay"));
    panel->soundButton = Ref<Button>(&Toggle(root, "Sound Toggle"));
    panel->vibrationButton = Ref<Button>(&Toggle(root, "Vibration Toggle"));
    // Starts hidden, as in a closed panel; ToggleShown watches this object to tell whether the
    // panel is open.
    panel->vibrationButton->Owner().SetActive(false);
    panel->sound = Ref<UiImage>(&Image(panel->soundButton->Owner(), "Icon"));
    panel->vibration = Ref<UiImage>(&Image(panel->vibrationButton->Owner(), "Icon"));
    // The first frame applies the stored settings to the icons and the haptics switch, so the
    // tests can check them straight after Build.
    RunFrames(*runtime, 1);
  }
  // Images start transparent and in a tint with three different channels, so a fade that wrote
  // more than the alpha would show up in ExpectAlphas.
  UiImage& Image(SceneObject& parent, const std::string& name) {
    SceneObject& object = runtime->CreateObject(name);
    object.GetTransform().SetParent(&parent.GetTransform());
    UiImage& image = object.AddComponent<UiImage>();
    image.color = Color{0.2f, 0.4f, 0.6f, 0};
    return image;
  }
  // The button sits on the same object as its background image, which is why ExpectAlphas can
  // reach that image through the button's owner.
  Button& Toggle(SceneObject& parent, const std::string& name) {
    return Image(parent, name).Owner().AddComponent<Button>();
  }
  /// The five faded images' alphas all equal `alpha` (within `tolerance`), their colours kept.
  void ExpectAlphas(float alpha, float tolerance = 0) {
    // The two icons, the two toggle backgrounds and the underlay fade together. The gear is left
    // out, as it is shown and hidden through its active flag.
    for (const Graphic* image :
         {static_cast<Graphic*>(panel->sound.Get()), static_cast<Graphic*>(panel->vibration.Get()),
          static_cast<Graphic*>(panel->soundButton->Owner().GetComponent<UiImage>()),
          static_cast<Graphic*>(panel->vibrationButton->Owner().GetComponent<UiImage>()),
          static_cast<Graphic*>(panel->underlayImage.Get())}) {
      // With the default tolerance of 0 the alpha must match exactly, so a finished fade has to
      // land on 0 or 1 itself.
      EXPECT_NEAR(image->color.a, alpha, tolerance) << image->Owner().Path();
      EXPECT_EQ(image->color.b, 0.6f) << "the fade changes only the alpha";
    }
  }
  /// Ends the game as a process would: the runtime and every program-wide value go.
  void EndGame() {
    // The runtime goes first, while the program-wide state its components may use still exists.
    // The reset then clears that state, so the store has to be made current and the haptics
    // logging switched off once more. The store object itself survives, and the saved text with
    // it.
    runtime.reset();
    ResetGameProcessState();
    PreferenceStore::SetCurrent(store.get());
    Haptics::Main().SetLogging(false);
  }
  bool ToggleShown() const { return panel->vibrationButton->Owner().ActiveSelf(); }
  SettingsData& Stored() { return SLS::Data().Settings; }
  /// A limited pulse in each of `frames` frames; the pulses that reached the device.
  int PulsesOver(int frames) {
    // Counts from the present length of the request list, so pulses of earlier checks are not
    // included.
    const size_t before = Haptics::Main().Requests().size();
    for (int i = 0; i < frames; ++i) {
      Taptic::Medium();
      runtime->Frame(kFrame);
    }
    return static_cast<int>(Haptics::Main().Requests().size() - before);
  }

  std::shared_ptr<Texture> soundOn = Icon("test.SoundOn"), soundOff = Icon("test.SoundOff");
  std::shared_ptr<Texture> vibrationOn = Icon("test.VibrationOn"), vibrationOff = Icon("test.VibrationOff");
  std::unique_ptr<Runtime> runtime;
  SettingsUI* panel = nullptr;
  Button* gear = nullptr;
};

// Runs three saves through a full start: none at all, sound off, and vibration off. Each setting
// has to reach its own icon, and the vibration setting the haptics switch too.
TEST_F(SettingsUITest, TheFirstFrameShowsTheStoredSettingsAndSetsTheHapticsSwitch) {
  struct Case {
    const char* save;
    bool sound, vibration;
  };
  const Case cases[] = {
      {"", true, true},  // a new save: both on
      {R"({"Settings": {"SoundEnabled": {"Value": false}, "VibrationEnabled": {"Value": true}}})", false, true},
      {R"({"Settings": {"SoundEnabled": {"Value": true}, "VibrationEnabled": {"Value": false}}})", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.save);
    // Ends the previous game and empties the store before each case; otherwise settings of an
    // earlier game could leak into a case that expects the defaults.
    EndGame();
    store->DeleteAll();
    Build(c.save);
    EXPECT_EQ(panel->sound->sprite.texture, c.sound ? soundOn : soundOff);
    EXPECT_EQ(panel->vibration->sprite.texture, c.vibration ? vibrationOn : vibrationOff);
    EXPECT_EQ(Taptic::tapticOn, c.vibration);
    EXPECT_EQ(PulsesOver(3), c.vibration ? 3 : 0) << "a stored off means no pulse from the start on";
  }
}

// Switches vibration off and on again through the button, and checks the stored value, the icon
// and the pulses after each press.
TEST_F(SettingsUITest, VibrationOffSilencesEveryLaterPulseAndOnBringsThemBack) {
  Build();
  ASSERT_EQ(PulsesOver(2), 2);
  gear->onClick.Raise();
  panel->vibrationButton->onClick.Raise();
  EXPECT_FALSE(Stored().VibrationEnabled.Value());
  EXPECT_EQ(panel->vibration->sprite.texture, vibrationOff);
  EXPECT_EQ(PulsesOver(5), 0);
  // Success and Vibrate are checked apart from PulsesOver, which sends Medium pulses alone.
  const size_t before = Haptics::Main().Requests().size();
  Taptic::Success();
  Taptic::Vibrate();
  EXPECT_EQ(Haptics::Main().Requests().size(), before) << "the direct requests are silenced too";
  EXPECT_TRUE(Stored().SoundEnabled.Value()) << "the vibration toggle leaves the sound alone";

  panel->vibrationButton->onClick.Raise();
  EXPECT_TRUE(Stored().VibrationEnabled.Value());
  EXPECT_EQ(panel->vibration->sprite.texture, vibrationOn);
  EXPECT_EQ(PulsesOver(2), 2);
}

// The counterpart for sound: both presses change the sound setting and its icon, while the haptics
// switch and the vibration icon stay as they were.
TEST_F(SettingsUITest, TheSoundToggleStoresAndShowsItsSettingOnly) {
  Build();
  panel->soundButton->onClick.Raise();
  EXPECT_FALSE(Stored().SoundEnabled.Value());
  EXPECT_EQ(panel->sound->sprite.texture, soundOff);
  EXPECT_TRUE(Taptic::tapticOn);
  EXPECT_EQ(panel->vibration->sprite.texture, vibrationOn);
  panel->soundButton->onClick.Raise();
  EXPECT_TRUE(Stored().SoundEnabled.Value());
  EXPECT_EQ(panel->sound->sprite.texture, soundOn);
}

// Changes both settings, waits until they are written, and starts a new game on the reopened
// store.
TEST_F(SettingsUITest, BothSettingsSurviveARestartOfTheGame) {
  Build();
  panel->soundButton->onClick.Raise();
  panel->vibrationButton->onClick.Raise();
  // Ending the game sooner could lose the vibration change, which comes while the save is still
  // cooling down from the sound change.
  RunFrames(*runtime, 70);  // past the save's cool-down, which gathers the second change
  EndGame();
  ReopenStore();
  // Checked before Build, so the silence at the end can only come from the stored setting and not
  // from a switch left off by the first game.
  EXPECT_TRUE(Taptic::tapticOn) << "a fresh process starts with haptics on";

  Build();
  EXPECT_FALSE(Stored().SoundEnabled.Value());
  EXPECT_FALSE(Stored().VibrationEnabled.Value());
  EXPECT_EQ(panel->sound->sprite.texture, soundOff);
  EXPECT_EQ(panel->vibration->sprite.texture, vibrationOff);
  EXPECT_EQ(PulsesOver(3), 0);
}

// At 60 frames a second the fade takes 12 frames, so each frame moves the alpha by about 0.083.
// The press itself already applies the first such step.
TEST_F(SettingsUITest, TheGearFadesThePanelInAndOutOverAFifthOfASecond) {
  Build();
  EXPECT_FALSE(panel->SettingsOpened());
  gear->onClick.Raise();
  EXPECT_TRUE(panel->SettingsOpened());
  EXPECT_TRUE(ToggleShown());
  ExpectAlphas(kFrame / 0.2f, 1e-5f);  // the first pass applies one frame's worth at once
  runtime->Frame(kFrame);
  ExpectAlphas(2 * kFrame / 0.2f, 1e-5f);
  RunFrames(*runtime, 12);
  ExpectAlphas(1);

  gear->onClick.Raise();
  EXPECT_FALSE(panel->SettingsOpened());
  // The toggle may be hidden only when the fade out has ended, so the full fade has to pass before
  // it is checked.
  RunFrames(*runtime, 13);
  ExpectAlphas(0);
  EXPECT_FALSE(ToggleShown());
}

// The press and three frames bring the alpha to 4/12, about 0.33. The second press does not fade
// down from there: it starts at the opaque end, and one step later the alpha is 11/12, about 0.92.
TEST_F(SettingsUITest, ASecondPressWithinTheFadeRestartsTheOtherWayFromItsBeginning) {
  Build();
  gear->onClick.Raise();
  RunFrames(*runtime, 3);
  ASSERT_LT(panel->sound->color.a, 0.5f);
  gear->onClick.Raise();
  ExpectAlphas(1 - kFrame / 0.2f, 1e-5f);  // flashes back to almost opaque
  RunFrames(*runtime, 13);
  ExpectAlphas(0);
  EXPECT_FALSE(ToggleShown());
}

// Hiding the gear fades the panel out but leaves SettingsOpened true. The next press on the gear
// therefore counts as closing, and a second one is needed to see the panel again.
TEST_F(SettingsUITest, HidingTheGearClosesThePanelButKeepsItsOpenState) {
  Build();
  gear->onClick.Raise();
  RunFrames(*runtime, 13);
  panel->HideSettingsButton();
  EXPECT_FALSE(panel->settings->Owner().ActiveSelf());
  RunFrames(*runtime, 13);
  ExpectAlphas(0);
  EXPECT_FALSE(ToggleShown());
  EXPECT_TRUE(panel->SettingsOpened());

  panel->ShowSettingsButton();
  EXPECT_TRUE(panel->settings->Owner().ActiveSelf());
  gear->onClick.Raise();  // closes the already closed panel
  RunFrames(*runtime, 13);
  EXPECT_FALSE(ToggleShown());
  ExpectAlphas(0);
  gear->onClick.Raise();  // only this one opens it
  RunFrames(*runtime, 13);
  EXPECT_TRUE(ToggleShown());
  ExpectAlphas(1);
}

}  // namespace
