// VignetteController: a placeholder that scenes may carry; it has no behaviour of its own.
#pragma once

#include "engine/core/component.h"

class VignetteController : public engine::Component {};
