// UpgradeButtonModel: the base of the upgrade buttons (leg power, shield, character). A button has a
// level kept in the preference store under a key of its own, a price that grows by a fixed step per
// level, and a response curve that turns the level into the upgrade's coefficient; a press buys the
// next level when the coins are strictly above the price.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/curve.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

class UpgradeButtonView;

class UpgradeButtonModel : public engine::Component {
 public:
  /// The button's look and press target; without one the button still computes and buys.
  engine::Ref<UpgradeButtonView> currentButtonView;
  /// Price at level 1.
  int defaultPrice = 100;
  /// Price increase per level.
  int incrementAriphmetValue = 100;
  /// Level of a button without a stored entry.
  static constexpr int defaultLvl = 1;
  /// The curve's value at the current level / 100, written by every refresh.
  float coeffPowerValue = 0;
  /// Maps level / 100 to the upgrade's coefficient; used unclamped.
  engine::Curve curvePower;

  /// Loads level and price, shows them with the affordability, computes the coefficient and writes
  /// the level back under the button's key.
  void Init();
  /// The purchase: with coins strictly above the price, pays, raises the level, plays the kind's
  /// effect, stores the level, pulses and refreshes every button of the manager; otherwise nothing.
  void CallUpgradeButton();
  void LoadCoeffPower() { Init(); }
  void InitFirstOverride() { OnFirstInit(); }

  /// "UpgradeButton" + "lvl" + the button's name: the preference key of its level.
  std::string SaveKey() const;
  int LvlCurrentValue() const { return lvlCurrentValue; }
  int PriceCurrentValue() const { return priceCurrentValue; }
  const std::string& KeyNameOfButtonToSave() const { return keyNameOfButtonToSave; }

  /// Set-up of the kind once the first refresh is done (the character button picks the look).
  virtual void OnFirstInit() {}

  template <class F>
  void DeclareFields(F& f) {
    f("currentButtonView", currentButtonView);
    f("defaultPrice", defaultPrice);
    f("incrementAriphmetValue", incrementAriphmetValue);
    f("keyNameOfButtonToSave", keyNameOfButtonToSave);
    f("curvePower", curvePower);
  }

 protected:
  /// Subscribes the purchase to the view's button.
  void OnFirstFrame() override;
  void OnDestroy() override { clickConnection.Reset(); }

  /// coeffPowerValue = curvePower(lvlCurrentValue / 100); kinds add their writes after it.
  virtual void OnSetButtonValue();
  /// Pays the price through the stored coins and raises the level; kinds add their effect after it.
  virtual void OnUpgradeButton();

  int lvlCurrentValue = defaultLvl;
  int priceCurrentValue = 0;
  /// The button's own name, the last part of its key; must not change between versions.
  std::string keyNameOfButtonToSave;

 private:
  void LoadButtonData();
  void SetButtonsValue();
  void SaveButtonData();
  /// Coins as stored in the save data; 0 without a save system.
  static int StoredCoins();

  static constexpr std::string_view keySave = "UpgradeButton";
  static constexpr std::string_view keySaveLvl = "lvl";
  engine::Connection clickConnection;
};
