// StarsUI: a row of stars, the first `count` of them earned.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_image.h"

namespace Varnel::UI {

class StarsUI : public engine::Component {
 public:
  /// The star images, in order.
  std::vector<engine::Ref<engine::UiImage>> stars;
  engine::Sprite starIcon;
  engine::Sprite starBackgroundIcon;

  /// Stars before index `count` show starIcon, the rest starBackgroundIcon.
  void SetCount(int count) {
    for (size_t i = 0; i < stars.size(); ++i)
      if (engine::UiImage* star = stars[i].Get())
        star->sprite = static_cast<int>(i) < count ? starIcon : starBackgroundIcon;
  }

  template <class F>
  void DeclareFields(F& f) {
    f("stars", stars);
    engine::DeclareSpriteField(f, "starIcon", starIcon, *this);
    engine::DeclareSpriteField(f, "starBackgroundIcon", starBackgroundIcon, *this);
  }
};

}  // namespace Varnel::UI
