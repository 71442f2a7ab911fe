// The game's sounds from the shipped main scene: a hit, a lost run and a button press each play their
// effect; switching the stored sound setting off silences the device at once and keeps every later
// moment out of the record, also after the game is started again on the same data folder; switching
// it back on brings the sounds back. And every moment of the table names an effect the art makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/build_list.h"
#include "engine/core/input.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/device/audio.h"
#include "engine/device/haptics.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/art/sound_effects.h"
#include "game/core/game_manager.h"
#include "game/core/save_load_system.h"
#include "game/feel/game_sounds.h"
#include "game/player/input_system.h"
#include "game/player/player_controller.h"
#include "game/shipped_game.h"
#include "tests/game/game_fixture.h"
#include "tests/support/test_runtime.h"

using namespace engine;
using testing_support::kFrame;
using testing_support::RunFrames;

namespace {

/// The shipped game in a runtime that can be ended and launched again on the same data folder.
class GameAudioTest : public GameTest {
 protected:
  GameAudioTest() { Launch(); }
  ~GameAudioTest() override { runtime.reset(); }

  void Launch() {
    Input::touchSupported = true;
    Haptics::Main().SetLogging(false);
    Screen::width = 540;
    Screen::height = 960;
    RegisterShippedGame();
    runtime = std::make_unique<Runtime>();
    InstallGameSystems(*runtime);
    auto build = MakeBuildEntries(ContentFolder(testing_support::ShippedContentDir()));
    ASSERT_TRUE(build) << build.Error();
    runtime->Scenes().SetBuildList(std::move(build).Value());
    runtime->Scenes().LoadScene(0);
  }

  /// Ends the game and starts it again on the same data folder, as the next launch of the app.
  void Relaunch() {
    runtime.reset();
    ResetGameProcessState();
    ReopenStore();
    Launch();
  }

  /// The run manager of the next level to be ready for its first touch (other than `previous`).
  GameManager* WaitForLevel(ObjectId previous = {}) {
    for (int frame = 0; frame < 120; ++frame) {
      runtime->Frame(kFrame);
      GameManager* manager = GameManager::Instance();
      const InputSystem* input = InputSystem::Instance();
      if (manager && manager->Id() != previous && input && input->OnTouch.SubscriberCount() > 0) return manager;
    }
    return nullptr;
  }

  void Tap(Vector2 pixels) {
    Input::Push({InputEvent::Type::TouchDown, 0, pixels, Key::None});
    runtime->Frame(kFrame);
    Input::Push({InputEvent::Type::TouchUp, 0, pixels, Key::None});
    runtime->Frame(kFrame);
  }

  /// Starts the level with a touch, then hits the runner once and kills it.
  void HitAndLose(GameManager& manager) {
    Tap({270, 480});
    RunFrames(*runtime, 30);
    PlayerController* player = manager.GetPlayerController();
    ASSERT_NE(player, nullptr);
    player->CallTakeDamage();
    ASSERT_TRUE(player->CallCheckToDie(0.2f));
  }

  /// Waits for the lose screen and presses its button, which starts the level again.
  GameManager* PressRestart(GameManager& lost) {
    RunFrames(*runtime, 100);
    Button* restart = runtime->Find("Canvas/Lose Screen/Restart")->GetComponent<Button>();
    EXPECT_TRUE(restart && restart->IsInteractable());
    if (!restart) return nullptr;
    Tap(restart->Owner().GetComponent<RectTransform>()->ScreenPosition());
    return WaitForLevel(lost.Id());
  }

  static std::vector<std::string> Sounds() {
    std::vector<std::string> names;
    for (const PlayedSound& sound : Audio::Main().Played()) names.push_back(sound.name);
    return names;
  }

  std::unique_ptr<Runtime> runtime;
};

TEST_F(GameAudioTest, TheStoredSoundSettingSilencesEveryLaterMomentAtOnceAndAfterARelaunch) {
  GameManager* first = WaitForLevel();
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(Audio::Main().Muted()) << "a new save has the sound on";
  HitAndLose(*first);
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"hit", "lose"}));
  GameManager* second = PressRestart(*first);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"hit", "lose", "button"}));

  // What the settings panel's toggle does: the device is muted before another frame runs.
  SLS::Data().Settings.SoundEnabled.SetValue(false);
  EXPECT_TRUE(Audio::Main().Muted());
  HitAndLose(*second);
  ASSERT_NE(PressRestart(*second), nullptr);
  EXPECT_EQ(Sounds().size(), 3u) << "sounds played with the sound off: " << Sounds().back();

  // Past the save's cool-down the setting is in the store; the next launch is silent from its start.
  RunFrames(*runtime, 120);
  ASSERT_NE(store->GetString(SaveLoadSystem::DataKey).find(R"("SoundEnabled":{"Value":false})"), std::string::npos);
  Relaunch();
  runtime->Frame(kFrame);
  EXPECT_TRUE(Audio::Main().Muted()) << "the relaunched game sounds until the setting is read";
  GameManager* relaunched = WaitForLevel();
  ASSERT_NE(relaunched, nullptr);
  HitAndLose(*relaunched);
  EXPECT_TRUE(Sounds().empty());

  SLS::Data().Settings.SoundEnabled.SetValue(true);
  EXPECT_FALSE(Audio::Main().Muted());
  GameManager* again = PressRestart(*relaunched);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"button"}));
}

TEST(GameSoundsTest, EveryMomentPlaysAnEffectTheArtMakes) {
  std::vector<std::string> made;
  for (const art::SoundEffect& effect : art::MakeSoundEffects(48000)) made.push_back(effect.name);
  for (int m = 0; m <= static_cast<int>(SoundMoment::ButtonPressed); ++m) {
    const GameSounds::Cue& cue = GameSounds::CueOf(static_cast<SoundMoment>(m));
    EXPECT_EQ(static_cast<int>(cue.moment), m) << "the table gave another moment's row";
    EXPECT_NE(std::find(made.begin(), made.end(), cue.effect), made.end()) << cue.effect;
    EXPECT_GT(cue.gain, 0.0f);
    EXPECT_LE(cue.gain, 1.0f);
  }
}

}  // namespace
