/*
 * Runs the tester's panels: a tap code entered on two buttons opens the password panel, and the
 * right password opens the main panel. Other controls jump to a level, add coins, clear the stored
 * preferences and toggle the FPS object. InitQa ties the buttons and fields to these methods at
 * the first frame, and connections holds the subscriptions until OnDestroy. Coins and the level
 * are written only while SaveLoadSystem has an instance. A level jump spans frames, with
 * jumpLoading set until the new scene is in.
 */
#include "game/qa/console/qa_console.h"

#include <algorithm>
#include <climits>

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/device/preference_store.h"
#include "game/core/levels_controller.h"
#include "game/core/save_load_system.h"
#include "game/qa/console/level_jump.h"

namespace {

bool IsTapCode(const std::string& code) {
  return code.size() == 3 && std::all_of(code.begin(), code.end(), [](char c) { return c == '0' || c == '1'; });
}

bool IsPassword(const std::string& password) {
  return password.size() == 4 &&
         std::all_of(password.begin(), password.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
  if (engine::SceneObject* target = object.Get()) target->SetActive(active);
}

void Focus(const engine::Ref<engine::InputField>& field) {
  if (engine::InputField* target = field.Get()) target->ActivateInputField();
}

}  // namespace

void QAConsole::OnCreate() {
  // The last console created takes over: the older one is destroyed before instance is pointed at
  // this one.
  if (QAConsole* older = instance.Get()) engine::Destroy(*older);
  instance = engine::Ref<QAConsole>(this);
}

void QAConsole::OnFirstFrame() { InitQa(); }

void QAConsole::InitQa() {
  if (isDeleteQa) Owner().GetRuntime().Destroy(Owner());
  // Bad settings only log a warning here; the same check in ProcedureOfCheckingInput and
  // CallToCheckQaPassword is what keeps both unlock steps shut.
  if (!HasValidUnlockSettings())
    engine::Log::Warning(
        "QAConsole: codeStringForInput must be three symbols of 0 and 1 and qaCodePasswordString four digits; "
        "the console stays locked",
        &Owner());
  Listen(loadLevelButton, &QAConsole::LoadLevel);
  Listen(showQAConsoleButton, &QAConsole::OpenConsole);
  Listen(zeroTapButton, &QAConsole::QaInputZeroPassword);
  Listen(oneTapButton, &QAConsole::QaInputOnePassword);
  Listen(checkPasswordButton, &QAConsole::CallToCheckQaPassword);
  Listen(hidePasswordButton, &QAConsole::CallToHidePanelPasswordQa);
  Listen(incrementMoneyButton, &QAConsole::CallToIncrementMoney);
  Listen(clearPreferencesButton, &QAConsole::CallToClearPreferences);
  Listen(revertFpsButton, &QAConsole::CallToRevertFpsShow);
  Listen(hideMenuButton, &QAConsole::CallToHideQaMenu);
  // Submitting a field does the same as its button. The submitted text is ignored because the
  // handler reads the field itself.
  if (engine::InputField* field = inputPasswordCheck.Get())
    connections.push_back(field->onSubmit.Subscribe([this](const std::string&) { CallToCheckQaPassword(); }));
  if (engine::InputField* field = levelInputField.Get())
    connections.push_back(field->onSubmit.Subscribe([this](const std::string&) { LoadLevel(); }));
}

// An unset button is skipped, so a scene may leave out the ones it does not need. The lambda
// captures this, so the connection must not outlive the console.
void QAConsole::Listen(const engine::Ref<engine::Button>& button, void (QAConsole::*operation)()) {
  if (engine::Button* target = button.Get())
    connections.push_back(target->onClick.Subscribe([this, operation] { (this->*operation)(); }));
}

void QAConsole::OnDestroy() {
  // The buttons may outlive the console (a newer console replaced it).
  connections.clear();
}

void QAConsole::OnFrame() {
  if (!engine::Input::touchSupported && engine::Input::GetKeyDown(engine::Key::M)) CallToIncrementMoney();
}

bool QAConsole::HasValidUnlockSettings() const {
  return IsTapCode(codeStringForInput) && IsPassword(qaCodePasswordString);
}

void QAConsole::QaInputZeroPassword() { InputStringCode("0"); }

void QAConsole::QaInputOnePassword() { InputStringCode("1"); }

void QAConsole::InputStringCode(const std::string& symbol) {
  currentInputedQueue.push_back(symbol);
  ProcedureOfCheckingInput();
}

void QAConsole::ProcedureOfCheckingInput() {
  // Keeps a sliding window of the latest taps, as long as the code. With the code "011" and the
  // taps 0, 0, 1, 1, the fourth tap drops the first 0 and the remaining "011" matches, so a wrong
  // start needs no reset.
  if (currentInputedQueue.size() >= codeStringForInput.size() + 1) currentInputedQueue.pop_front();
  std::string entered;
  for (const std::string& symbol : currentInputedQueue) entered += symbol;
  // Without the settings check an empty code would match on every tap, since the queue is then
  // emptied each time.
  if (HasValidUnlockSettings() && entered == codeStringForInput) CallToOpenPanelPasswordQa();
}

void QAConsole::CallToCheckQaPassword() {
  const engine::InputField* field = inputPasswordCheck.Get();
  // A mismatch returns without a message, and the password panel stays as it is either way.
  if (!field || !HasValidUnlockSettings() || field->GetText() != qaCodePasswordString) return;
  SetActive(mainQaPanel, true);
}

void QAConsole::CallToOpenPanelPasswordQa() {
  SetActive(panelQaCheckPassword, true);
  // A phone brings up its keyboard for the focused field; a desktop tester can type at once.
  Focus(inputPasswordCheck);
}

void QAConsole::CallToHidePanelPasswordQa() { SetActive(panelQaCheckPassword, false); }

void QAConsole::CallToHideQaMenu() { SetActive(mainQaPanel, false); }

void QAConsole::OpenConsole() {
  isOpen = !isOpen;
  SetActive(qaPanel, isOpen);
  if (isOpen) Focus(levelInputField);
}

int QAConsole::LevelCount() const {
  if (const LevelsController* levels = LevelsController::Instance()) return levels->LevelsCount();
  // Build index 0 is the main scene and the rest are levels: 6 scenes in the build give 5 levels.
  return Owner().GetRuntime().Scenes().SceneCountInBuildSettings() - 1;
}

void QAConsole::ShowLevelJumpMessage(const std::string& text) {
  if (engine::Text* label = levelJumpMessage.Get()) label->text = text;
}

void QAConsole::LoadLevel() {
  const engine::InputField* field = levelInputField.Get();
  // A missing field counts as empty text and is refused like it. An accepted jump has an empty
  // reason, so showing it below also wipes an earlier refusal.
  const LevelJump jump = ParseLevelJump(field ? field->GetText() : std::string(), LevelCount());
  // A build index that names no level scene would load the main scene again or fail; say why instead.
  ShowLevelJumpMessage(jump.reason);
  if (!jump.Accepted()) {
    engine::Log::Info("QAConsole: level jump refused: " + jump.reason);
    return;
  }
  if (!SaveLoadSystem::Instance()) return;
  // A second jump before the first scene is in would unload the level on show twice and load two.
  if (jumpLoading) {
    ShowLevelJumpMessage("The last jump is still loading; try again in a moment.");
    return;
  }
  SetActive(qaPanel, false);
  engine::SceneManager& scenes = Owner().GetRuntime().Scenes();
  // The level on show goes, past the game flow and the level loader: no level events, no analytics.
  if (scenes.SceneCount() > 1) scenes.UnloadSceneAsync(scenes.GetSceneAt(1));
  // The level number is also the build index, so the same value goes to the save and to the load.
  SLS::Data().Game.Level.SetValue(jump.level);
  // Set before the routine starts, because the routine clears it; in the other order a routine
  // that finished at once would leave the flag set.
  jumpLoading = true;
  StartRoutine(ActivateWhenLoaded(scenes.LoadSceneAsync(jump.level, engine::LoadSceneMode::Additive), jump.level));
}

// Takes load by value because the coroutine outlives the LoadLevel call that starts it, and a
// reference could dangle after the first suspension.
engine::Routine QAConsole::ActivateWhenLoaded(engine::AsyncOperation load, int buildIndex) {
  co_await load;
  jumpLoading = false;
  engine::SceneManager& scenes = Owner().GetRuntime().Scenes();
  if (engine::Scene* level = scenes.GetSceneByBuildIndex(buildIndex)) scenes.SetActiveScene(*level);
}

void QAConsole::CallToIncrementMoney() {
  if (!SaveLoadSystem::Instance()) return;
  StoredValue<int>& coins = SLS::Data().Game.Coins;
  // Adds in 64 bits and clamps afterwards, since overflowing an int is undefined: 2147483000 coins
  // plus 1000 make 2147484000, which is stored as 2147483647.
  const long long sum = static_cast<long long>(coins.Value()) + incrementingMoneyValue;
  coins.SetValue(static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX)));
}

void QAConsole::CallToClearPreferences() {
  // The deletion has to come before the coin change, or it would wipe what that change writes.
  if (engine::PreferenceStore* store = engine::PreferenceStore::Current()) store->DeleteAll();
  // A change writes the whole save tree back at once (or at the end of the cool-down), so the
  // store never holds half a save; with the coins at 0 already the save stays deleted.
  if (SaveLoadSystem::Instance()) SLS::Data().Game.Coins.SetValue(0);
}

void QAConsole::CallToRevertFpsShow() {
  // The state is read from the object rather than kept in a flag, so a switch made elsewhere is
  // taken into account.
  if (engine::SceneObject* fps = fpsQaObject.Get()) fps->SetActive(!fps->ActiveInHierarchy());
}
