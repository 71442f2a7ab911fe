// The QA console of the shipped main scene, driven through its operations: the sliding tap code,
// the exact password, the level jump and its panel record, the coins, the preference wipe; and
// consoles built in code for the settings the scene may get wrong.
#include "game/qa/console/qa_console.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/core/game_c.h"
#include "game/core/save_load_system.h"
#include "tests/game/shipped_game.h"
#include "tests/game/ui/ui_scene.h"
#include "tests/support/test_runtime.h"

using namespace engine;
using ::testing::HasSubstr;
using testing_support::kFrame;
using testing_support::RunFrames;

namespace {

class QaConsoleTest : public ShippedGameTest {
 protected:
  /// The main scene with its first level up; the console of the scene.
  QAConsole& Start() {
    runtime.Scenes().LoadScene(0);
    EXPECT_NE(WaitForLevel(), nullptr);
    QAConsole* console = QAConsole::Instance();
    EXPECT_NE(console, nullptr);
    return *console;
  }
  bool Shown(const std::string& path) {
    const SceneObject* object = runtime.Find(path);
    return object && object->ActiveInHierarchy();
  }
  InputField& Field(const std::string& path) { return *runtime.Find(path)->GetComponent<InputField>(); }
  void Taps(QAConsole& console, const std::string& taps) {
    for (char symbol : taps) symbol == '0' ? console.QaInputZeroPassword() : console.QaInputOnePassword();
  }
  void Unlock(QAConsole& console) {
    Taps(console, console.codeStringForInput);
    Field(kPasswordField).SetText(console.qaCodePasswordString);
    console.CallToCheckQaPassword();
  }
  std::vector<std::string> LoadedLevels() {
    std::vector<std::string> names;
    for (int i = 1; i < runtime.Scenes().SceneCount(); ++i) names.push_back(runtime.Scenes().GetSceneAt(i).Name());
    return names;
  }

  static constexpr const char* kPasswordPanel = "Canvas/QA Console/Password Panel";
  static constexpr const char* kPasswordField = "Canvas/QA Console/Password Panel/Field";
  static constexpr const char* kMenu = "Canvas/QA Console/QA Menu";
  static constexpr const char* kLevelPanel = "Canvas/QA Console/QA Menu/Level Panel";
  static constexpr const char* kLevelField = "Canvas/QA Console/QA Menu/Level Panel/Field";
};

TEST_F(QaConsoleTest, TheSceneSetsAWellFormedTapCodeAndPassword) {
  const QAConsole& console = Start();
  EXPECT_TRUE(console.HasValidUnlockSettings());
  EXPECT_FALSE(Shown(kPasswordPanel));
  EXPECT_FALSE(Shown(kMenu));
}

// The code opens the panel on its last tap whatever came before; the history keeps only as many taps
// as the code has symbols.
TEST_F(QaConsoleTest, TheTapCodeOpensThePasswordPanelWhenItsSymbolsAreTheMostRecentTaps) {
  const QAConsole& console = Start();
  const std::string code = console.codeStringForInput;
  const std::string other = code == "000" ? "1" : "0";
  for (const std::string& before : {std::string(), other, other + other + other + other, code.substr(0, 2)}) {
    SCOPED_TRACE("taps before the code: " + before);
    QAConsole& live = *QAConsole::Instance();
    live.CallToHidePanelPasswordQa();
    Taps(live, before);
    for (size_t i = 0; i < code.size(); ++i) {
      EXPECT_LE(live.InputedQueue().size(), code.size());
      EXPECT_FALSE(Shown(kPasswordPanel)) << "open before the code's last tap";
      Taps(live, code.substr(i, 1));
    }
    EXPECT_TRUE(Shown(kPasswordPanel));
    EXPECT_EQ(live.InputedQueue().size(), code.size());
    EXPECT_FALSE(Shown(kMenu));
  }
}

TEST_F(QaConsoleTest, OnlyTheExactPasswordShowsTheMenu) {
  QAConsole& console = Start();
  Taps(console, console.codeStringForInput);
  // The scene's field keeps four characters; here it keeps all, so that the comparison alone decides.
  Field(kPasswordField).characterLimit = 0;
  // The panel gives its field the focus, so a tester (or a phone's keyboard) types straight in.
  EXPECT_TRUE(Field(kPasswordField).IsFocused());
  const std::string password = console.qaCodePasswordString;
  for (const std::string& wrong : {std::string(), " " + password, password + " ", password.substr(1), password + "0",
                                   password.substr(0, 3) + (password[3] == '9' ? "8" : "9")}) {
    SCOPED_TRACE("\"" + wrong + "\"");
    Field(kPasswordField).SetText(wrong);
    console.CallToCheckQaPassword();
    EXPECT_FALSE(Shown(kMenu));
    EXPECT_TRUE(Shown(kPasswordPanel));
  }
  Field(kPasswordField).SetText(password);
  console.CallToCheckQaPassword();
  EXPECT_TRUE(Shown(kMenu));
  // Hiding the menu locks it again until the password is checked once more.
  console.CallToHideQaMenu();
  EXPECT_FALSE(Shown(kMenu));
  console.CallToCheckQaPassword();
  EXPECT_TRUE(Shown(kMenu));
}

TEST_F(QaConsoleTest, AJumpLoadsTheLevelSceneDirectlyHidesThePanelAndKeepsItsOpenRecord) {
  QAConsole& console = Start();
  Unlock(console);
  console.OpenConsole();
  ASSERT_TRUE(console.IsOpen());
  ASSERT_TRUE(Shown(kLevelPanel));
  EXPECT_TRUE(Field(kLevelField).IsFocused());
  int levelStarts = 0;
  Connection starts = GameC::Instance()->OnLevelStart.Subscribe([&](int) { ++levelStarts; });

  Field(kLevelField).SetText("2");
  console.LoadLevel();
  EXPECT_FALSE(Shown(kLevelPanel));
  EXPECT_TRUE(console.IsOpen());
  EXPECT_EQ(SLS::Data().Game.Level.Value(), 2);
  RunFrames(runtime, 10);
  EXPECT_THAT(LoadedLevels(), ::testing::ElementsAre("level_2"));
  EXPECT_EQ(runtime.Scenes().ActiveScene().Name(), "level_2");
  EXPECT_EQ(levelStarts, 0) << "the jump goes past the game flow";

  console.OpenConsole();  // the record said open: this closes, and the panel stays hidden
  EXPECT_FALSE(console.IsOpen());
  EXPECT_FALSE(Shown(kLevelPanel));
  console.OpenConsole();
  EXPECT_TRUE(Shown(kLevelPanel));
}

TEST_F(QaConsoleTest, ASecondJumpWhileTheFirstIsLoadingWaitsItsTurn) {
  QAConsole& console = Start();
  Unlock(console);
  console.OpenConsole();
  Field(kLevelField).SetText("2");
  console.LoadLevel();
  console.OpenConsole();
  console.OpenConsole();
  Field(kLevelField).SetText("3");
  console.LoadLevel();
  EXPECT_THAT(runtime.Find("Canvas/QA Console/QA Menu/Level Panel/Message")->GetComponent<Text>()->text,
              HasSubstr("still loading"));
  RunFrames(runtime, 10);
  EXPECT_THAT(LoadedLevels(), ::testing::ElementsAre("level_2"));
  EXPECT_EQ(SLS::Data().Game.Level.Value(), 2);
  // Once it is in, the next jump goes ahead.
  console.LoadLevel();
  RunFrames(runtime, 10);
  EXPECT_THAT(LoadedLevels(), ::testing::ElementsAre("level_3"));
}

TEST_F(QaConsoleTest, ARefusedJumpSaysWhyOnThePanelAndChangesNothing) {
  QAConsole& console = Start();
  Unlock(console);
  console.OpenConsole();
  Text& message = *runtime.Find("Canvas/QA Console/QA Menu/Level Panel/Message")->GetComponent<Text>();
  const int writes = SaveLoadSystem::Instance()->WriteCount();
  // The range is the build's, whatever number of levels it ships.
  const int levels = runtime.Scenes().SceneCountInBuildSettings() - 1;
  ASSERT_GE(levels, 3);
  for (const std::string& typed : {std::string(), std::string("two"), std::string("0"), std::string("-3"),
                                   std::to_string(levels + 1), std::string("12345678901")}) {
    SCOPED_TRACE(typed);
    Field(kLevelField).SetText(typed);
    console.LoadLevel();
    EXPECT_THAT(message.text, HasSubstr("type a level from 1 to " + std::to_string(levels)));
    EXPECT_TRUE(Shown(kLevelPanel));
    RunFrames(runtime, 3);
    EXPECT_THAT(LoadedLevels(), ::testing::ElementsAre("level_1"));
    EXPECT_EQ(SLS::Data().Game.Level.Value(), 0);
  }
  EXPECT_EQ(SaveLoadSystem::Instance()->WriteCount(), writes);
  // An accepted jump clears the last reason.
  Field(kLevelField).SetText("3");
  console.LoadLevel();
  EXPECT_EQ(message.text, "");
}

TEST_F(QaConsoleTest, MoneyComesInTheSceneStepsByButtonAndDesktopKeyAndStaysInRange) {
  QAConsole& console = Start();
  StoredValue<int>& coins = SLS::Data().Game.Coins;
  console.CallToIncrementMoney();
  EXPECT_EQ(coins.Value(), console.incrementingMoneyValue);

  // The M key, once per press however many physics steps the frame has.
  Input::Push({InputEvent::Type::KeyDown, 0, {}, Key::M});
  runtime.Frame(0.1f);
  Input::Push({InputEvent::Type::KeyUp, 0, {}, Key::M});
  runtime.Frame(kFrame);
  EXPECT_EQ(coins.Value(), 2 * console.incrementingMoneyValue);
  // Never on a touch device.
  Input::touchSupported = true;
  Input::Push({InputEvent::Type::KeyDown, 0, {}, Key::M});
  runtime.Frame(kFrame);
  Input::touchSupported = false;
  EXPECT_EQ(coins.Value(), 2 * console.incrementingMoneyValue);

  coins.SetValue(INT_MAX - 1);
  console.CallToIncrementMoney();
  EXPECT_EQ(coins.Value(), INT_MAX);
}

TEST_F(QaConsoleTest, TheWipeEmptiesTheStoreAndTheSaveComesBackWholeOnlyWithAChangeOfCoins) {
  store->SetInt("AH_GA_Level", 4);
  store->SetInt("UpgradeButtonlvlPowerLegs", 2);
  QAConsole& console = Start();
  SLS::Data().Game.Level.SetValue(2);
  RunFrames(runtime, 90);  // past the save's cool-down

  // Coins at 0: no change, so no save; the save stays deleted until the next change of a stored value.
  console.CallToClearPreferences();
  RunFrames(runtime, 90);
  EXPECT_FALSE(store->HasKey("Data"));
  EXPECT_FALSE(store->HasKey("AH_GA_Level"));
  SLS::Data().Game.Coins.SetValue(10);
  RunFrames(runtime, 90);
  ASSERT_TRUE(store->HasKey("Data"));

  // With coins, the whole tree is written back at once: the level as it was, the coins at 0.
  store->SetInt("UpgradeButtonlvlPowerLegs", 2);
  console.CallToClearPreferences();
  RunFrames(runtime, 90);
  ReopenStore();
  EXPECT_FALSE(store->HasKey("UpgradeButtonlvlPowerLegs"));
  const std::string save = store->GetString("Data");
  EXPECT_THAT(save, HasSubstr("\"Level\":{\"Value\":2}"));
  EXPECT_THAT(save, HasSubstr("\"Coins\":{\"Value\":0}"));
  EXPECT_THAT(save, HasSubstr("\"Settings\":{"));
}

TEST_F(QaConsoleTest, TheFpsButtonFlipsTheFrameRateDisplay) {
  QAConsole& console = Start();
  const std::string fps = "Canvas/QA Console/FPS Counter";
  EXPECT_FALSE(Shown(fps));
  console.CallToRevertFpsShow();
  EXPECT_TRUE(Shown(fps));
  console.CallToRevertFpsShow();
  EXPECT_FALSE(Shown(fps));
}

class BuiltConsoleTest : public GameTest {
 protected:
  std::string Scene(const std::string& code, const std::string& password, bool isDeleteQa = false) {
    return R"({"objects": [
      {"name": "Console", "components": {"QAConsole": {"codeStringForInput": ")" +
           code + R"(", "qaCodePasswordString": ")" + password + R"(", "isDeleteQa": )" +
           (isDeleteQa ? "true" : "false") + R"(,
         "panelQaCheckPassword": "Console/Password", "inputPasswordCheck": "Console/Password/Field",
         "mainQaPanel": "Console/Menu"}},
       "children": [
         {"name": "Password", "active": false, "children": [{"name": "Field", "components": {"InputField": {}}}]},
         {"name": "Menu", "active": false}]}]})";
  }
  Runtime runtime;
};

// Each case on a console of its own, so that no tap history carries over.
TEST_F(BuiltConsoleTest, OnlyTapsThatEndInTheCodeShowThePasswordPanel) {
  struct Case {
    const char* taps;
    bool opens;
  };
  for (const Case& c : {Case{"011", true}, Case{"1111011", true}, Case{"0011", true}, Case{"01011", true},
                        Case{"110", false}, Case{"101", false}, Case{"01", false}, Case{"0101", false},
                        Case{"111", false}, Case{"000", false}, Case{"", false}}) {
    SCOPED_TRACE(c.taps);
    ui_scene::Load(runtime, Scene("011", "2580"));
    runtime.Frame(kFrame);
    QAConsole& console = *QAConsole::Instance();
    for (const char* tap = c.taps; *tap; ++tap)
      *tap == '0' ? console.QaInputZeroPassword() : console.QaInputOnePassword();
    EXPECT_EQ(runtime.Find("Console/Password")->ActiveSelf(), c.opens);
    EXPECT_LE(console.InputedQueue().size(), 3u);
    runtime.Destroy(console.Owner());
    runtime.Frame(kFrame);
  }
}

// A tap code or password the console could not match as the scene meant keeps it locked for good,
// rather than opening on the first tap (an empty code) or on an empty field (an empty password).
TEST_F(BuiltConsoleTest, BadlyFormedSettingsKeepTheConsoleLockedAndSaySo) {
  struct Case {
    const char* code;
    const char* password;
  };
  for (const Case& c : {Case{"", "2580"}, Case{"01", "2580"}, Case{"0110", "2580"}, Case{"012", "2580"},
                        Case{"011", ""}, Case{"011", "258"}, Case{"011", "25a0"}, Case{"011", "25800"}}) {
    SCOPED_TRACE(std::string(c.code) + " / " + c.password);
    LogCapture log;
    ui_scene::Load(runtime, Scene(c.code, c.password));
    runtime.Frame(kFrame);
    QAConsole& console = *QAConsole::Instance();
    EXPECT_FALSE(console.HasValidUnlockSettings());
    EXPECT_TRUE(log.Contains("the console stays locked"));
    for (char symbol : std::string(c.code) + "0110")
      symbol == '0' ? console.QaInputZeroPassword() : console.QaInputOnePassword();
    runtime.Find("Console/Password")->SetActive(true);
    runtime.Find("Console/Password/Field")->GetComponent<InputField>()->SetText(c.password);
    console.CallToCheckQaPassword();
    EXPECT_FALSE(runtime.Find("Console/Menu")->ActiveSelf());
    runtime.Destroy(console.Owner());
    runtime.Frame(kFrame);
  }
}

TEST_F(BuiltConsoleTest, TheNewestConsoleWinsAndOneAskedToGoRemovesItsObject) {
  ui_scene::Load(runtime, Scene("011", "2580"));
  QAConsole* first = QAConsole::Instance();
  ASSERT_NE(first, nullptr);
  Ref<QAConsole> firstRef(first);
  ui_scene::Load(runtime, Scene("011", "2580"));
  runtime.Frame(kFrame);
  EXPECT_FALSE(firstRef);
  EXPECT_NE(QAConsole::Instance(), nullptr);

  ui_scene::Load(runtime, Scene("011", "2580", true));
  Ref<SceneObject> deleted(&QAConsole::Instance()->Owner());
  runtime.Frame(kFrame);
  EXPECT_FALSE(deleted);
}

}  // namespace
