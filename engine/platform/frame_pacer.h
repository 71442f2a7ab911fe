// FramePacer: decides how a window backend keeps to the frame rate the game asks for
// (Application::targetFrameRate) without busy-waiting: by the swap interval when the display's vsync
// can do it, else by sleeping until the frame's time is up.
#pragma once

namespace engine {

class FramePacer {
 public:
  /// targetFrameRate <= 0 means the platform default (the display's rate with vsync, else 60).
  /// refreshHz is the display's rate (0 when unknown); vsync tells whether swaps wait for it.
  void Configure(int targetFrameRate, double refreshHz, bool vsync);
  /// The swap interval to ask the driver for: 1 per display refresh, 2 for every other, ...; 0 without vsync.
  int SwapInterval() const { return swapInterval_; }
  /// The frame period the pacer aims for, in seconds.
  double Period() const { return period_; }
  /// Seconds to sleep after presenting a frame that began at `frameStart`, the time now being `now`
  /// (both in seconds on one clock). Zero when vsync already held the rate, or the frame ran late.
  double SleepSeconds(double frameStart, double now) const;

 private:
  int swapInterval_ = 1;
  double period_ = 1.0 / 60;
  bool sleepToPeriod_ = false;
};

}  // namespace engine
