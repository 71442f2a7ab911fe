#include "game/economy/bonuses_controller.h"

#include "engine/core/log.h"
#include "game/economy/bonus_tile_item.h"

void BonusesController::SetNewBonus(float _argValue, BonusTileItem* _item) {
  TurnOffAlFxTiles();
  if (_item) _item->TurnFxTile(true);
  // A tie changes nothing: the multiplier is the highest touched, the effect marks the last.
  if (_argValue > currentMaxBonusValue_) currentMaxBonusValue_ = _argValue;
}

void BonusesController::TurnOffAlFxTiles() {
  for (const engine::Ref<BonusTileItem>& tile : bonusesTilesList) {
    if (BonusTileItem* item = tile.Get()) item->TurnFxTile(false);
  }
}

void BonusesController::WarnUnknownMaterial(const std::string& key) const {
  engine::Log::Warning("BonusesController: no material named '" + key + "' in bonusesMaterialTilesList", &Owner());
}

void ContextBakeTiles(BonusesController& controller) {
  controller.Init();
  const auto& materials = controller.bonusesMaterialTilesList;
  for (size_t i = 0; i < controller.bonusesTilesList.size(); ++i) {
    // An empty slot of the list keeps its place in the row: it is skipped but still advances the value.
    if (BonusTileItem* tile = controller.bonusesTilesList[i].Get()) {
      std::shared_ptr<engine::Material> material = materials.empty() ? nullptr : materials[i % materials.size()];
      tile->SetNewParams(static_cast<int>(i), material, controller.startValue, controller.prefixSymbol, &controller);
    }
    controller.startValue = controller.startValue + controller.incrementStep;
  }
}
