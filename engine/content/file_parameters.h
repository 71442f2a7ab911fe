// Parameters of a content file: a scene or group file declares named values ("parameters"), a
// placement of it sets them ("with"), and the file's text derives numbers and names from them, so a
// designer writes a value once and the places that follow from it are worked out at load.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/result.h"
#include "engine/json/json_document.h"

namespace engine {

/// Parameter values by name, each as JSON text ("110", "\"Sky.Day\"", "[0.7, 0.9, 1]"); "null" is a
/// parameter that has no default and must be given.
using ParameterValues = std::map<std::string, std::string, std::less<>>;

/// A value written back as JSON text (arrays and objects included), for carrying a value from one
/// file's text into another's.
std::string JsonTextOf(JsonNode value);

/// `text` again with the parameters put in: a string "=expression" becomes the expression's value (a
/// bare name gives the parameter's value as written, of any kind; + - * / and parentheses on numbers
/// and numeric parameters give a number), and "{name}" inside any other string becomes the parameter's
/// text (a string's without its quotes). Braces around anything but a parameter's name stay as written.
/// Fails with a message that names the file, the expression and its line.
Result<std::string> ApplyParameters(std::string_view file, std::string_view text, const ParameterValues& values);

}  // namespace engine
