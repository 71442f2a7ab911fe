// InputField: a one-line text entry. A pointer going down on it gives it the focus (through the
// event system's selection); while focused it takes the text typed each frame (Input::InputString()),
// Backspace removes the last character, Return submits and ends the editing. A Text shows what was
// typed, and a placeholder graphic shows while it is empty.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/text.h"

namespace engine {

class InputField : public Component, public ISelectHandler {
 public:
  /// Whether it takes the focus; the canvas groups above must allow it too.
  bool interactable = true;
  /// Most characters (code points) kept; 0: no limit.
  int characterLimit = 0;
  /// Shows the text; none: the text is kept but not shown.
  Ref<Text> textComponent;
  /// Shows one '*' per character instead of the text (a password), so that nobody reads it over the
  /// tester's shoulder or in a screenshot; GetText() still gives what was typed.
  bool masked = false;
  /// Enabled exactly while the text is empty (a hint such as "Level number").
  Ref<Graphic> placeholder;
  /// Raised with the new text after every change (typing or SetText).
  Event<const std::string&> onValueChanged;
  /// Raised with the text when Return is pressed while focused.
  Event<const std::string&> onSubmit;

  /// What has been typed (or set).
  const std::string& GetText() const { return text_; }
  /// Replaces the text (cut to the limit) and shows it.
  void SetText(std::string text);
  /// Takes typed text now.
  bool IsFocused() const { return focused_; }
  /// Takes the focus (and the selection of the event system, when there is one), if interactable.
  void ActivateInputField();
  /// Gives up the focus (and the selection).
  void DeactivateInputField();
  /// The field's own flag and every canvas group above.
  bool IsInteractable() const;

  void OnSelect() override;
  void OnDeselect() override { SetFocused(false); }

  template <class F>
  void DeclareFields(F& f) {
    f.Property(
        "text", [this] { return text_; }, [this](const std::string& text) { SetText(text); });
    f("interactable", interactable);
    f("characterLimit", characterLimit);
    f("textComponent", textComponent);
    f("masked", masked);
    f("placeholder", placeholder);
  }

 protected:
  void OnEnable() override { Show(); }
  void OnDisable() override { DeactivateInputField(); }
  void OnDestroy() override { SetFocused(false); }
  void OnFrame() override;

 private:
  void Show();
  /// Keeps the input's text-entry flag (a phone's keyboard) with the focus.
  void SetFocused(bool focused);
  std::string text_;
  bool focused_ = false;
};

}  // namespace engine
