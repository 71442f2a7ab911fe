// The desktop window backend: an SDL window with a GLES 3 context; the renderer draws offscreen and
// each frame is copied onto the window, then swapped (vsync) and paced to the game's frame rate.
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/platform/detail/sdl_input.h"
#include "engine/platform/detail/sdl_video.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/platform.h"
#include "engine/render/gles_device.h"

namespace engine {
namespace {

// Enough to watch a paused game or a replay in a window behind another, at a sixth of the cost.
constexpr int kUnfocusedFrameRate = 10;

double Now() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

class WindowPlatform final : public Platform {
 public:
  WindowPlatform() : Platform(false) {}
  ~WindowPlatform() override {
    StopRendering();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SdlVideo::Release();
  }

  Status Start(const WindowOptions& options) {
    std::string driver;
#if defined(__linux__)
    // Asked without a display, SDL tries every driver, lets Wayland's complain about XDG_RUNTIME_DIR,
    // and ends on its offscreen one: a window nobody sees, running for ever. Name the one fact instead.
    const bool asked = std::getenv("SDL_VIDEODRIVER") != nullptr;
    if (!asked && !std::getenv("WAYLAND_DISPLAY")) {
      if (!std::getenv("DISPLAY")) return Status::Fail("no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)");
      driver = "x11";
    }
#endif
    Status video = SdlVideo::Acquire(driver);
    if (!video) return Status::Fail("no display found (" + video.Error() + ")");
    videoStarted_ = true;
    const std::string running = SDL_GetCurrentVideoDriver();
#if defined(__linux__)
    if (!asked && (running == "offscreen" || running == "dummy"))
      return Status::Fail("no display found (SDL could only start its '" + running + "' driver)");
#endif
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
    if (!window_) return Status::Fail(std::string("window: ") + SDL_GetError());
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) return Status::Fail(std::string("window: no OpenGL ES 3 context (") + SDL_GetError() + ")");
    SDL_GL_MakeCurrent(window_, context_);
    vsync_ = options.vsync;
    ConfigurePacing();
    ReadSize();
    Status started = StartRendering(options.samples, "SDL " + running);
    if (!started) return started;
    previousStart_ = Now();
    pacer_.Restart(previousStart_);
    return Status::Ok();
  }

 protected:
  void PollEvents() override {
    // The game may change its frame rate at any time (typically once, at its first frame).
    if (Application::targetFrameRate != configuredRate_) ConfigurePacing();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      SdlInput::Output out;
      int w = 0, h = 0;
      SDL_GetWindowSize(window_, &w, &h);
      input_.Translate(event, w, h, Screen::width, Screen::height, out);
      for (const InputEvent& e : out.events) Input::Push(e);
      if (!out.text.empty()) Input::PushText(out.text);
      if (out.quit) quitRequested_ = true;
      if (out.resized) ReadSize();
      for (WindowEvent change : out.window) NoteWindowEvent(change);
    }
    // A phone shows its on-screen keyboard while a text field has the focus, and hides it after; a
    // desktop (no screen keyboard) keeps SDL's text input on throughout, as before.
    if (SDL_HasScreenKeyboardSupport()) {
      const bool wanted = Input::TextEntryActive();
      if (wanted != (SDL_IsTextInputActive() == SDL_TRUE)) wanted ? SDL_StartTextInput() : SDL_StopTextInput();
    }
  }

  void WaitWhileHidden() override {
    // Blocks in the event queue (events stay queued for PollEvents); the timeout keeps a quit signal
    // noticed within a tenth of a second.
    SDL_WaitEventTimeout(nullptr, 100);
  }

  void WindowStateChanged() override {
    // Out of sight the clock must not count: the first frame back takes one period, not the pause.
    first_ = true;
    pacer_.SetThrottle(Focused() ? 0 : kUnfocusedFrameRate);
    pacer_.Restart(Now());
  }

  float FrameSeconds() override {
    frameStart_ = Now();
    const double seconds = first_ ? pacer_.Period() : frameStart_ - previousStart_;
    first_ = false;
    previousStart_ = frameStart_;
    return static_cast<float>(seconds);
  }

  void Present(bool) override {
    // A frame run without drawing shows the last drawn one again.
    Device()->PresentToDefaultFramebuffer(Screen::width, Screen::height);
    SDL_GL_SwapWindow(window_);
    const double sleep = pacer_.SleepSeconds(Now());
    if (sleep > 0) std::this_thread::sleep_for(std::chrono::duration<double>(sleep));
  }

 private:
  void ReadSize() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    Screen::width = std::max(w, 1);
    Screen::height = std::max(h, 1);
    float dpi = 0;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0) Screen::dpi = dpi;
  }

  void ConfigurePacing() {
    configuredRate_ = Application::targetFrameRate;
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    const double refresh =
        display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? static_cast<double>(mode.refresh_rate) : 0;
    bool vsync = vsync_;
    pacer_.Configure(configuredRate_, refresh, vsync);
    if (vsync && SDL_GL_SetSwapInterval(pacer_.SwapInterval()) != 0) {
      // No vsync from this driver: pace by sleeping alone.
      vsync = false;
      pacer_.Configure(configuredRate_, refresh, false);
      SDL_GL_SetSwapInterval(0);
    } else if (!vsync) {
      SDL_GL_SetSwapInterval(0);
    }
  }

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool videoStarted_ = false;
  bool vsync_ = true;
  int configuredRate_ = -1;
  FramePacer pacer_;
  SdlInput input_;
  double frameStart_ = 0;
  double previousStart_ = 0;
  bool first_ = true;
};

}  // namespace

Result<std::unique_ptr<Platform>> Platform::CreateWindow(const WindowOptions& options) {
  using R = Result<std::unique_ptr<Platform>>;
  if (options.width < 1 || options.height < 1 || options.width > 16384 || options.height > 16384)
    return R::Fail("window: the size must be from 1x1 to 16384x16384");
  auto platform = std::make_unique<WindowPlatform>();
  Status started = platform->Start(options);
  if (!started) return R::Fail(started.Error());
  return R::Ok(std::move(platform));
}

}  // namespace engine
