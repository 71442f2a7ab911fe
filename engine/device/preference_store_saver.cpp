#include "engine/device/preference_store_saver.h"

#include "engine/core/log.h"

namespace engine {

void PreferenceStoreSaver::EndOfFrame() {
  if (!store_.IsDirty()) return;
  Status saved = store_.Save();
  if (!saved && !failing_) Log::Warning("The preferences could not be saved; retrying each frame: " + saved.Error());
  failing_ = !saved;
}

void PreferenceStoreSaver::ApplicationPaused(bool paused) {
  if (paused) EndOfFrame();
}

void PreferenceStoreSaver::ApplicationFocused(bool focused) {
  if (!focused) EndOfFrame();
}

void PreferenceStoreSaver::ApplicationQuitting() { EndOfFrame(); }

}  // namespace engine
