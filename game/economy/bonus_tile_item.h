// BonusTileItem: one floor tile of the bonus row. The bake writes its multiplier, material and text;
// at run time its first contact reports the multiplier to the owning controller.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/asset_library.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/world_text.h"

class BonusesController;

class BonusTileItem : public engine::Component {
 public:
  /// The owning controller, set by the bake.
  engine::Ref<BonusesController> currentBonusesController;
  /// The multiplier text on the tile.
  engine::Ref<engine::WorldText> textTile;
  /// The highlight effect.
  engine::Ref<engine::ParticleSystem> fxTile;
  /// The material, set by the bake; the tile's renderer wears it from the tile's first frame (the bake
  /// stores it here, on the tile, because a level file's placement reaches only the tile's own object).
  std::shared_ptr<engine::Material> materialTile;
  /// Renders the tile.
  engine::Ref<engine::MeshRenderer> currentMesh;
  /// The multiplier, rounded to one decimal by the bake.
  float bonusCoeffValue = 0;
  /// Place in the row, from 0.
  int indexTile = 0;
  std::string prefixString = "x";
  static constexpr std::string_view dotString = ",0";

  /// The bake of one tile: stores index, controller, multiplier, material and prefix, writes the text.
  void SetNewParams(int _index, std::shared_ptr<engine::Material> _newMaterial, float _bonusCoeff, std::string _prefix,
                    BonusesController* _bonusController);
  /// Plays (true) or stops (false) the highlight effect; a missing effect is skipped.
  void TurnFxTile(bool _newState);
  /// Whether the tile has already reported its contact.
  bool IsUsed() const { return isUsed; }

  template <class F>
  void DeclareFields(F& f) {
    f("currentBonusesController", currentBonusesController);
    f("textTile", textTile);
    f("fxTile", fxTile);
    f("currentMesh", currentMesh);
    engine::DeclareAssetField(f, "materialTile", materialTile,
                              [this](const std::string& key) { WarnUnknownMaterial(key); });
    f("bonusCoeffValue", bonusCoeffValue);
    f("indexTile", indexTile);
    f("prefixString", prefixString);
  }

 protected:
  void OnFirstFrame() override;
  /// Any collider counts, not only the boss.
  void OnTriggerContact(engine::Collider& other) override;

 private:
  void ToCommunicate();
  void WarnUnknownMaterial(const std::string& key) const;

  bool isUsed = false;
};

// The controller's field declarations need the complete tile and the tile's need the controller:
// whichever header comes first, both classes are complete at its end.
#include "game/economy/bonuses_controller.h"  // IWYU pragma: export
