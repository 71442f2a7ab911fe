/*
 * Fills the label before firing the trigger, so the pop starts with the new text; either half
 * works without the other.
 */
#include "game/track/text_effect.h"

#include <utility>

void TextEffect::SetText(std::string _argText) {
  if (engine::WorldText* label = required.Get(textOfEffect, *this, "textOfEffect")) label->text = std::move(_argText);
  if (engine::Animator* animator = required.Get(textEffectAnimator, *this, "textEffectAnimator"))
    animator->SetTrigger(animIsShow);
}
