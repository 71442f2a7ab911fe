// Platform: the backend the game runs on. A window on the desktop (SDL: mouse as the finger, touch,
// keys, vsync-paced frames) or headless (no display; exactly 1/60 s per frame; an optional offscreen
// OpenGL ES 3 context through SDL's offscreen driver or EGL, for screenshots). Either owns the GL
// context and the renderer, and runs the frames of a Runtime:
//
//   auto platform = Platform::CreateHeadless({.width = 540, .height = 960});
//   if (!platform) { report(platform.Error()); return 1; }
//   while (Time::time < 1) platform.Value()->RunFrame(runtime);
//   Status saved = platform.Value()->SavePng("shot.png");
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/result.h"
#include "engine/core/runtime.h"
#include "engine/platform/window_event.h"
#include "engine/render/image.h"

namespace engine {

class GlesDevice;
class RenderSystem;

/// Where the headless backend gets its GL context from.
enum class HeadlessContext : uint8_t {
  /// SDL's offscreen driver, then plain EGL.
  Auto,
  SdlOffscreen,
  Egl,
};

struct HeadlessOptions {
  /// The size of the frames in pixels (Screen::width and height).
  int width = 540;
  int height = 960;
  /// Make a GL context and draw frames; without one the frames run but nothing is drawn.
  bool rendering = true;
  HeadlessContext context = HeadlessContext::Auto;
  /// Multisampling of the frames (0: none).
  int samples = 4;
  /// Window events to play, each at the start of the given call of RunFrame (1 is the first), in
  /// order: tests hide, show, blur and focus the game without a desktop.
  std::vector<std::pair<uint64_t, WindowEvent>> windowEvents = {};
};

struct WindowOptions {
  /// The window's size in screen points (portrait by default).
  int width = 540;
  int height = 960;
  std::string title = "Longstride";
  bool vsync = true;
  bool resizable = true;
  int samples = 4;
};

struct WindowSize {
  int width = 0;
  int height = 0;
};

/// Reads "540x960" (width x height, each 1 to 16384); the message says what is wrong.
Result<WindowSize> ParseWindowSize(std::string_view text);

class Platform {
 public:
  /// A backend without a display. Fails with the reason when `rendering` is asked for and no GLES 3
  /// context can be made.
  static Result<std::unique_ptr<Platform>> CreateHeadless(const HeadlessOptions& options = {});
  /// A desktop window with a GLES 3 context. Fails with the reason (no display, no GLES 3).
  static Result<std::unique_ptr<Platform>> CreateWindow(const WindowOptions& options = {});

  virtual ~Platform();
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  /// One frame: platform events into Input, the runtime's frame (the renderer attached for it, when
  /// `render` and a context exist), then presentation and pacing. Headless frames are exactly 1/60 s;
  /// window frames take the measured time (the runtime caps it). While the game is hidden (or in the
  /// background) no frame runs: the call waits for events (a window, up to a tenth of a second) and
  /// returns false, unless the window came back meanwhile; the runtime hears of the pause and the
  /// return through Runtime::SetApplicationPaused, and of focus changes through
  /// Runtime::SetApplicationFocused. Returns true when a frame ran.
  bool RunFrame(Runtime& runtime, bool render = true);
  /// Runs frames until game time (Time::time) reaches `gameSeconds`, drawing only the frame that gets
  /// there (screenshots: `RunUntil(runtime, 1)` then SavePng). Fails, saying why, when the window is
  /// closed first or when game time stands still for `maxFrames` frames.
  Status RunUntil(Runtime& runtime, float gameSeconds, int maxFrames = 36000);
  /// The window was closed (or RequestQuit was called).
  bool QuitRequested() const { return quitRequested_; }
  void RequestQuit() { quitRequested_ = true; }

  bool IsHeadless() const { return headless_; }
  /// Hidden, minimised or in the background: frames stop.
  bool Hidden() const { return hidden_; }
  /// The window has the keyboard (true until told otherwise); windows pace slowly without it.
  bool Focused() const { return focused_; }
  /// Calls of RunFrame so far, frames that ran or not.
  uint64_t Ticks() const { return ticks_; }
  bool HasRendering() const { return renderer_ != nullptr; }
  /// The renderer (nullptr without a GL context); attached to the runtime only during RunFrame.
  RenderSystem* Renderer() { return renderer_.get(); }
  /// The frame size in pixels.
  int Width() const;
  int Height() const;
  /// What draws the frames ("headless, SDL offscreen: OpenGL ES 3.2 Mesa ... / llvmpipe").
  const std::string& Description() const { return description_; }

  /// The last rendered frame, top row first; fails without a context or before the first frame.
  Result<Image> CaptureFrame();
  /// Writes the last rendered frame as a PNG; the message names the path or the reason.
  Status SavePng(const std::string& path);

 protected:
  explicit Platform(bool headless);
  /// Makes the device and the renderer on the current context; the message says why not.
  Status StartRendering(int samples, std::string contextName);
  /// Drops the renderer and the device; call while the context is still current.
  void StopRendering();
  /// Reads platform events into Input (and the quit flag).
  virtual void PollEvents() = 0;
  /// Real seconds of the frame about to run.
  virtual float FrameSeconds() = 0;
  /// Shows the drawn frame and waits for the next one (windows); nothing for headless.
  virtual void Present(bool drawn) = 0;
  /// Waits a while without spinning (new events end the wait) while the game is hidden.
  virtual void WaitWhileHidden() {}
  /// Hidden, Focused or both changed (the window backend restarts its clock and changes its pace).
  virtual void WindowStateChanged() {}
  /// Queues a window event reported during PollEvents; RunFrame applies it right after.
  void NoteWindowEvent(WindowEvent event) { windowEvents_.push_back(event); }

  GlesDevice* Device() { return device_.get(); }

  bool quitRequested_ = false;

 private:
  void ApplyWindowEvents(Runtime& runtime);

  bool headless_;
  bool hidden_ = false;
  bool focused_ = true;
  uint64_t ticks_ = 0;
  std::vector<WindowEvent> windowEvents_;
  std::unique_ptr<GlesDevice> device_;
  std::unique_ptr<RenderSystem> renderer_;
  std::string description_;
};

}  // namespace engine
