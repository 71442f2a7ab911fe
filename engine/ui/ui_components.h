// Registers the UI components for scene files: Canvas, RectTransform, UiImage, Text, Button,
// CanvasGroup, InputField and FloatingJoystick.
#pragma once

namespace engine {

/// Registers the UI component classes under their code names (once, before loading content).
void RegisterUiComponents();

}  // namespace engine
