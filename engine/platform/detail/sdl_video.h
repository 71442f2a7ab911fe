// SdlVideo: shared start-up of SDL's video subsystem (internal to engine/platform). The window and the
// offscreen context both need it; it is started once per driver and stopped with its last user.
#pragma once

#include <string>

#include "engine/core/result.h"

namespace engine {

class SdlVideo {
 public:
  /// Starts SDL video with a driver ("offscreen"), or SDL's own choice for an empty name. A second
  /// user must ask for the same driver; the message says what failed.
  static Status Acquire(const std::string& driver);
  static void Release();
};

}  // namespace engine
