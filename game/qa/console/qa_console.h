// QAConsole: the hidden testers' panel. Tapping the two hidden corner areas in the order of the tap
// code shows the password panel; the right password shows the QA menu: a level jump, extra coins, a
// wipe of the preference store and the frame-rate display. Compiled only into testers' builds
// (LONGSTRIDE_QA_CONSOLE); shipped builds drop its object from the scene at load.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/core/singletons.h"

class QAConsole : public engine::Component {
 public:
  /// The registered console (the newest one), or nullptr.
  static QAConsole* Instance() { return instance.Get(); }

  /// Opens and closes the level-jump panel.
  engine::Ref<engine::Button> showQAConsoleButton;
  /// The level-jump panel.
  engine::Ref<engine::SceneObject> qaPanel;
  /// Where the tester types the level number.
  engine::Ref<engine::InputField> levelInputField;
  /// Starts the level jump (Return in the level field does too).
  engine::Ref<engine::Button> loadLevelButton;
  /// Says why the last level jump was refused; cleared by an accepted one. May be none.
  engine::Ref<engine::Text> levelJumpMessage;
  /// Removes the console's object at its first frame (a scene kept for a build without testers).
  bool isDeleteQa = false;
  /// The password panel, shown by the tap code.
  engine::Ref<engine::SceneObject> panelQaCheckPassword;
  /// The unlocked QA menu.
  engine::Ref<engine::SceneObject> mainQaPanel;
  /// The password: four decimal digits, set by the scene. Anything else keeps the menu locked.
  std::string qaCodePasswordString;
  /// Where the tester types the password (Return there checks it).
  engine::Ref<engine::InputField> inputPasswordCheck;
  /// The tap code: three symbols, each "0" (the first tap area) or "1" (the second), set by the
  /// scene. Anything else never shows the password panel.
  std::string codeStringForInput;
  /// The frame-rate display the menu shows and hides.
  engine::Ref<engine::SceneObject> fpsQaObject;
  /// Coins added per money request.
  int incrementingMoneyValue = 5000;

  // The controls the console listens to (the scene cannot bind clicks to operations); each may be none.
  /// The hidden tap area that enters "0".
  engine::Ref<engine::Button> zeroTapButton;
  /// The hidden tap area that enters "1".
  engine::Ref<engine::Button> oneTapButton;
  engine::Ref<engine::Button> checkPasswordButton;
  engine::Ref<engine::Button> hidePasswordButton;
  engine::Ref<engine::Button> incrementMoneyButton;
  engine::Ref<engine::Button> clearPreferencesButton;
  engine::Ref<engine::Button> revertFpsButton;
  engine::Ref<engine::Button> hideMenuButton;

  /// The console's record of whether the level-jump panel is shown.
  bool IsOpen() const { return isOpen; }
  /// The most recent taps, oldest first (at most as many as the tap code has symbols).
  const std::deque<std::string>& InputedQueue() const { return currentInputedQueue; }
  /// Whether the tap code and the password have the form the console accepts.
  bool HasValidUnlockSettings() const;

  /// The two hidden tap areas.
  void QaInputZeroPassword();
  void QaInputOnePassword();
  /// Shows the QA menu when the password field holds exactly the password; otherwise nothing.
  void CallToCheckQaPassword();
  void CallToOpenPanelPasswordQa();
  void CallToHidePanelPasswordQa();
  void CallToHideQaMenu();
  /// Flips the level-jump panel.
  void OpenConsole();
  /// Jumps to the level typed in the level field, or shows why not and changes nothing.
  void LoadLevel();
  /// Adds incrementingMoneyValue to the stored coins (kept within the int range).
  void CallToIncrementMoney();
  /// Deletes every key of the preference store, then sets the stored coins to 0.
  void CallToClearPreferences();
  /// Shows the frame-rate display when it is hidden, hides it otherwise.
  void CallToRevertFpsShow();
  void CallToDoSomething() {}

  template <class F>
  void DeclareFields(F& f) {
    f("showQAConsoleButton", showQAConsoleButton);
    f("qaPanel", qaPanel);
    f("levelInputField", levelInputField);
    f("loadLevelButton", loadLevelButton);
    f("levelJumpMessage", levelJumpMessage);
    f("isDeleteQa", isDeleteQa);
    f("panelQaCheckPassword", panelQaCheckPassword);
    f("mainQaPanel", mainQaPanel);
    f("qaCodePasswordString", qaCodePasswordString);
    f("inputPasswordCheck", inputPasswordCheck);
    f("codeStringForInput", codeStringForInput);
    f("fpsQaObject", fpsQaObject);
    f("incrementingMoneyValue", incrementingMoneyValue);
    f("zeroTapButton", zeroTapButton);
    f("oneTapButton", oneTapButton);
    f("checkPasswordButton", checkPasswordButton);
    f("hidePasswordButton", hidePasswordButton);
    f("incrementMoneyButton", incrementMoneyButton);
    f("clearPreferencesButton", clearPreferencesButton);
    f("revertFpsButton", revertFpsButton);
    f("hideMenuButton", hideMenuButton);
  }

 protected:
  /// Newest wins: a live console registered before is destroyed.
  void OnCreate() override;
  /// InitQa.
  void OnFirstFrame() override;
  /// Key M adds coins: a development shortcut that never fires on a touch device.
  void OnFrame() override;
  void OnDestroy() override;

 private:
  void InitQa();
  void Listen(const engine::Ref<engine::Button>& button, void (QAConsole::*operation)());
  void InputStringCode(const std::string& symbol);
  void ProcedureOfCheckingInput();
  /// The number of levels the jump may reach.
  int LevelCount() const;
  void ShowLevelJumpMessage(const std::string& text);
  /// Makes the jumped-to level the scene that run-time objects go into, as the level loader does.
  engine::Routine ActivateWhenLoaded(engine::AsyncOperation load, int buildIndex);

  static inline InstanceRef<QAConsole> instance;
  bool isOpen = false;
  bool jumpLoading = false;
  std::deque<std::string> currentInputedQueue;
  std::vector<engine::Connection> connections;
};
