// UpgradeButtonsManager: sets up and refreshes every upgrade button, in list order. The buttons live on
// the main scene's start screen, which outlives the levels, so the set-up of the first frame is
// repeated for every run manager that a new level brings: its runner takes the legs and the look.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "game/core/singletons.h"
#include "game/economy/upgrade_button_model.h"

class UpgradeButtonsManager : public SingletonBehaviour<UpgradeButtonsManager> {
 public:
  /// The buttons, in refresh order.
  std::vector<engine::Ref<UpgradeButtonModel>> upgradeButtonsList;

  /// Init() of every button, in list order.
  void RefreshButtons();
  /// OnFirstInit() of every button, in list order.
  void FirstRefreshButtons();

  template <class F>
  void DeclareFields(F& f) {
    f("upgradeButtonsList", upgradeButtonsList);
  }

 protected:
  void InitStart() override;
  /// Repeats the set-up once per new run manager.
  void OnFrame() override;

 private:
  engine::ObjectId setUpForRunManager{};
};
