/*
 * Runs an upgrade button's cycle of load, show and save, and the purchase that feeds it. The
 * preference store holds only the level; Init works the price out from it, while the coins live in
 * the save data. A purchase changes coins and level, stores the level, then has the manager run
 * Init on its listed buttons, so the others also show what the smaller balance affords.
 */
#include "game/economy/upgrade_button_model.h"

#include <string>

#include "engine/device/preference_store.h"
#include "engine/ui/button.h"
#include "game/core/save_load_system.h"
#include "game/economy/upgrade_button_view.h"
#include "game/economy/upgrade_buttons_manager.h"
#include "game/feel/taptic.h"

void UpgradeButtonModel::OnFirstFrame() {
  UpgradeButtonView* view = currentButtonView.Get();
  if (!view) return;
  if (engine::Button* button = view->currentButton.Get())
    clickConnection = button->onClick.Subscribe([this] { CallUpgradeButton(); });
}

std::string UpgradeButtonModel::SaveKey() const {
  return std::string(keySave) + std::string(keySaveLvl) + keyNameOfButtonToSave;
}

int UpgradeButtonModel::StoredCoins() { return SaveLoadSystem::Instance() ? SLS::Data().Game.Coins.Value() : 0; }

void UpgradeButtonModel::Init() {
  LoadButtonData();
  SetButtonsValue();
  SaveButtonData();
}

void UpgradeButtonModel::LoadButtonData() {
  const engine::PreferenceStore* store = engine::PreferenceStore::Current();
  lvlCurrentValue = store ? store->GetInt(SaveKey(), defaultLvl) : defaultLvl;
  // Level 1 costs defaultPrice; with the defaults, level 3 costs 100 + 100 * 2 = 300.
  priceCurrentValue = defaultPrice + incrementAriphmetValue * (lvlCurrentValue - 1);
}

void UpgradeButtonModel::SetButtonsValue() {
  if (UpgradeButtonView* view = currentButtonView.Get()) {
    view->SetButtonView(std::to_string(lvlCurrentValue), std::to_string(priceCurrentValue));
    view->SetInteractable(priceCurrentValue < StoredCoins());
  }
  OnSetButtonValue();
}

void UpgradeButtonModel::SaveButtonData() {
  // Set only, no flush of its own: the engine writes a changed store at the end of the frame.
  if (engine::PreferenceStore* store = engine::PreferenceStore::Current()) store->SetInt(SaveKey(), lvlCurrentValue);
}

void UpgradeButtonModel::OnSetButtonValue() {
  // The cast keeps the fraction: level 5 samples the curve at 0.05, where integer division would
  // give 0.
  coeffPowerValue = curvePower.Evaluate(static_cast<float>(lvlCurrentValue) / 100);
}

void UpgradeButtonModel::OnUpgradeButton() {
  if (SaveLoadSystem::Instance()) SLS::Data().Game.Coins.SetValue(StoredCoins() - priceCurrentValue);
  ++lvlCurrentValue;
}

void UpgradeButtonModel::CallUpgradeButton() {
  // Strictly below: with exactly the price in coins nothing is bought.
  if (!(priceCurrentValue < StoredCoins())) return;
  OnUpgradeButton();
  // Must precede the refresh: Init reads the level back from the store and would otherwise undo
  // the raise.
  SaveButtonData();
  Taptic::Medium();
  if (UpgradeButtonsManager* manager = UpgradeButtonsManager::Instance()) manager->RefreshButtons();
}
