// CanvasGroupUI: the base of the screens that fade in and out through the canvas group on their own
// scene object. Show activates the object and fades in; Hide fades out and then deactivates it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas_group.h"

class CanvasGroupUI : public engine::Component {
 public:
  /// Duration of a fade, scaled seconds.
  float fadeTime = 0.2f;
  /// Whose alpha fades; the canvas group of the same object, fetched at creation.
  engine::Ref<engine::CanvasGroup> canvasGroup;

  /// Activates the object, stops every routine on this component and fades from the current alpha to 1.
  virtual void Show();
  /// Stops every routine on this component, fades from the current alpha to 0, then deactivates the object.
  virtual void Hide();
  /// Stops every routine on this component and takes the screen away at once: alpha 0, object
  /// inactive. For a screen that something else already covers.
  void Close();

  template <class F>
  void DeclareFields(F& f) {
    f("fadeTime", fadeTime);
  }

 protected:
  void OnCreate() override;

 private:
  void SetAlpha(float alpha);
  float CurrentAlpha() const;
};
