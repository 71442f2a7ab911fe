/*
 * Edits a UTF-8 string while the field is focused. Each focused frame, OnFrame() applies typed
 * characters and Backspace to a copy and hands it to SetText(), which cuts it to the limit, stores
 * it, updates the visuals and raises onValueChanged. Focus changes go through SetFocused(), so the
 * input's text-entry state follows them.
 */
#include "engine/ui/input_field.h"

#include "engine/core/input.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Keeps the first `limit` code points.
void CutTo(std::string& text, size_t limit) {
  size_t count = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsContinuation(text[i])) continue;
    // With a limit of 2, the third lead byte finds count at 2 and the cut falls just before it, so
    // no character is split.
    if (count++ == limit) {
      text.resize(i);
      return;
    }
  }
}

// One '*' per code point.
std::string Masked(const std::string& text) {
  std::string stars;
  for (char c : text)
    if (!IsContinuation(c)) stars += '*';
  return stars;
}

}  // namespace

bool InputField::IsInteractable() const { return interactable && CanvasGroup::InteractableAt(Owner()); }

void InputField::SetText(std::string text) {
  if (characterLimit > 0) CutTo(text, static_cast<size_t>(characterLimit));
  // OnFrame() calls this every focused frame, typed or not; without this check onValueChanged
  // would be raised each time.
  if (text == text_) return;
  text_ = std::move(text);
  Show();
  onValueChanged.Raise(text_);
}

void InputField::ActivateInputField() {
  if (!IsInteractable() || !IsActiveAndEnabled()) return;
  if (UiSystem* system = Owner().GetRuntime().FindSystem<UiSystem>()) system->SetSelected(&Owner());
  SetFocused(true);
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  SetFocused(false);
  UiSystem* system = Owner().GetRuntime().FindSystem<UiSystem>();
  if (system && system->Selected() == &Owner()) system->SetSelected(nullptr);
}

void InputField::OnSelect() { SetFocused(IsInteractable()); }

void InputField::SetFocused(bool focused) {
  focused_ = focused;
  Input::SetTextEntry(this, focused);
}

void InputField::OnFrame() {
  if (!focused_) return;
  if (!IsInteractable()) {
    DeactivateInputField();
    return;
  }
  std::string text = text_;
  for (char c : Input::InputString())
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) text += c;  // no control characters in one line
  if (Input::GetKeyDown(Key::Backspace) && !text.empty()) {
    // Backs up to the lead byte: for "aé" (3 bytes) end goes from 2 to 1, leaving "a".
    size_t end = text.size() - 1;
    while (end > 0 && IsContinuation(text[end])) --end;
    text.resize(end);
  }
  SetText(std::move(text));
  if (Input::GetKeyDown(Key::Return)) {
    // Focus is given up first, so an onSubmit handler that activates the field again leaves it
    // focused.
    DeactivateInputField();
    onSubmit.Raise(text_);
  }
}

void InputField::Show() {
  if (Text* shown = textComponent.Get()) shown->text = masked ? Masked(text_) : text_;
  if (Graphic* hint = placeholder.Get()) hint->SetEnabled(text_.empty());
}

}  // namespace engine
