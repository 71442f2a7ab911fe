// GlContext: an OpenGL ES 3 context the platform draws with (internal to engine/platform). The
// headless backend makes one with SDL's offscreen driver or plain EGL; the window backend makes its
// own with SDL.
#pragma once

#include <memory>
#include <string>

#include "engine/core/result.h"

namespace engine {

class GlContext {
 public:
  virtual ~GlContext() = default;
  /// "SDL offscreen" or "EGL surfaceless".
  virtual const std::string& Name() const = 0;
};

/// A hidden window of SDL's offscreen video driver with a GLES 3 context, made current.
Result<std::unique_ptr<GlContext>> CreateSdlOffscreenContext();
/// A GLES 3 context straight from EGL (Mesa's surfaceless platform, or a pbuffer), made current.
Result<std::unique_ptr<GlContext>> CreateEglContext();

}  // namespace engine
