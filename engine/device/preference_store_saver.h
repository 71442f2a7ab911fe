// PreferenceStoreSaver: the frame system that saves the preference store at the end of every frame
// in which it changed, so changes reach the disk without waiting for a clean exit. The frame hands
// the save to the store's writer thread rather than wait for the disk, and while that thread is still
// writing the save before, the changes wait for a later frame; a paused, blurred or ending app writes
// at once and waits for it.
#pragma once

#include "engine/core/runtime.h"
#include "engine/device/preference_store.h"

namespace engine {

class PreferenceStoreSaver final : public FrameSystem {
 public:
  /// Saves `store` (not owned; it must outlive the saver's registration).
  explicit PreferenceStoreSaver(PreferenceStore& store) : store_(store) {}
  /// Hears how the write handed off before went, and hands off a changed store once that write ended.
  void EndOfFrame() override;
  /// Writes a changed store at once when the app is paused, as no frame may end before it is killed.
  void ApplicationPaused(bool paused) override;
  /// Writes a changed store at once when the focus goes elsewhere, from where the game may be closed.
  void ApplicationFocused(bool focused) override;
  /// Writes a changed store at once: no frame ends after the last.
  void ApplicationQuitting() override;

 private:
  /// Waits for a write under way and writes what is left, before the app may be gone.
  void WriteNow();
  /// Warns of a failure once per run of failures.
  void Heard(const Status& saved);

  PreferenceStore& store_;
  // A failing disk would otherwise warn on every frame: warn once per run of failures.
  bool failing_ = false;
};

}  // namespace engine
