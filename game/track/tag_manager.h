// TagManager: the tag names the track objects look for on whatever touches them.
#pragma once

class TagManager {
 public:
  /// Carried by the runner's object, the one with its PlayerController and collider.
  static constexpr const char* PlayerControllerTag = "PlayerControllerTag";
};
