// TypeOfInput: where the player controller reads the runner's steering from.
#pragma once

#include "engine/content/enum_names.h"

enum class TypeOfInput {
  /// The on-screen joystick's vector, as it is.
  joystick = 0,
  /// The drag of InputSystem, made screen-independent and scaled by the controller's sensitivity.
  inputImageSystem = 1,
};
ENGINE_ENUM_NAMES(TypeOfInput, joystick, inputImageSystem)
