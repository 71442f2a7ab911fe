#include "game/ui/progress_bar.h"

#include "engine/core/text.h"
#include "game/ui/composite_format.h"

namespace Varnel::UI {

void ProgressBar::SetProgress(float progress) {
  if (engine::UiImage* image = bar.Get()) image->fillAmount = progress;
  if (engine::Text* label = text.Get()) label->text = FormatComposite(format, {engine::FormatFloat(progress * 100)});
}

void ProgressBar::SetProgress(int current, int count) {
  // A count of 0 would fill the bar with the result of a division by zero.
  if (engine::UiImage* image = bar.Get())
    image->fillAmount = count > 0 ? static_cast<float>(current) / static_cast<float>(count) : 0.0f;
  if (engine::Text* label = text.Get())
    label->text = FormatComposite(format, {std::to_string(current), std::to_string(count)});
}

}  // namespace Varnel::UI
