// Social: the social SDK the game starts with analytics (initialise, report app activation). The
// desktop and headless backend initialises at once and only counts and logs activations.
#pragma once

#include <functional>

namespace engine {

class Social {
 public:
  bool IsInitialized() const { return initialized_; }
  /// Initialises and then calls onComplete (may be empty), at once on this backend; a second call only
  /// calls onComplete again.
  void Init(std::function<void()> onComplete);
  /// Reports that the app came to the foreground: counted and written to the debug log (with a warning
  /// before Init, which a real SDK would reject).
  void ActivateApp();
  /// Number of ActivateApp calls so far.
  int ActivateAppCount() const { return activateAppCount_; }

  /// The social SDK of the running game.
  static Social& Main();

 private:
  bool initialized_ = false;
  int activateAppCount_ = 0;
};

}  // namespace engine
