/*
 * Hands the UI component classes to the component registry, one macro call for each class. A new
 * class joins the list with its own include and its own line in the function below.
 */
#include "engine/ui/ui_components.h"

#include "engine/content/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/floating_joystick.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace engine {

void RegisterUiComponents() {
  ENGINE_REGISTER_COMPONENT(Canvas);
  ENGINE_REGISTER_COMPONENT(RectTransform);
  ENGINE_REGISTER_COMPONENT(UiImage);
  ENGINE_REGISTER_COMPONENT(Text);
  ENGINE_REGISTER_COMPONENT(Button);
  ENGINE_REGISTER_COMPONENT(CanvasGroup);
  ENGINE_REGISTER_COMPONENT(InputField);
  ENGINE_REGISTER_COMPONENT(FloatingJoystick);
}

}  // namespace engine
