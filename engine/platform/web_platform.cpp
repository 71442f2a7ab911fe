// The browser backend (emscripten): the page's canvas with a WebGL 2 context, its touches, mouse and
// keys through html5.h, its size times the device pixel ratio, and the page's visibility. The game's
// own loop runs unchanged: each frame hands control back to the browser while it waits (asyncify),
// which is when the browser shows the frame and delivers the events queued here.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/platform.h"
#include "engine/platform/sdl_audio.h"
#include "engine/render/gles_device.h"

namespace engine {
namespace {

// Runs the game loop inside a browser page. DOM callbacks fire only while the loop has given up
// control in emscripten_sleep, and they do no more than queue input and window events or set a
// resize flag. PollEvents then applies the new size and hands both queues on, so the screen size
// changes only between frames. Present copies the picture to the canvas and sleeps until the
// pacer's next frame, which is also the callbacks' turn. The factories at the end build this
// platform, or fail for what the browser build does not offer.
constexpr const char* kCanvas = "#canvas";
constexpr int kHiddenWaitMilliseconds = 100;

// Reads the physical key (code), not the character typed, so keys keep their place on every
// keyboard layout. Letters and digits become their ASCII value: "KeyQ" gives 'a' + 16 = 'q',
// "Digit7" gives '7'. The length checks come first so that code[3] and code[5] exist. A key not
// listed gives Key::None, which OnKey leaves to the browser.
Key KeyFromDom(const EmscriptenKeyboardEvent& event) {
  const std::string code = event.code;
  if (code.size() == 4 && code.rfind("Key", 0) == 0) return static_cast<Key>('a' + (code[3] - 'A'));
  if (code.size() == 6 && code.rfind("Digit", 0) == 0) return static_cast<Key>('0' + (code[5] - '0'));
  if (code == "Space") return Key::Space;
  if (code == "Escape") return Key::Escape;
  if (code == "Enter" || code == "NumpadEnter") return Key::Return;
  if (code == "Backspace") return Key::Backspace;
  if (code == "ArrowLeft") return Key::Left;
  if (code == "ArrowRight") return Key::Right;
  if (code == "ArrowUp") return Key::Up;
  if (code == "ArrowDown") return Key::Down;
  return Key::None;
}

class WebPlatform final : public Platform {
 public:
  WebPlatform() : Platform(false) {}
  // The order matters: rendering stops while its context still exists, and the listeners go before
  // the object does, since each holds a raw pointer to it.
  ~WebPlatform() override {
    StopRendering();
    emscripten_html5_remove_all_event_listeners();
    if (context_) emscripten_webgl_destroy_context(context_);
  }

  // Of the options only samples is read here; the size comes from the canvas's box on the page.
  Status Start(const WindowOptions& options) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = false;
    attributes.antialias = false;             // the renderer draws offscreen with its own multisampling
    attributes.preserveDrawingBuffer = true;  // screenshots of the page read the last frame
    // Sizes the canvas before the context is made on it, and fills Screen before rendering starts.
    ReadSize();
    context_ = emscripten_webgl_create_context(kCanvas, &attributes);
    // A failed creation gives zero or a negative error code, so a test for zero alone would miss
    // it.
    if (context_ <= 0) return Status::Fail("this browser gives no WebGL 2 context");
    emscripten_webgl_make_context_current(context_);
    Input::touchSupported = EM_ASM_INT({ return ('ontouchstart' in window) ? 1 : 0; }) != 0;
    Listen();
    Status started = StartRendering(options.samples, "WebGL 2");
    if (!started) return started;
    // Refresh 0 and vsync off: the pacer works by sleeping alone. configuredRate_ stays -1 here,
    // so the first PollEvents configures again for any other rate.
    pacer_.Configure(Application::targetFrameRate, 0, false);
    pacer_.Restart(Now());
    return Status::Ok();
  }

 protected:
  void PollEvents() override {
    if (Application::targetFrameRate != configuredRate_) {
      configuredRate_ = Application::targetFrameRate;
      pacer_.Configure(configuredRate_, 0, false);
    }
    // The size is read before the events are passed on, so the game meets them with the new Screen
    // values. Their positions were already converted when they arrived, at the size of that
    // moment.
    if (resized_) ReadSize();
    resized_ = false;
    for (const InputEvent& e : events_) Input::Push(e);
    events_.clear();
    for (WindowEvent change : windowEvents_) NoteWindowEvent(change);
    windowEvents_.clear();
  }

  float FrameSeconds() override {
    const double now = Now();
    // The first frame has no predecessor to measure from, so it reports one nominal period.
    const double seconds = first_ ? pacer_.Period() : now - previous_;
    first_ = false;
    previous_ = now;
    return static_cast<float>(seconds);
  }

  void Present(bool) override {
    Device()->PresentToDefaultFramebuffer(Screen::width, Screen::height);
    // The browser shows the frame only once control returns to it.
    const double sleep = pacer_.SleepSeconds(Now());
    // Called even when there is nothing left to sleep, since without it the browser would neither
    // show the frame nor deliver events. The clamp keeps a negative time out of the unsigned
    // conversion; fractions are cut, so 0.0123 s sleeps 12 ms.
    emscripten_sleep(static_cast<unsigned>(std::max(0.0, sleep * 1000)));
  }

  void WaitWhileHidden() override { emscripten_sleep(kHiddenWaitMilliseconds); }

  void WindowStateChanged() override {
    // The next FrameSeconds returns one period instead of the whole time away.
    first_ = true;
    pacer_.Restart(Now());
  }

 private:
  static double Now() { return emscripten_get_now() / 1000.0; }

  // The canvas fills its box in CSS pixels; it draws in device pixels.
  void ReadSize() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    // At least 1, because Pixel divides by these; a collapsed canvas reports 0.
    cssWidth_ = std::max(cssWidth, 1.0);
    cssHeight_ = std::max(cssHeight, 1.0);
    // At a ratio of 1.5, a box 333 CSS pixels wide gives 499.5, rounded to 500 device pixels.
    Screen::width = std::max(1, static_cast<int>(std::lround(cssWidth_ * ratio)));
    Screen::height = std::max(1, static_cast<int>(std::lround(cssHeight_ * ratio)));
    // CSS counts 96 pixels to the inch, so a ratio of 2 gives 192.
    Screen::dpi = static_cast<float>(96 * ratio);
    emscripten_set_canvas_element_size(kCanvas, Screen::width, Screen::height);
  }

  // CSS pixels from the canvas's top-left become device pixels from the bottom-left.
  Vector2 Pixel(double x, double y) const {
    // With a box 400 high at ratio 2, Screen::height is 800 and y = 10 becomes 800 - 1 - 20 = 779;
    // the top edge gives 799.
    const double sx = Screen::width / cssWidth_, sy = Screen::height / cssHeight_;
    return Vector2(static_cast<float>(x * sx), static_cast<float>(Screen::height - 1 - y * sy));
  }

  // Maps the browser's arbitrary touch identifiers to small slots, the lowest free one first.
  // Fingers 7 and 9 get slots 0 and 1; once 7 lifts, the next finger gets 0 while 9 keeps 1.
  // Without create, an unknown finger gives -1.
  int FingerSlot(int identifier, bool create) {
    if (auto found = fingers_.find(identifier); found != fingers_.end()) return found->second;
    if (!create) return -1;
    int slot = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& entry) { return entry.second == slot; }))
      ++slot;
    fingers_[identifier] = slot;
    return slot;
  }

  void Listen() {
    emscripten_set_touchstart_callback(kCanvas, this, false, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, this, false, OnTouch);
    emscripten_set_touchend_callback(kCanvas, this, false, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, false, OnTouch);
    emscripten_set_mousedown_callback(kCanvas, this, false, OnMouse);
    // Release and movement are heard on the window, so a drag that leaves the canvas still ends.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, OnMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, OnKey);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, OnResize);
    emscripten_set_visibilitychange_callback(this, false, OnVisibility);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, OnFocus);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, OnFocus);
  }

  static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* user) {
    auto& self = *static_cast<WebPlatform*>(user);
    for (int i = 0; i < event->numTouches; ++i) {
      const EmscriptenTouchPoint& point = event->touches[i];
      // The list also holds fingers that did not change in this event; they would otherwise be
      // reported again.
      if (!point.isChanged) continue;
      const bool down = type == EMSCRIPTEN_EVENT_TOUCHSTART;
      const bool up = type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL;
      // Only a touch start may claim a slot; a move or end of a finger never seen going down is
      // skipped.
      const int slot = self.FingerSlot(static_cast<int>(point.identifier), down);
      if (slot < 0) continue;
      InputEvent e;
      e.type = down ? InputEvent::Type::TouchDown : up ? InputEvent::Type::TouchUp : InputEvent::Type::TouchMove;
      e.button = slot;
      e.position = self.Pixel(point.targetX, point.targetY);
      self.events_.push_back(e);
      // Freed only after the event has taken its slot number, so the next finger can reuse it.
      if (up) self.fingers_.erase(static_cast<int>(point.identifier));
    }
    return EM_TRUE;  // no scrolling, no zoom, and no mouse events made up from the touch
  }

  static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* user) {
    auto& self = *static_cast<WebPlatform*>(user);
    // The DOM numbers buttons left 0, middle 1, right 2; the engine gets left 0, right 1, middle
    // 2. Other buttons give -1 and are dropped below, but movement is reported whatever the
    // button.
    const int button = event->button == 0 ? 0 : event->button == 2 ? 1 : event->button == 1 ? 2 : -1;
    InputEvent e;
    e.position = self.Pixel(event->targetX, event->targetY);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
      e.type = InputEvent::Type::PointerMove;
    } else {
      if (button < 0) return EM_FALSE;
      e.type = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp;
      e.button = button;
    }
    self.events_.push_back(e);
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN;
  }

  static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* user) {
    auto& self = *static_cast<WebPlatform*>(user);
    // Holding a key down yields a single KeyDown.
    if (event->repeat) return EM_FALSE;
    const Key key = KeyFromDom(*event);
    if (key == Key::None) return EM_FALSE;
    InputEvent e;
    e.type = type == EMSCRIPTEN_EVENT_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    e.key = key;
    self.events_.push_back(e);
    // Consuming a known key stops the browser's own action, such as scrolling on Space or the
    // arrows.
    return EM_TRUE;
  }

  static EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* user) {
    static_cast<WebPlatform*>(user)->resized_ = true;
    return EM_FALSE;
  }

  static EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* user) {
    static_cast<WebPlatform*>(user)->windowEvents_.push_back(event->hidden ? WindowEvent::Hidden : WindowEvent::Shown);
    return EM_FALSE;
  }

  static EM_BOOL OnFocus(int type, const EmscriptenFocusEvent*, void* user) {
    static_cast<WebPlatform*>(user)->windowEvents_.push_back(type == EMSCRIPTEN_EVENT_BLUR ? WindowEvent::FocusLost
                                                                                           : WindowEvent::FocusGained);
    return EM_FALSE;
  }

  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
  FramePacer pacer_;
  int configuredRate_ = -1;
  double previous_ = 0;
  bool first_ = true;
  bool resized_ = false;
  // The canvas's box at the last ReadSize, kept in step with Screen for Pixel's scale.
  double cssWidth_ = 1, cssHeight_ = 1;
  // Touch identifier to slot, for the fingers now down.
  std::map<int, int> fingers_;
  std::vector<InputEvent> events_;
  std::vector<WindowEvent> windowEvents_;
};

}  // namespace

Result<std::unique_ptr<Platform>> Platform::CreateWindow(const WindowOptions& options) {
  using R = Result<std::unique_ptr<Platform>>;
  auto platform = std::make_unique<WebPlatform>();
  Status started = platform->Start(options);
  // On failure the platform is destroyed on return, and its destructor undoes whatever Start had
  // set up.
  if (!started) return R::Fail(started.Error());
  return R::Ok(std::move(platform));
}

Result<std::unique_ptr<Platform>> Platform::CreateHeadless(const HeadlessOptions&) {
  return Result<std::unique_ptr<Platform>>::Fail("the browser build has no headless backend");
}

// Defines the function sdl_audio.h declares, without SDL; a caller must be ready to run without
// sound.
Result<std::unique_ptr<AudioBackend>> OpenSdlAudio(const SdlAudioOptions&) {
  return Result<std::unique_ptr<AudioBackend>>::Fail("the browser build has no sound device yet");
}

}  // namespace engine
