// UpgradeButtonView: the look of an upgrade button: its level and price labels, its press target, and
// the canvas group that dims it while the price is out of reach.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"

class UpgradeButtonView : public engine::Component {
 public:
  engine::Ref<engine::Text> textLvl;
  engine::Ref<engine::Text> textPrice;
  engine::Ref<engine::Button> currentButton;
  /// Dims the whole button while it is not interactable.
  engine::Ref<engine::CanvasGroup> underCanvas;
  /// Written before the level number.
  std::string prefixLvlText = "LVL ";
  static constexpr float defaultAlpha = 1;
  static constexpr float uninteractAlpha = 0.4f;

  /// textLvl = prefixLvlText + _argTextLvl; textPrice = _argTextPrice.
  void SetButtonView(const std::string& _argTextLvl, const std::string& _argTextPrice);
  /// The button takes presses exactly when _newState; the group shows 1 or 0.4 alpha to match.
  void SetInteractable(bool _newState);

  template <class F>
  void DeclareFields(F& f) {
    f("textLvl", textLvl);
    f("textPrice", textPrice);
    f("currentButton", currentButton);
    f("underCanvas", underCanvas);
    f("prefixLvlText", prefixLvlText);
  }
};
