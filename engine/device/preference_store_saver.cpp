#include "engine/device/preference_store_saver.h"

#include "engine/core/log.h"

namespace engine {

void PreferenceStoreSaver::EndOfFrame() {
  if (std::optional<Status> ended = store_.TakeBackgroundOutcome()) Heard(*ended);
  // While the writer is still on the save before, the frame does not wait for it: the changes stay
  // in the store and go out at the end of the first frame after that write, all in one text. Gems
  // picked up in quick succession would otherwise make a frame wait for the disk.
  if (!store_.IsDirty() || store_.IsWritingInBackground()) return;
  // A failed write left the store dirty: it is handed off again, once a frame.
  if (Status before = store_.SaveInBackground(); !before) Heard(before);
}

void PreferenceStoreSaver::ApplicationPaused(bool paused) {
  if (paused) WriteNow();
}

void PreferenceStoreSaver::ApplicationFocused(bool focused) {
  if (!focused) WriteNow();
}

void PreferenceStoreSaver::ApplicationQuitting() { WriteNow(); }

void PreferenceStoreSaver::WriteNow() { Heard(store_.Save()); }

void PreferenceStoreSaver::Heard(const Status& saved) {
  if (!saved && !failing_) Log::Warning("The preferences could not be saved; retrying each frame: " + saved.Error());
  failing_ = !saved;
}

}  // namespace engine
