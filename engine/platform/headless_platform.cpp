/*
 * Runs the game without a display, on a fixed clock and with window events played from a script.
 * Start records the script and the frame size, then, if rendering is wanted, obtains a GL context
 * and builds the renderer on it. After that the base class drives each frame through the overrides
 * here.
 */
#include <memory>

#include "engine/core/time.h"
#include "engine/platform/detail/gl_context.h"
#include "engine/platform/platform.h"

namespace engine {
namespace {

class HeadlessPlatform final : public Platform {
 public:
  HeadlessPlatform() : Platform(true) {}
  // The renderer and device must go while the context exists. Left to the base class they would go
  // too late, as the members of this class are destroyed first.
  ~HeadlessPlatform() override {
    StopRendering();
    context_.reset();
  }

  Status Start(const HeadlessOptions& options) {
    script_ = options.windowEvents;
    Screen::width = options.width;
    Screen::height = options.height;
    if (!options.rendering) return Status::Ok();
    std::string why;
    // Auto tries SDL, then EGL if that gave nothing; a named choice skips the other. The reasons
    // of all failed attempts are joined for the final message.
    if (options.context != HeadlessContext::Egl) {
      auto sdl = CreateSdlOffscreenContext();
      if (sdl) {
        context_ = std::move(sdl.Value());
      } else {
        why = sdl.Error();
      }
    }
    if (!context_ && options.context != HeadlessContext::SdlOffscreen) {
      auto egl = CreateEglContext();
      if (egl) {
        context_ = std::move(egl.Value());
      } else {
        why += (why.empty() ? "" : "; ") + egl.Error();
      }
    }
    if (!context_) return Status::Fail("headless rendering: no OpenGL ES 3 context (" + why + ")");
    Status started = StartRendering(options.samples, context_->Name());
    if (!started) {
      context_.reset();
      return started;
    }
    return Status::Ok();
  }

 protected:
  void PollEvents() override {
    // Plays every entry that is due. RunFrame raises the tick before polling, so the first call
    // sees 1. With Hidden at 3 and Shown at 5, calls 3 and 4 run no frame and call 5 does. An
    // entry placed after one with a later tick waits for it.
    while (nextScripted_ < script_.size() && script_[nextScripted_].first <= Ticks())
      NoteWindowEvent(script_[nextScripted_++].second);
  }
  // The headless clock: every frame is exactly 1/60 s, so runs repeat exactly.
  float FrameSeconds() override { return 1.0f / 60.0f; }
  void Present(bool) override {}

 private:
  std::unique_ptr<GlContext> context_;
  std::vector<std::pair<uint64_t, WindowEvent>> script_;
  size_t nextScripted_ = 0;
};

}  // namespace

Result<std::unique_ptr<Platform>> Platform::CreateHeadless(const HeadlessOptions& options) {
  using R = Result<std::unique_ptr<Platform>>;
  if (options.width < 1 || options.height < 1 || options.width > 16384 || options.height > 16384)
    return R::Fail("headless platform: the frame size must be from 1x1 to 16384x16384");
  auto platform = std::make_unique<HeadlessPlatform>();
  Status started = platform->Start(options);
  if (!started) return R::Fail(started.Error());
  return R::Ok(std::move(platform));
}

}  // namespace engine
