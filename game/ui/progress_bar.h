// ProgressBar: a plain bar without easing, with a percentage label (the stage demo form).
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace Varnel::UI {

class ProgressBar : public engine::Component {
 public:
  /// Its fill amount shows the progress.
  engine::Ref<engine::UiImage> bar;
  /// Shows the progress through `format`.
  engine::Ref<engine::Text> text;
  /// {0}: the percentage (or the count done), {1}: the count.
  std::string format = "{0} %";

  /// Back to 0.
  void Reset() { SetProgress(0.0f); }
  /// Fill `progress` (0 to 1); the label shows progress x 100 ("25 %").
  void SetProgress(float progress);
  /// Fill current / count (empty when count is not positive); the label shows current and count.
  void SetProgress(int current, int count);

  template <class F>
  void DeclareFields(F& f) {
    f("bar", bar);
    f("text", text);
    f("format", format);
  }

 protected:
  virtual void InitInternal() { SetProgress(0.0f); }
};

}  // namespace Varnel::UI
