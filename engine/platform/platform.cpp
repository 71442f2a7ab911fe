/*
 * Runs the backend-independent half of a platform: the frame sequence, the window state, and the
 * lifetime of the GL device and renderer. Each frame polls events through virtual hooks, folds the
 * queued window events into the hidden and focused flags, runs the runtime with the renderer
 * attached if it is to draw, and then presents. Running to a game time is a loop over that same
 * frame call. Captures read from the device, so they need rendering to have been started.
 */
#include "engine/platform/platform.h"

#include <charconv>

#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/render/gles_device.h"
#include "engine/render/render_system.h"

namespace engine {

Result<WindowSize> ParseWindowSize(std::string_view text) {
  std::string quoted = "'";
  quoted += text;
  quoted += "'";
  const size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos)
    return Result<WindowSize>::Fail("window size " + quoted + ": expected WIDTHxHEIGHT, such as 540x960");
  WindowSize size;
  // The whole part must be digits: "540x960x2" splits at the first x, and the height "960x2" fails
  // because "x2" is left over. A minus sign does parse, so "-5" is turned down by the range check
  // below.
  auto number = [](std::string_view part, int& out) {
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), out);
    return error == std::errc() && end == part.data() + part.size() && !part.empty();
  };
  if (!number(text.substr(0, x), size.width) || !number(text.substr(x + 1), size.height))
    return Result<WindowSize>::Fail("window size " + quoted + ": expected WIDTHxHEIGHT, such as 540x960");
  if (size.width < 1 || size.height < 1 || size.width > 16384 || size.height > 16384)
    return Result<WindowSize>::Fail("window size " + quoted + ": width and height must be from 1 to 16384");
  return Result<WindowSize>::Ok(size);
}

Platform::Platform(bool headless) : headless_(headless) {}

Platform::~Platform() = default;

// A failed device creation returns before any member changes. The renderer is built on a reference
// to the device, so the device has to be stored first.
Status Platform::StartRendering(int samples, std::string contextName) {
  auto device = GlesDevice::Create(samples);
  if (!device) return Status::Fail(device.Error());
  device_ = std::move(device.Value());
  renderer_ = std::make_unique<RenderSystem>(*device_);
  description_ = std::string(headless_ ? "headless, " : "window, ") + contextName + ": " + device_->Describe();
  return Status::Ok();
}

// Reverse order of StartRendering: the renderer refers to the device and must go first. Calling it
// twice does no harm.
void Platform::StopRendering() {
  renderer_.reset();
  device_.reset();
}

int Platform::Width() const { return Screen::width; }
int Platform::Height() const { return Screen::height; }

// Compares the flags before and after the whole batch, so Hidden followed by Shown in one poll
// cancels out and the runtime hears nothing.
void Platform::ApplyWindowEvents(Runtime& runtime) {
  const bool wasHidden = hidden_;
  const bool wasFocused = focused_;
  for (WindowEvent event : windowEvents_) {
    switch (event) {
      case WindowEvent::Hidden: hidden_ = true; break;
      case WindowEvent::Shown: hidden_ = false; break;
      case WindowEvent::FocusLost: focused_ = false; break;
      case WindowEvent::FocusGained: focused_ = true; break;
    }
  }
  windowEvents_.clear();
  if (hidden_ != wasHidden) runtime.SetApplicationPaused(hidden_);
  if (focused_ != wasFocused) runtime.SetApplicationFocused(focused_);
  if (hidden_ != wasHidden || focused_ != wasFocused) WindowStateChanged();
}

bool Platform::RunFrame(Runtime& runtime, bool render) {
  ++ticks_;
  PollEvents();
  ApplyWindowEvents(runtime);
  if (hidden_) {
    // Nobody sees the game: no simulation, no drawing, no swap; sleep until something happens, and
    // run the frame at once when that was the window coming back.
    WaitWhileHidden();
    PollEvents();
    ApplyWindowEvents(runtime);
    if (hidden_) return false;
  }
  const float seconds = FrameSeconds();
  const bool draw = render && renderer_;
  // Attached for this frame only, so that the runtime never keeps a renderer that has gone.
  if (draw) renderer_->Attach(runtime);
  runtime.Frame(seconds);
  if (draw) renderer_->Detach();
  Present(draw);
  return true;
}

Status Platform::RunUntil(Runtime& runtime, float gameSeconds, int maxFrames) {
  // A guess for the first frame; afterwards the last measured unscaled step predicts the next one.
  // At scale 1, time 0.99 plus 1/60 passes a target of 1, so that frame is drawn.
  float lastStep = 1.0f / 60.0f;
  for (int frame = 0; frame < maxFrames; ++frame) {
    if (quitRequested_) return Status::Fail("the window was closed before game time " + FormatFloat(gameSeconds));
    const float before = Time::time;
    // Draw only the frame expected to reach the time; the frames before it need no pictures.
    const bool last = before + lastStep * Time::timeScale >= gameSeconds || frame + 1 == maxFrames;
    // A hidden call still uses up one of maxFrames.
    if (!RunFrame(runtime, last)) continue;
    lastStep = Time::unscaledDeltaTime > 0 ? Time::unscaledDeltaTime : lastStep;
    if (Time::time >= gameSeconds) {
      // The scale can change during a frame; make sure the frame that got there was drawn.
      if (!last) RunFrame(runtime, true);
      return Status::Ok();
    }
  }
  return Status::Fail("game time stood at " + FormatFloat(Time::time) + " s after " + std::to_string(maxFrames) +
                      " frames and never reached " + FormatFloat(gameSeconds) + " s (is the time scale 0?)");
}

Result<Image> Platform::CaptureFrame() {
  if (!device_) return Result<Image>::Fail("Platform::CaptureFrame(): this platform has no GL context");
  return device_->ReadPixels();
}

Status Platform::SavePng(const std::string& path) {
  auto image = CaptureFrame();
  if (!image) return Status::Fail(path + ": " + image.Error());
  return image.Value().SavePng(path);
}

}  // namespace engine
