// Number formatting for texts shown to the player and written to logs: plain decimal integers, and
// floats in their shortest general form ("0.1", "2.5", "1E-05").
#pragma once

#include <string>

namespace engine {
std::string FormatFloat(float value);
std::string FormatDouble(double value);
}  // namespace engine
