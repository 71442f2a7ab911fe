// Content texts parsed once per process. Each level start reads the prefabs and groups that the
// previous level (and the main scene) already read, and parsing them again was the largest share of
// the JSON work in a level's load frame. Documents are keyed by their whole text, so an edited file
// can never be served from a stale parse; a text with parameters put in is kept by its file and
// values together with the text it was made from, which must match.
#pragma once

#include <memory>
#include <string_view>

#include "engine/content/file_parameters.h"
#include "engine/core/result.h"
#include "engine/json/json_document.h"

namespace engine {

/// The document of `text`, read with comments allowed, parsed on the first request and shared
/// afterwards: the same text gives the same document, another text a new one. A text that is not
/// JSON is kept too, as a document that is not Ok(). Safe to call from several threads.
std::shared_ptr<const JsonDocument> ParseContentText(std::string_view text);

/// The document of `text` of `file` with `values` put in (ApplyParameters), read as ParseContentText
/// reads, made on the first request and shared afterwards while the file's text is the same. Fails
/// with ApplyParameters' message; a text that is not JSON once applied gives a document that is not
/// Ok(). Safe to call from several threads.
Result<std::shared_ptr<const JsonDocument>> ParseContentTextWith(std::string_view file, std::string_view text,
                                                                 const ParameterValues& values);

}  // namespace engine
