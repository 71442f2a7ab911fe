/*
 * Builds a hidden 16x16 SDL window whose GLES 3.0 context is made current on the calling thread,
 * and hands it out as a GlContext. Each setup step returns a failed Result with SDL's error text,
 * and the context object owns whatever exists by then.
 */
#include <SDL2/SDL.h>

#include "engine/platform/detail/gl_context.h"
#include "engine/platform/detail/sdl_video.h"

namespace engine {
namespace {

class SdlOffscreenContext final : public GlContext {
 public:
  // Also runs on a half-built object when creation fails, hence the null checks. The GL context
  // goes before its window, and the video hold last, since both depend on it.
  ~SdlOffscreenContext() override {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SdlVideo::Release();
  }
  const std::string& Name() const override { return name_; }

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;

 private:
  std::string name_ = "SDL offscreen";
};

}  // namespace

Result<std::unique_ptr<GlContext>> CreateSdlOffscreenContext() {
  using R = Result<std::unique_ptr<GlContext>>;
  Status video = SdlVideo::Acquire("offscreen");
  if (!video) return R::Fail(video.Error());
  // Made only after Acquire succeeds, so that each later early return releases the video exactly
  // once.
  auto context = std::make_unique<SdlOffscreenContext>();
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  // Frames go into the renderer's own framebuffer; the window's surface only carries the context.
  context->window_ = SDL_CreateWindow("Longstride (offscreen)", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!context->window_) return R::Fail(std::string("SDL offscreen window: ") + SDL_GetError());
  context->context_ = SDL_GL_CreateContext(context->window_);
  if (!context->context_) return R::Fail(std::string("SDL offscreen GLES 3 context: ") + SDL_GetError());
  if (SDL_GL_MakeCurrent(context->window_, context->context_) != 0)
    return R::Fail(std::string("SDL offscreen context: ") + SDL_GetError());
  return R::Ok(std::move(context));
}

}  // namespace engine
