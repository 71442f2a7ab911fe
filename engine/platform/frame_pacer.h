// FramePacer: decides how a window backend keeps to the frame rate the game asks for
// (Application::targetFrameRate) without busy-waiting: by the swap interval when the display's vsync
// can do it, else by sleeping until the frame's deadline. Deadlines are absolute, one period apart, so
// a frame's own work never adds to the spacing of the frames.
#pragma once

namespace engine {

class FramePacer {
 public:
  /// targetFrameRate <= 0 means the platform default (the display's rate with vsync, else 60).
  /// refreshHz is the display's rate (0 when unknown); vsync tells whether swaps wait for it.
  void Configure(int targetFrameRate, double refreshHz, bool vsync);
  /// The swap interval to ask the driver for: 1 per display refresh, 2 for every other, ...; 0 without vsync.
  int SwapInterval() const { return swapInterval_; }
  /// The frame period the pacer aims for, in seconds (the throttled one while throttled).
  double Period() const;
  /// At most `framesPerSecond` frames (an unfocused window: a slow, cheap pace); 0 lifts the limit.
  void SetThrottle(int framesPerSecond);
  /// The next frame's deadline is one period after `now` (the first frame, or after a pause).
  void Restart(double now);
  /// Seconds to sleep after presenting a frame, the time now being `now` (seconds on one clock): up to
  /// this frame's deadline, one period after the last one. Zero when vsync already held the rate or
  /// the frame ran late; a frame more than a period late starts the deadlines afresh from `now`.
  double SleepSeconds(double now);

 private:
  int swapInterval_ = 1;
  double period_ = 1.0 / 60;
  double throttlePeriod_ = 0;
  bool sleepToPeriod_ = false;
  double deadline_ = 0;
  bool started_ = false;
};

}  // namespace engine
