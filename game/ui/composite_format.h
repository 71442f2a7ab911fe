// Composite formatting for the texts of the screens: "Level {0}" with the level number, "{0} %" with
// a percentage. Placeholders are an index in braces; "{{" and "}}" stand for one brace.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

/// `format` with each {i} replaced by args[i]; a ":..." after the index is ignored, and a placeholder
/// without an argument (or malformed) is kept as written.
std::string FormatComposite(std::string_view format, std::initializer_list<std::string_view> args);
