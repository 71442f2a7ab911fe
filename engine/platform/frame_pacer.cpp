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

double FramePacer::SleepSeconds(double frameStart, double now) const {
  const double remaining = frameStart + period_ - now;
  // With vsync trusted, a swap that returned far too early means the driver ignores the interval
  // (virtual displays do); sleep then too, rather than draw as fast as the CPU allows.
  const double threshold = sleepToPeriod_ ? kMinimumSleep : period_ * 0.25;
  return remaining > threshold ? std::min(remaining, period_) : 0;
}

}  // namespace engine
