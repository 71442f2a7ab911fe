// BonusesController: the row of bonus tiles and the program-wide reward multiplier, the highest
// multiplier among the tiles touched since the last reset.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/asset_library.h"
#include "engine/render/material.h"
#include "game/economy/bonus_tile_item.h"

class BonusesController : public engine::Component {
 public:
  /// The tiles, in row order.
  std::vector<engine::Ref<BonusTileItem>> bonusesTilesList;
  /// Tile materials, used in turn by the bake; the scene names them ("BonusTile.Red", ...).
  std::vector<std::shared_ptr<engine::Material>> bonusesMaterialTilesList;
  /// Multiplier of the first tile at the next bake; the bake advances it.
  float startValue = 0;
  /// Multiplier difference between neighbouring tiles.
  float incrementStep = 1;
  std::string prefixSymbol = "x";

  /// The reward multiplier: the highest touched since the last reset (0 when none).
  static float currentMaxBonusValue() { return currentMaxBonusValue_; }
  float GetMultiBonusesValue() const { return currentMaxBonusValue_; }
  /// Resets the multiplier to 0.
  void Init() { currentMaxBonusValue_ = 0; }
  /// Back to the state of a fresh start (tests): no multiplier.
  static void ResetForNewRun() { currentMaxBonusValue_ = 0; }
  /// A tile was touched: its effect alone plays, and the multiplier rises to _argValue if higher.
  void SetNewBonus(float _argValue, BonusTileItem* _item);

  template <class F>
  void DeclareFields(F& f) {
    f("bonusesTilesList", bonusesTilesList);
    engine::DeclareAssetListField(f, "bonusesMaterialTilesList", bonusesMaterialTilesList,
                                  [this](const std::string& key) { WarnUnknownMaterial(key); });
    f("startValue", startValue);
    f("incrementStep", incrementStep);
    f("prefixSymbol", prefixSymbol);
  }

 protected:
  void OnFirstFrame() override { Init(); }

 private:
  friend void ContextBakeTiles(BonusesController& controller);
  void TurnOffAlFxTiles();
  void WarnUnknownMaterial(const std::string& key) const;

  static inline float currentMaxBonusValue_ = 0;
};

/// The design-time bake ("BakeTiles"): resets the multiplier, then writes each tile's index, material
/// (in turn), multiplier and text, advancing `startValue` by `incrementStep` per tile. Without
/// materials the tiles get none instead of a division by zero.
void ContextBakeTiles(BonusesController& controller);
