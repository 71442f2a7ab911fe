// Why a text is not JSON, with its line and column, for the engine's readers of hand-written files
// (scenes, input recordings). Only the reading engine code uses it; game code never parses JSON.
#pragma once

#include <string>
#include <string_view>

namespace engine {

/// "parse error at line 2, column 7: syntax error ..." for a text that is not JSON (comments allowed
/// when asked); "the text is not JSON" when the parser gives no place. Never throws.
std::string JsonSyntaxError(std::string_view text, bool allowComments);

}  // namespace engine
