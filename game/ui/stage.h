// Stage: one marker of the stage row: a number and an image whose colour says whether that level is
// still to come, being played or done.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/texture.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

class Stage : public engine::Component {
 public:
  /// Its colour shows the state.
  engine::Ref<engine::UiImage> image;
  // The state operations change only the colour; these are the designer's art for each state.
  engine::Sprite inactiveSprite;
  engine::Sprite inProgressSprite;
  engine::Sprite doneSprite;
  engine::Color inactiveColor{0.85f, 0.87f, 0.9f, 1};
  engine::Color inProgressColor{1, 0.76f, 0.18f, 1};
  engine::Color doneColor{0.32f, 0.8f, 0.42f, 1};

  void Inactive() { SetColor(inactiveColor); }
  void InProgress() { SetColor(inProgressColor); }
  void Done() { SetColor(doneColor); }
  /// The number on the marker.
  void SetStageText(const std::string& _text) {
    if (engine::Text* label = stageText.Get()) label->text = _text;
  }

  template <class F>
  void DeclareFields(F& f) {
    f("image", image);
    engine::DeclareSpriteField(f, "inactiveSprite", inactiveSprite, *this);
    engine::DeclareSpriteField(f, "inProgressSprite", inProgressSprite, *this);
    engine::DeclareSpriteField(f, "doneSprite", doneSprite, *this);
    f("inactiveColor", inactiveColor);
    f("inProgressColor", inProgressColor);
    f("doneColor", doneColor);
    f("stageText", stageText);
  }

 private:
  void SetColor(const engine::Color& color) {
    if (engine::UiImage* target = image.Get()) target->color = color;
  }

  engine::Ref<engine::Text> stageText;
};
