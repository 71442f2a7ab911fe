// Content texts parsed once per process. Each level start reads the prefabs and groups that the
// previous level (and the main scene) already read, and parsing them again was the largest share of
// the JSON work in a level's load frame. Documents are keyed by their whole text, so an edited file
// can never be served from a stale parse.
#pragma once

#include <memory>
#include <string_view>

#include "engine/json/json_document.h"

namespace engine {

/// The document of `text`, read with comments allowed, parsed on the first request and shared
/// afterwards: the same text gives the same document, another text a new one. A text that is not
/// JSON is kept too, as a document that is not Ok(). Safe to call from several threads.
std::shared_ptr<const JsonDocument> ParseContentText(std::string_view text);

}  // namespace engine
