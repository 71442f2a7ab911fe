// TextEffect: the floating number a boost gate shows when passed. Its animator's "IsShow" trigger
// pops the label up and floats it away.
#pragma once

#include <string>
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/required_references.h"
#include "engine/render/world_text.h"

class TextEffect : public engine::Component {
 public:
  static constexpr std::string_view animIsShow = "IsShow";

  /// The label the text goes into.
  engine::Ref<engine::WorldText> textOfEffect;
  /// Plays the pop.
  engine::Ref<engine::Animator> textEffectAnimator;

  /// Writes the text into the label, then sets "IsShow". A missing label or animator is reported
  /// once and its part skipped.
  void SetText(std::string _argText);

  template <class F>
  void DeclareFields(F& f) {
    f.Required("textOfEffect", textOfEffect);
    f.Required("textEffectAnimator", textEffectAnimator);
  }

 private:
  engine::RequiredReferences required;
};
