/*
 * Runs a bonus tile that hands its coefficient to the BonusesController once, at the first trigger
 * contact. SetNewParams supplies the controller, material, coefficient and text that the later
 * contact and display rely on.
 */
#include "game/economy/bonus_tile_item.h"

#include <utility>

#include "engine/core/log.h"

#include "game/economy/bonus_tile_text.h"
#include "game/economy/bonuses_controller.h"

void BonusTileItem::OnFirstFrame() {
  if (!materialTile) return;
  if (engine::MeshRenderer* mesh = currentMesh.Get()) mesh->sharedMaterial = materialTile;
}

void BonusTileItem::WarnUnknownMaterial(const std::string& key) const {
  engine::Log::Warning("BonusTileItem: no material named '" + key + "' for materialTile", &Owner());
}

void BonusTileItem::OnTriggerContact(engine::Collider& other) {
  (void)other;
  ToCommunicate();
}

void BonusTileItem::ToCommunicate() {
  if (isUsed) return;
  // Set before the call, so a contact arriving during SetNewBonus cannot pass the bonus on again.
  // The tile counts as used even without a controller.
  isUsed = true;
  if (BonusesController* controller = currentBonusesController.Get()) controller->SetNewBonus(bonusCoeffValue, this);
}

void BonusTileItem::SetNewParams(int _index, std::shared_ptr<engine::Material> _newMaterial, float _bonusCoeff,
                                 std::string _prefix, BonusesController* _bonusController) {
  indexTile = _index;
  currentBonusesController = engine::Ref<BonusesController>(_bonusController);
  bonusCoeffValue = _bonusCoeff;
  // Copied before the mesh line below moves the pointer away.
  materialTile = _newMaterial;
  if (engine::MeshRenderer* mesh = currentMesh.Get()) mesh->sharedMaterial = std::move(_newMaterial);
  prefixString = std::move(_prefix);
  const BonusTileBake bake = BakeBonusTile(_bonusCoeff, prefixString);
  // The baked coefficient replaces the raw argument, so the value handed over later comes from the
  // same bake as the text shown.
  bonusCoeffValue = bake.bonusCoeffValue;
  if (engine::WorldText* text = textTile.Get()) text->text = bake.text;
}

void BonusTileItem::TurnFxTile(bool _newState) {
  engine::ParticleSystem* fx = fxTile.Get();
  if (!fx) return;
  if (_newState) {
    fx->Play();
  } else {
    fx->Stop();
  }
}
