/*
 * Writes level, price and affordability onto the button's widgets, skipping any that is absent.
 * SetInteractable logs the labels as they stand, so SetButtonView has to run first, as it does in
 * the model's refresh.
 */
#include "game/economy/upgrade_button_view.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/text.h"

void UpgradeButtonView::SetButtonView(const std::string& _argTextLvl, const std::string& _argTextPrice) {
  if (engine::Text* label = textLvl.Get()) label->text = prefixLvlText + _argTextLvl;
  if (engine::Text* label = textPrice.Get()) label->text = _argTextPrice;
}

void UpgradeButtonView::SetInteractable(bool _newState) {
  if (engine::Button* button = currentButton.Get()) button->interactable = _newState;
  if (engine::CanvasGroup* group = underCanvas.Get()) group->alpha = _newState ? defaultAlpha : uninteractAlpha;
  // What the player sees on the button, for runs that can only read the log (headless replays).
  const engine::Text* level = textLvl.Get();
  const engine::Text* price = textPrice.Get();
  // A missing label is logged as an empty string; the alpha is the chosen one even without a
  // canvas group.
  engine::Log::Debug("UpgradeButtonView " + Owner().Name() + ": \"" + (level ? level->text : "") + "\" \"" +
                     (price ? price->text : "") + "\" alpha " +
                     engine::FormatFloat(_newState ? defaultAlpha : uninteractAlpha));
}
