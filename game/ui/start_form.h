// StartForm: a panel with the stored level number, shown at the start and hidden after a moment.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text.h"

class StartForm : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> levelPanel;
  engine::Ref<engine::Text> levelText;
  /// Scaled seconds the panel stays up after ShowInternal.
  float textShowTime = 0;

  template <class F>
  void DeclareFields(F& f) {
    f("levelPanel", levelPanel);
    f("levelText", levelText);
    f("textShowTime", textShowTime);
  }

 protected:
  /// Shows the panel.
  virtual void InitInternal();
  /// Writes the stored (zero-based) level number and hides the panel textShowTime later.
  virtual void ShowInternal();
};
