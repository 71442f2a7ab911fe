#include "engine/platform/frame_pacer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Below this a sleep is not worth its wake-up latency.
constexpr double kMinimumSleep = 0.0005;
}  // namespace

void FramePacer::Configure(int targetFrameRate, double refreshHz, bool vsync) {
  const bool knownRefresh = refreshHz > 1;
  if (vsync && knownRefresh) {
    if (targetFrameRate <= 0) {
      swapInterval_ = 1;
      period_ = 1.0 / refreshHz;
      sleepToPeriod_ = false;
      return;
    }
    // Every n-th refresh when that lands within 5 % of the target (60 on 120 Hz); else sleep too.
    swapInterval_ = std::max(1, static_cast<int>(std::lround(refreshHz / targetFrameRate)));
    const double paced = refreshHz / swapInterval_;
    period_ = 1.0 / targetFrameRate;
    sleepToPeriod_ = std::fabs(paced - targetFrameRate) > 0.05 * targetFrameRate;
    if (paced > targetFrameRate * 1.05) sleepToPeriod_ = true;
    return;
  }
  // Without vsync (or with a display rate we cannot know, where swaps may not wait) sleep to the target.
  swapInterval_ = vsync ? 1 : 0;
  period_ = 1.0 / (targetFrameRate > 0 ? targetFrameRate : 60);
  sleepToPeriod_ = true;
}

double FramePacer::Period() const { return throttlePeriod_ > 0 ? throttlePeriod_ : period_; }

void FramePacer::SetThrottle(int framesPerSecond) { throttlePeriod_ = framesPerSecond > 0 ? 1.0 / framesPerSecond : 0; }

void FramePacer::Restart(double now) {
  deadline_ = now;
  started_ = true;
}

double FramePacer::SleepSeconds(double now) {
  if (!started_) Restart(now);
  const double period = Period();
  deadline_ += period;
  const double remaining = deadline_ - now;
  // With vsync trusted, a swap that returned near the deadline waited for the display: follow its
  // clock. One that returned far too early means the driver ignores the interval (virtual displays
  // do); sleep then too, rather than draw as fast as the CPU allows.
  const bool trustSwap = !sleepToPeriod_ && throttlePeriod_ <= 0;
  if (trustSwap && remaining < period * 0.25) {
    deadline_ = now;
    return 0;
  }
  if (remaining < kMinimumSleep) {
    // Late: the next deadlines catch up, unless the frame missed a whole period (a hitch, a pause).
    if (-remaining > period) deadline_ = now;
    return 0;
  }
  return remaining;
}

}  // namespace engine
