// The platform layer: window sizes from the command line, frame pacing, SDL events as engine input,
// and both backends running frames with a renderer (the window through SDL's offscreen driver, so
// that no display is needed).
#include "engine/platform/platform.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>

#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/platform/detail/sdl_input.h"
#include "engine/platform/frame_pacer.h"
#include "engine/render/render_system.h"
#include "tests/engine/render/render_test_support.h"

using namespace engine;

namespace {

// Each row gives a text, whether it must parse, and the size expected. The rejected rows cover a
// missing or empty side, a zero or negative side, trailing characters and a width too large to
// accept; both cases of the separating letter are accepted.
TEST(ParseWindowSizeTest, ReadsWidthByHeightAndExplainsMistakes) {
  struct Case {
    const char* text;
    bool ok;
    int width, height;
  };
  const Case cases[] = {
      {"540x960", true, 540, 960}, {"1080X1920", true, 1080, 1920}, {"1x1", true, 1, 1},    {"540", false, 0, 0},
      {"540x", false, 0, 0},       {"x960", false, 0, 0},           {"0x960", false, 0, 0}, {"-5x10", false, 0, 0},
      {"540x960px", false, 0, 0},  {"99999x10", false, 0, 0},       {"", false, 0, 0},
  };
  for (const Case& c : cases) {
    auto size = ParseWindowSize(c.text);
    EXPECT_EQ(size.IsOk(), c.ok) << c.text;
    // EXPECT_EQ does not stop the test, so the result is checked again here: Value() is read only
    // where parsing was expected to succeed and did.
    if (c.ok && size) {
      EXPECT_EQ(size.Value().width, c.width);
      EXPECT_EQ(size.Value().height, c.height);
    }
    if (!c.ok) {
      // The error has to repeat the rejected text between apostrophes, for example '540x', so that
      // the user sees which argument was wrong.
      EXPECT_NE(size.Error().find(std::string("'") + c.text + "'"), std::string::npos) << size.Error();
    }
  }
}

TEST(FramePacerTest, UsesTheSwapIntervalWhereVsyncCanAndSleepsOtherwise) {
  struct Case {
    // Frames per second wanted; -1 sets no target, and the pace then comes from the display, or is
    // 60 when there is no vsync either.
    int target;
    // The display's refresh rate in Hz, 0 when it is not known.
    double refresh;
    bool vsync;
    int interval;
    double period;
    double sleepAfterShortFrame;  // a 2 ms frame whose swap returned at once
  };
  // The interval is how many refreshes one frame spans: 120 Hz for 60 fps gives 2, and 144 / 60 =
  // 2.4 gives 2 as well. Two refreshes at 144 Hz would be 72 fps, so the period stays 1/60 and
  // sleeping makes up the difference. Without vsync the interval is 0, and with an unknown rate it
  // is 1.
  const Case cases[] = {
      {60, 60, true, 1, 1.0 / 60, 1.0 / 60 - 0.002},  // swap waits: a 2 ms frame means it did not
      {60, 120, true, 2, 1.0 / 60, 1.0 / 60 - 0.002},
      {30, 60, true, 2, 1.0 / 30, 1.0 / 30 - 0.002},
      {60, 144, true, 2, 1.0 / 60, 1.0 / 60 - 0.002},  // 72 fps by interval: sleep to 60
      {-1, 75, true, 1, 1.0 / 75, 1.0 / 75 - 0.002},
      {60, 0, true, 1, 1.0 / 60, 1.0 / 60 - 0.002},  // rate unknown: sleep to the target
      {60, 60, false, 0, 1.0 / 60, 1.0 / 60 - 0.002},
      {-1, 0, false, 0, 1.0 / 60, 1.0 / 60 - 0.002},  // no target, no vsync: 60
  };
  for (const Case& c : cases) {
    FramePacer pacer;
    pacer.Configure(c.target, c.refresh, c.vsync);
    const std::string what = "target " + std::to_string(c.target) + " refresh " + std::to_string(c.refresh);
    EXPECT_EQ(pacer.SwapInterval(), c.interval) << what;
    EXPECT_NEAR(pacer.Period(), c.period, 1e-9) << what;
    // Restart sets the moment deadlines are counted from. At 10.002 s a frame has used 2 ms, so at
    // 60 fps 16.667 - 2 = 14.667 ms are left to sleep.
    pacer.Restart(10.0);
    EXPECT_NEAR(pacer.SleepSeconds(10.002), c.sleepAfterShortFrame, 1e-9) << what;
    // The call to SleepSeconds above moved the deadline on by a period, so the pacer is restarted
    // before the late frame is measured. That frame takes 50 ms, longer than the longest period in
    // the table (33.3 ms), so it is late in every row.
    pacer.Restart(10.0);
    EXPECT_EQ(pacer.SleepSeconds(10.05), 0) << what << ": a late frame does not sleep";
  }
  // A swap that waited for the display leaves (almost) nothing to sleep.
  FramePacer vsynced;
  vsynced.Configure(60, 60, true);
  vsynced.Restart(10.0);
  EXPECT_EQ(vsynced.SleepSeconds(10.0 + 1.0 / 60 - 0.001), 0);
  FramePacer slept;
  // The same frame as above, 1 ms short of its period, but with no vsync to wait for the display:
  // here the missing millisecond has to be slept.
  slept.Configure(60, 0, false);
  slept.Restart(10.0);
  EXPECT_NEAR(slept.SleepSeconds(10.0 + 1.0 / 60 - 0.001), 0.001, 1e-9);
}

TEST(FramePacerTest, WakesOnEvenDeadlinesWhateverEachFrameCost) {
  // Frames of uneven work: each wake-up still lands on start + k periods, not k periods plus the work.
  FramePacer pacer;
  pacer.Configure(60, 0, false);
  const double period = 1.0 / 60;
  pacer.Restart(0);
  double now = 0;
  // Every cost is below the period of 16.667 ms, so each frame has something left to sleep. The
  // first works 2 ms and sleeps 14.667; the second works 12 ms and sleeps 4.667, waking at 33.333
  // ms.
  const double work[] = {0.002, 0.012, 0.004, 0.015, 0.001, 0.009};
  for (int k = 0; k < 6; ++k) {
    now += work[k];
    now += pacer.SleepSeconds(now);
    EXPECT_NEAR(now, (k + 1) * period, 1e-9) << "frame " << k;
  }
  // A frame a little late is caught up by the next one's shorter sleep.
  now += period + 0.004;
  // The clock stands at 7 periods + 4 ms, past the seventh deadline, so there is no sleep. The
  // deadlines keep their grid: after 2 ms more work the next sleep is 16.667 - 6 = 10.667 ms and
  // ends on 8 periods.
  EXPECT_EQ(pacer.SleepSeconds(now), 0);
  now += 0.002;
  now += pacer.SleepSeconds(now);
  EXPECT_NEAR(now, 8 * period, 1e-9);
  // A hitch of several periods does not make the frames after it race to catch up.
  now += 5 * period;
  // The clock is now at 13 periods while the deadline was at 9. Being this late drops the old grid
  // and counts again from the present, which is why the next frame, 3 ms long, sleeps a full
  // period less those 3 ms. On the old grid it would get no sleep at all.
  EXPECT_EQ(pacer.SleepSeconds(now), 0);
  now += 0.003;
  EXPECT_NEAR(pacer.SleepSeconds(now), period - 0.003, 1e-9);
}

TEST(FramePacerTest, ThrottlesToTheSlowPaceAndBack) {
  FramePacer pacer;
  pacer.Configure(60, 60, true);  // vsync trusted: no sleep of its own
  pacer.Restart(0);
  EXPECT_EQ(pacer.SleepSeconds(1.0 / 60), 0);
  // The throttle is a rate in frames per second that overrides the configured one: 10 gives a
  // period of 0.1 s. Zero lifts it and brings the configured period back, with no new call to
  // Configure.
  pacer.SetThrottle(10);
  EXPECT_NEAR(pacer.Period(), 0.1, 1e-12);
  pacer.Restart(1.0);
  // The swap waited one refresh; the throttle sleeps the rest of the tenth.
  EXPECT_NEAR(pacer.SleepSeconds(1.0 + 1.0 / 60), 0.1 - 1.0 / 60, 1e-9);
  pacer.SetThrottle(0);
  EXPECT_NEAR(pacer.Period(), 1.0 / 60, 1e-12);
}

class SdlInputTest : public ::testing::Test {
 protected:
  // Feeds one event to the fixture's translator and returns what it produced. The sizes are the
  // window in points (w, h) and its drawable in pixels (pw, ph), equal unless a test passes
  // others. The output is new for each call, but the translator is not, so fingers put down by one
  // call are still down in the next.
  SdlInput::Output Translate(const SDL_Event& event, int w = 540, int h = 960, int pw = 540, int ph = 960) {
    SdlInput::Output out;
    input.Translate(event, w, h, pw, ph, out);
    return out;
  }
  // SDL_Event is a union, so only the member that belongs to the type may be filled: motion for
  // SDL_MOUSEMOTION, button for presses and releases. The button argument is ignored for motion.
  // Passing SDL_TOUCH_MOUSEID as which marks an event that SDL made up from a touch.
  static SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
      e.motion.which = which;
    } else {
      e.button.x = x;
      e.button.y = y;
      e.button.button = button;
      e.button.which = which;
    }
    return e;
  }
  // Touch positions are fractions of the window from 0 to 1, counted from the top left, unlike the
  // mouse's window points. Passing SDL_MOUSE_TOUCHID as touch marks a finger that SDL made up from
  // the mouse.
  static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  // Remembers which SDL finger holds which engine finger number. Each test gets a new fixture, and
  // so starts with no finger down.
  SdlInput input;
};

TEST_F(SdlInputTest, LeftButtonIsTheFingerInPixelsFromTheBottomLeft) {
  auto down = Translate(Mouse(SDL_MOUSEBUTTONDOWN, 10, 0));
  ASSERT_EQ(down.events.size(), 1u);
  EXPECT_EQ(down.events[0].type, InputEvent::Type::PointerDown);
  EXPECT_EQ(down.events[0].button, 0);
  EXPECT_EQ(down.events[0].position, Vector2(10, 959)) << "the top row is the highest y";
  auto move = Translate(Mouse(SDL_MOUSEMOTION, 20, 959));
  ASSERT_EQ(move.events.size(), 1u);
  EXPECT_EQ(move.events[0].type, InputEvent::Type::PointerMove);
  EXPECT_EQ(move.events[0].position, Vector2(20, 0));
  auto right = Translate(Mouse(SDL_MOUSEBUTTONUP, 5, 5, SDL_BUTTON_RIGHT));
  ASSERT_EQ(right.events.size(), 1u);
  // SDL numbers the right button 3 and the middle one 2; the engine's number for the right button
  // is 1, so the translation cannot just subtract one.
  EXPECT_EQ(right.events[0].button, 1);
  // A high-density display: window points are scaled to drawable pixels.
  auto dense = Translate(Mouse(SDL_MOUSEBUTTONDOWN, 100, 100), 540, 960, 1080, 1920);
  // The scale is 1080 / 540 = 2 on both axes. It is applied before y is flipped against the last
  // pixel row: 100 becomes 200, and y ends at 1919 - 200 = 1719.
  EXPECT_EQ(dense.events[0].position, Vector2(200, 1919 - 200));
}

TEST_F(SdlInputTest, TouchesAreFingersAndTheirMadeUpMouseEventsAreDropped) {
  // SDL's finger ids are arbitrary; the engine numbers fingers from 0 by the lowest free place, so
  // 77 becomes 0 and 91 becomes 1.
  auto first = Translate(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
  auto second = Translate(Finger(SDL_FINGERDOWN, 91, 0.0f, 1.0f));
  ASSERT_EQ(first.events.size(), 1u);
  ASSERT_EQ(second.events.size(), 1u);
  EXPECT_EQ(first.events[0].type, InputEvent::Type::TouchDown);
  EXPECT_EQ(first.events[0].button, 0);
  EXPECT_EQ(second.events[0].button, 1);
  // Fractions are scaled to the last pixel, not to the size: x is 0.5 * 539 = 269.5, and y,
  // flipped to count from the bottom, is (1 - 0.25) * 959 = 719.25. A touch on the far edge thus
  // still falls on a pixel of the screen.
  EXPECT_NEAR(first.events[0].position.x, 269.5f, 1e-3f);
  EXPECT_NEAR(first.events[0].position.y, 719.25f, 1e-3f);
  EXPECT_EQ(second.events[0].position, Vector2(0, 0));
  EXPECT_TRUE(Translate(Mouse(SDL_MOUSEBUTTONDOWN, 270, 240, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)).events.empty());
  EXPECT_TRUE(Translate(Mouse(SDL_MOUSEMOTION, 270, 240, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)).events.empty());
  EXPECT_TRUE(Translate(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)).events.empty())
      << "touches made up from the mouse would double the mouse";
  // The release reports the number the finger held and then frees it. Finger 91 is still down as
  // number 1, so the next touch must get 0, the gap, and not 2.
  auto up = Translate(Finger(SDL_FINGERUP, 77, 0.5f, 0.25f));
  ASSERT_EQ(up.events.size(), 1u);
  EXPECT_EQ(up.events[0].type, InputEvent::Type::TouchUp);
  EXPECT_EQ(up.events[0].button, 0);
  // Finger 0 is free again: the next touch takes it.
  EXPECT_EQ(Translate(Finger(SDL_FINGERDOWN, 12, 0.1f, 0.1f)).events[0].button, 0);
  EXPECT_TRUE(Translate(Finger(SDL_FINGERMOTION, 999, 0.1f, 0.1f)).events.empty()) << "an unknown finger";
}

TEST_F(SdlInputTest, KeysWithoutRepeatsTextAndQuit) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_w;
  auto w = Translate(key);
  ASSERT_EQ(w.events.size(), 1u);
  EXPECT_EQ(w.events[0].key, Key::W);
  // The same key event again, now marked as the repeat of a held key.
  key.key.repeat = 1;
  EXPECT_TRUE(Translate(key).events.empty()) << "held keys repeat; the game wants only the press";
  // F1 stands for the keys the engine has no name for: they map to Key::None.
  const std::pair<SDL_Keycode, Key> keys[] = {
      {SDLK_m, Key::M},           {SDLK_s, Key::S},       {SDLK_0, Key::Num0}, {SDLK_SPACE, Key::Space},
      {SDLK_ESCAPE, Key::Escape}, {SDLK_LEFT, Key::Left}, {SDLK_F1, Key::None}};
  for (auto [sdl, engineKey] : keys) EXPECT_EQ(KeyFromSdl(sdl), engineKey) << sdl;
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // The letter takes two bytes in UTF-8, so this also shows that text passes through as whole
  // bytes and not as single characters. Text arrives in its own field of the output, apart from
  // the key events.
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "ж");
  EXPECT_EQ(Translate(text).text, "ж");
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_TRUE(Translate(quit).quit);
  // Closing the window is a window event and not SDL_QUIT, yet it has to raise the same quit flag.
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  EXPECT_TRUE(Translate(close).quit);
}

TEST_F(SdlInputTest, VisibilityAndFocusBecomeWindowEvents) {
  const std::pair<Uint8, WindowEvent> windowCases[] = {
      {SDL_WINDOWEVENT_MINIMIZED, WindowEvent::Hidden},         {SDL_WINDOWEVENT_HIDDEN, WindowEvent::Hidden},
      {SDL_WINDOWEVENT_RESTORED, WindowEvent::Shown},           {SDL_WINDOWEVENT_SHOWN, WindowEvent::Shown},
      {SDL_WINDOWEVENT_MAXIMIZED, WindowEvent::Shown},          {SDL_WINDOWEVENT_FOCUS_LOST, WindowEvent::FocusLost},
      {SDL_WINDOWEVENT_FOCUS_GAINED, WindowEvent::FocusGained},
  };
  for (auto [sdl, expected] : windowCases) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = sdl;
    const auto out = Translate(e);
    ASSERT_EQ(out.window.size(), 1u) << int(sdl);
    EXPECT_EQ(out.window[0], expected) << int(sdl);
    EXPECT_FALSE(out.quit);
  }
  // Systems that move whole applications to the background send these events instead of window
  // ones. Hiding starts before the switch and showing comes after the return, so the time between
  // counts as hidden.
  SDL_Event background{};
  background.type = SDL_APP_WILLENTERBACKGROUND;
  EXPECT_EQ(Translate(background).window, std::vector<WindowEvent>{WindowEvent::Hidden});
  background.type = SDL_APP_DIDENTERFOREGROUND;
  EXPECT_EQ(Translate(background).window, std::vector<WindowEvent>{WindowEvent::Shown});
}

/// Counts the work of the frames: simulation steps, frames, drawing, and the pauses it hears of.
struct WorkCounter final : FrameSystem {
  int physicsSteps = 0, renders = 0, frames = 0;
  // The values are kept in order instead of being counted, so a test can tell one pause followed
  // by one resume, {true, false}, from repeated or swapped notices.
  std::vector<bool> pauses, focuses;
  void PhysicsStep(float) override { ++physicsSteps; }
  void Render() override { ++renders; }
  void EndOfFrame() override { ++frames; }
  void ApplicationPaused(bool paused) override { pauses.push_back(paused); }
  void ApplicationFocused(bool focused) override { focuses.push_back(focused); }
};

TEST(HeadlessPlatformTest, AHiddenGameRunsNoFramesAndComesBackWithoutATimeJump) {
  // Ten frames, ten minutes' worth of hidden calls, ten frames again; focus loss does not pause.
  HeadlessOptions options;
  options.rendering = false;
  // Each event is given with the tick at which it arrives, counted from 1, and it already applies
  // to that tick: call 11 runs no frame and call 36011 runs one. Between them lie 36000 hidden
  // calls, 600 s at 60 per second.
  options.windowEvents = {{5, WindowEvent::FocusLost},
                          {11, WindowEvent::Hidden},
                          {36011, WindowEvent::Shown},
                          {36015, WindowEvent::FocusGained}};
  auto platform = Platform::CreateHeadless(options);
  ASSERT_TRUE(platform) << platform.Error();
  Runtime runtime;
  WorkCounter work;
  runtime.AddSystem(work);
  int ran = 0;
  // RunFrame tells whether a frame ran, so the sum counts frames and not calls.
  for (int tick = 1; tick <= 10; ++tick) ran += platform.Value()->RunFrame(runtime);
  EXPECT_FALSE(platform.Value()->Focused());
  EXPECT_FALSE(runtime.ApplicationFocused()) << "the runtime hears of the focus loss";
  EXPECT_EQ(work.focuses, std::vector<bool>{false});
  const int stepsBefore = work.physicsSteps;
  const float timeBefore = Time::time;
  for (int tick = 11; tick <= 36010; ++tick) {
    EXPECT_FALSE(platform.Value()->RunFrame(runtime)) << "tick " << tick;
    if (tick == 11) {
      EXPECT_TRUE(platform.Value()->Hidden());
    }
  }
  EXPECT_EQ(runtime.FrameCount(), 10u) << "no frame ran while hidden";
  EXPECT_EQ(work.frames, 10);
  EXPECT_EQ(work.physicsSteps, stepsBefore) << "no simulation while hidden";
  EXPECT_EQ(Time::time, timeBefore);
  EXPECT_EQ(work.pauses, std::vector<bool>{true});
  for (int tick = 36011; tick <= 36020; ++tick) ran += platform.Value()->RunFrame(runtime);
  EXPECT_EQ(ran, 20);
  EXPECT_EQ(work.pauses, (std::vector<bool>{true, false}));
  EXPECT_EQ(work.frames, 20);
  EXPECT_TRUE(platform.Value()->Focused());
  EXPECT_EQ(work.focuses, (std::vector<bool>{false, true}));
  // The hidden time was not simulated on return: ten more frames of 1/60 s.
  EXPECT_NEAR(Time::time, timeBefore + 10.0f / 60.0f, 1e-4f);
  // Ticks count every call, hidden or not, while FrameCount grows only with frames that ran.
  // Scheduled window events depend on this: if hidden calls did not count, the tick that shows the
  // game again would not come.
  EXPECT_EQ(platform.Value()->Ticks(), 36020u);
  // The runtime was given this object to call, and being declared later it is destroyed first, so
  // it is taken out before the test ends.
  runtime.RemoveSystem(work);
}

TEST(HeadlessPlatformTest, AHiddenGameDrawsNothingAndScreenshotsWaitForItToShow) {
  std::string why;
  // A trial platform finds out whether this machine can render at all. It is released before the
  // real one is made, which needs window events that this helper does not take.
  auto probe = render_test::MakeHeadless(16, 16, why);
  REQUIRE_PLATFORM(probe, why);
  probe.reset();
  HeadlessOptions options;
  options.width = options.height = 16;
  options.samples = 0;
  options.windowEvents = {{3, WindowEvent::Hidden}, {200, WindowEvent::Shown}};
  auto platform = Platform::CreateHeadless(options);
  ASSERT_TRUE(platform) << platform.Error();
  Runtime runtime;
  WorkCounter work;
  runtime.AddSystem(work);
  // A quarter of a second takes 15 frames, which must skip the hidden ticks 3 to 199.
  ASSERT_TRUE(platform.Value()->RunUntil(runtime, 0.25f).IsOk());
  EXPECT_EQ(runtime.FrameCount(), 15u);
  // Ticks 1 and 2 run two frames, ticks 3 to 199 are 197 hidden calls, and ticks 200 to 212 run
  // the other 13.
  EXPECT_EQ(platform.Value()->Ticks(), 15u + 197u);
  EXPECT_EQ(work.renders, 15) << "the render stage runs only in frames that ran";
  runtime.RemoveSystem(work);
}

TEST(HeadlessPlatformTest, WithoutRenderingFramesRunAndCapturesExplainWhyNot) {
  HeadlessOptions options;
  options.rendering = false;
  options.width = 320;
  options.height = 480;
  auto platform = Platform::CreateHeadless(options);
  ASSERT_TRUE(platform.IsOk()) << platform.Error();
  EXPECT_FALSE(platform.Value()->HasRendering());
  // The screen size is set when the platform is created, before any frame and even without
  // rendering, so game code can lay itself out.
  EXPECT_EQ(Screen::width, 320);
  EXPECT_EQ(Screen::height, 480);
  Runtime runtime;
  platform.Value()->RunFrame(runtime);
  // Headless frames advance by a fixed 1/60 s whatever the real time they took, which keeps runs
  // repeatable.
  EXPECT_FLOAT_EQ(Time::deltaTime, 1.0f / 60.0f);
  auto capture = platform.Value()->CaptureFrame();
  ASSERT_FALSE(capture.IsOk());
  EXPECT_NE(capture.Error().find("no GL context"), std::string::npos);
  EXPECT_FALSE(Platform::CreateHeadless({.width = 0}).IsOk());
}

TEST(HeadlessPlatformTest, EachContextKindDrawsTheSameScene) {
  // Either kind may be missing on a machine (that is what the fallback is for); each one there draws.
  std::string missing;
  int drawn = 0;
  for (HeadlessContext kind : {HeadlessContext::SdlOffscreen, HeadlessContext::Egl}) {
    HeadlessOptions options;
    options.width = options.height = 32;
    options.context = kind;
    auto platform = Platform::CreateHeadless(options);
    const char* name = kind == HeadlessContext::Egl ? "EGL" : "SDL offscreen";
    if (!platform) {
      missing += std::string(name) + ": " + platform.Error() + "; ";
      continue;
    }
    render_test::KeepLoadedLibraries();
    // The description must name the requested kind; otherwise a silent fallback to the other
    // context would let the same one be tested twice.
    EXPECT_NE(platform.Value()->Description().find(name), std::string::npos) << platform.Value()->Description();
    Runtime runtime;
    render_test::AddCamera(runtime, {0, 0, -5});
    // An unlit material shows its plain colour without any light in the scene, so the centre
    // pixel, 16 of 32 each way, must be red.
    render_test::AddRenderer(runtime, "Box", {0, 0, 0}, Material::Create("Red", Shading::Unlit, {1, 0, 0}));
    platform.Value()->RunFrame(runtime);
    auto image = platform.Value()->CaptureFrame();
    ASSERT_TRUE(image.IsOk()) << name << ": " << image.Error();
    EXPECT_TRUE(render_test::Near(image.Value().ScreenPixel(16, 16), {1, 0, 0})) << name;
    ++drawn;
  }
  // The test is skipped only when neither kind could be created. If just one is missing, the other
  // has been checked and the gap is printed below.
  if (drawn == 0) GTEST_SKIP() << "no offscreen GL context: " << missing;
  if (!missing.empty()) std::cout << "[ skipped  ] " << missing << "\n";
}

TEST(HeadlessPlatformTest, RendererIsAttachedOnlyWhileAFrameRuns) {
  std::string why;
  auto platform = render_test::MakeHeadless(16, 16, why);
  REQUIRE_PLATFORM(platform, why);
  Runtime runtime;
  EXPECT_EQ(runtime.FindSystem<RenderSystem>(), nullptr);
  // Records what a component can find from inside the frame, which cannot be seen from outside
  // once RunFrame has returned.
  struct Probe : Component {
    RenderSystem* seen = nullptr;
    void OnFrame() override { seen = GetTransform().Owner().GetRuntime().FindSystem<RenderSystem>(); }
  };
  Probe& probe = runtime.CreateObject("Probe").AddComponent<Probe>();
  platform->RunFrame(runtime);
  EXPECT_EQ(probe.seen, platform->Renderer());
  EXPECT_EQ(runtime.FindSystem<RenderSystem>(), nullptr);
  // The probe still holds the renderer from the frame before, so the null checked next proves both
  // that OnFrame ran again and that it found none.
  platform->RunFrame(runtime, false);
  EXPECT_EQ(probe.seen, nullptr) << "a frame run without rendering has no renderer";
}

TEST(HeadlessPlatformTest, RunUntilDrawsOnlyTheFrameThatReachesTheTime) {
  std::string why;
  auto platform = render_test::MakeHeadless(16, 16, why);
  REQUIRE_PLATFORM(platform, why);
  Runtime runtime;
  render_test::AddCamera(runtime, {0, 0, -5});
  auto material = Material::Create("Clock", Shading::Unlit, {0, 1, 0});
  render_test::AddRenderer(runtime, "Box", {0, 0, 0}, material);
  // Turns the box red from half a second on, and notes which frames were drawn.
  struct Clock : Component {
    std::shared_ptr<Material> material;
    std::vector<bool> drawn;
    void OnFrame() override {
      // The box's renderer uses this same material. OnFrame runs before the frame is drawn, so the
      // change already shows in the picture of the frame that makes it.
      if (Time::time >= 0.5f) material->color = {1, 0, 0};
      drawn.push_back(Owner().GetRuntime().FindSystem<RenderSystem>() != nullptr);
    }
  };
  Clock& clock = runtime.CreateObject("Clock").AddComponent<Clock>();
  clock.material = material;
  ASSERT_TRUE(platform->RunUntil(runtime, 0.5f).IsOk());
  EXPECT_GE(Time::time, 0.5f);
  EXPECT_LT(Time::time, 0.5f + 1.0f / 60.0f);
  // Half a second at 60 frames per second is 30 frames. All of them run their components, but the
  // renderer is attached for the last alone, so its picture has to be red and not the green of
  // earlier frames.
  ASSERT_EQ(clock.drawn.size(), 30u);
  EXPECT_EQ(std::count(clock.drawn.begin(), clock.drawn.end(), true), 1);
  EXPECT_TRUE(clock.drawn.back());
  EXPECT_TRUE(render_test::Near(platform->CaptureFrame().Value().ScreenPixel(8, 8), {1, 0, 0}));

  // At time scale 0 the game clock stands still, so 2 s cannot be reached and the call must return
  // an error instead of running on.
  Time::timeScale = 0;
  const Status frozen = platform->RunUntil(runtime, 2, 10);
  // The scale is shared by the whole process. It is put back before the ASSERT, which would leave
  // the test at once and freeze time for the tests after it.
  Time::timeScale = 1;
  ASSERT_FALSE(frozen.IsOk());
  EXPECT_NE(frozen.Error().find("never reached 2 s"), std::string::npos) << frozen.Error();
}

// The window backend on SDL's offscreen driver: a real SDL window and event loop without a display.
class WindowPlatformTest : public ::testing::Test, testing_support::FreshProcessState {
 protected:
  // The driver variable is set just around the creation of the window, so later tests do not
  // inherit it. GTEST_SKIP only returns from this function and leaves platform null: the framework
  // then passes over the test body, but a test that calls SetUp itself has to check the pointer.
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    WindowOptions options;
    options.width = 60;
    options.height = 100;
    auto made = Platform::CreateWindow(options);
    unsetenv("SDL_VIDEODRIVER");
    if (!made) GTEST_SKIP() << "no window on the offscreen driver: " << made.Error();
    render_test::KeepLoadedLibraries();
    platform = std::move(made.Value());
  }
  // Declared before the runtime, so it is destroyed after it: the window still exists while the
  // scene's objects are torn down.
  std::unique_ptr<Platform> platform;
  Runtime runtime;
};

TEST_F(WindowPlatformTest, EventsBecomeInputAndCloseRequestsQuit) {
  EXPECT_FALSE(platform->IsHeadless());
  EXPECT_EQ(Screen::width, 60);
  EXPECT_EQ(Screen::height, 100);
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 30;
  down.button.y = 10;
  // SDL copies the event into its queue, and the next RunFrame takes it out. With 100 rows, y = 10
  // from the top becomes 99 - 10 = 89 from the bottom.
  SDL_PushEvent(&down);
  platform->RunFrame(runtime);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::MousePosition(), Vector2(30, 89));
  EXPECT_GT(Time::unscaledDeltaTime, 0);
  EXPECT_FALSE(platform->QuitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  platform->RunFrame(runtime);
  EXPECT_TRUE(platform->QuitRequested());
}

TEST_F(WindowPlatformTest, AMinimisedWindowWaitsForEventsInsteadOfRunningFrames) {
  // One ordinary frame first, so that a frame count still at 1 later shows that none of the hidden
  // calls ran one.
  platform->RunFrame(runtime);
  SDL_Event minimised{};
  minimised.type = SDL_WINDOWEVENT;
  minimised.window.event = SDL_WINDOWEVENT_MINIMIZED;
  SDL_PushEvent(&minimised);
  // CPU time against wall time over a few hidden calls: each waits for events up to a tenth of a
  // second. A loaded machine only stretches the wall time, so the bound is loose and still catches a
  // loop that spins (which would spend about as much CPU as wall time).
  rusage before{};
  // Measures the calling thread alone, so threads that a graphics driver may have started do not
  // count as the loop's work.
  getrusage(RUSAGE_THREAD, &before);
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(platform->RunFrame(runtime));
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  rusage after{};
  getrusage(RUSAGE_THREAD, &after);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
  const double cpu =
      seconds(after.ru_utime) - seconds(before.ru_utime) + seconds(after.ru_stime) - seconds(before.ru_stime);
  EXPECT_TRUE(platform->Hidden());
  EXPECT_EQ(runtime.FrameCount(), 1u);
  // Five waits of up to a tenth of a second make about 0.5 s; the bound of 0.3 s leaves room for
  // waits cut short by an event.
  EXPECT_GE(wall, 0.3) << "the hidden calls did not wait";
  EXPECT_LT(cpu, 0.25 * wall) << "cpu " << cpu << " s over " << wall << " s";

  SDL_Event restored = minimised;
  restored.window.event = SDL_WINDOWEVENT_RESTORED;
  SDL_PushEvent(&restored);
  EXPECT_TRUE(platform->RunFrame(runtime));
  // At least 0.3 s went by while hidden, so a delta under 0.1 s can only mean that this time was
  // left out.
  EXPECT_LT(Time::unscaledDeltaTime, 0.1f) << "the first frame back does not count the time away";
}

TEST_F(WindowPlatformTest, FramesAreDrawnAndCanBeCaptured) {
  ASSERT_TRUE(platform->HasRendering());
  render_test::AddCamera(runtime, {0, 0, -5});
  render_test::AddRenderer(runtime, "Box", {0, 0, 0}, Material::Create("Red", Shading::Unlit, {1, 0, 0}));
  platform->RunFrame(runtime);
  auto image = platform->CaptureFrame();
  ASSERT_TRUE(image.IsOk()) << image.Error();
  EXPECT_EQ(image.Value().width, 60);
  EXPECT_TRUE(render_test::Near(image.Value().ScreenPixel(30, 50), {1, 0, 0}));
}

}  // namespace

namespace {

// A close request arrives in the same frame as a burst of other events, in any place of the burst: the
// window platform must see it every time.
TEST_F(WindowPlatformTest, ACloseAmongOtherEventsOfAFrameIsNeverLost) {
  auto motion = [](int x) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = 5;
    return e;
  };
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  close.window.windowID = 1;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_Event resized{};
  resized.type = SDL_WINDOWEVENT;
  resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  struct Case {
    // Each case queues an optional resize, then a number of mouse motions, the request, and more
    // motions, all before a single frame runs.
    const char* name;
    bool afterResize;
    int before, after;
    SDL_Event request;
  };
  const Case cases[] = {{"close alone", false, 0, 0, close},          {"close after motion", false, 40, 0, close},
                        {"close before motion", false, 0, 40, close}, {"close amid motion", false, 20, 20, close},
                        {"quit amid motion", false, 20, 20, quit},    {"close after a resize", true, 0, 0, close}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh window for each request (the flag only ever goes up), with nothing left in the queue.
    platform.reset();
    // The order matters: the old window goes first, so that events from its closing are flushed
    // too, and the new one is made afterwards, so that its own first events stay in the queue.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SetUp();
    // SetUp was called directly here, so its skip does not end this test; without a window there
    // is nothing to run.
    if (!platform) return;
    if (c.afterResize) SDL_PushEvent(&resized);
    for (int i = 0; i < c.before; ++i) {
      SDL_Event m = motion(i);
      SDL_PushEvent(&m);
    }
    SDL_Event request = c.request;
    SDL_PushEvent(&request);
    for (int i = 0; i < c.after; ++i) {
      SDL_Event m = motion(i);
      SDL_PushEvent(&m);
    }
    // Just one frame runs, so it has to work through the whole queue, 41 pushed events in the
    // longest cases. A loop that stopped early would miss a request placed last.
    platform->RunFrame(runtime);
    EXPECT_TRUE(platform->QuitRequested());
  }
}

}  // namespace
