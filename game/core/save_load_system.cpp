/*
 * Keeps the save tree in memory and copies it to the preference store as JSON text. OnCreate reads
 * the stored text; after that, save requests and the pause event lead to WriteToStore. Two fields
 * carry the throttling: delay is above zero while a cool-down runs, and needSave marks a request
 * that waits for its end.
 */
#include "game/core/save_load_system.h"

#include "engine/content/json_fields.h"
#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/device/preference_store.h"

void RequestSave() {
  if (SaveLoadSystem* system = SaveLoadSystem::Instance()) system->Save();
}

void SaveLoadSystem::OnCreate() {
  instance.Register(this);
  engine::PreferenceStore* store = engine::PreferenceStore::Current();
  const std::string text = store ? store->GetString(DataKey, "") : std::string();
  auto tree = std::make_unique<SaveLoadData>();
  if (!text.empty()) {
    // Whatever cannot be read keeps its default; the text itself is kept for a later look.
    engine::ReadReport report = engine::ReadJsonText(text, *tree);
    if (!report.Ok()) {
      std::string problems;
      for (const std::string& problem : report.problems) problems += "\n  " + problem;
      engine::Log::Warning(
          "SaveLoadSystem: the stored save text could not be read in full; unreadable parts "
          "start from their defaults and the text is kept aside before the next save:" +
              problems,
          &Owner());
      unreadableText = text;
    }
  }
  // The tree is handed over only after reading. Setters that run during the read request saves,
  // and in this system SaveData finds data still null and writes nothing.
  data = std::move(tree);
  Owner().GetRuntime().PreserveAcrossLoads(Owner());
  // The connection is a member: it ends with this component.
  pauseConnection = Owner().GetRuntime().OnApplicationPause.Subscribe([this](bool paused) { FlushOnPause(paused); });
}

void SaveLoadSystem::FlushOnPause(bool paused) {
  // The cool-down routine goes on and finds nothing left to write.
  if (paused && needSave) WriteToStore();
}

void SaveLoadSystem::Save() {
  if (delay > 0) {
    needSave = true;
  } else {
    SaveData();
  }
}

void SaveLoadSystem::SaveData() {
  if (!data) return;
  engine::PreferenceStore* store = engine::PreferenceStore::Current();
  // Leaving here also skips the timer, so a failed save starts no new cool-down.
  if (!store) {
    engine::Log::Warning("SaveLoadSystem::SaveData(): no preference store; the save is lost", &Owner());
    return;
  }
  WriteToStore();
  StartRoutine(SaveTimer());
}

void SaveLoadSystem::WriteToStore() {
  engine::PreferenceStore* store = engine::PreferenceStore::Current();
  if (!data || !store) return;
  KeepUnreadableTextAside();
  store->SetString(DataKey, engine::ToJsonText(*data));
  ++writes;
  needSave = false;
}

void SaveLoadSystem::KeepUnreadableTextAside() {
  if (!unreadableText) return;
  engine::PreferenceStore* store = engine::PreferenceStore::Current();
  // Never overwrite an earlier kept text: take the first free key.
  std::string key = std::string(DataKey) + ".unreadable";
  // The search ends at a free key or at one that already holds this same text, so repeated runs do
  // not pile up copies. If "Data.unreadable" holds a different text, "Data.unreadable.2" is tried
  // next.
  for (int n = 2; store->HasKey(key) && store->GetString(key, "") != *unreadableText; ++n)
    key = std::string(DataKey) + ".unreadable." + std::to_string(n);
  store->SetString(key, *unreadableText);
  engine::Log::Warning("SaveLoadSystem: the unreadable save text was kept under the key \"" + key + "\"", &Owner());
  unreadableText.reset();
}

// Counts the cool-down in frame time, then lets SaveData write what was requested meanwhile, which
// starts the next timer. With saveDelay 1, a write at 0 s and requests at 0.3 s and 0.6 s give one
// more write at about 1 s.
engine::Routine SaveLoadSystem::SaveTimer() {
  delay = saveDelay;
  while (delay > 0) {
    co_await engine::NextFrame();
    delay -= engine::Time::deltaTime;
  }
  delay = 0;
  if (needSave) SaveData();
}

SaveLoadData& SLS::Data() {
  SaveLoadSystem* system = SaveLoadSystem::Instance();
  ENGINE_ASSERT(system && system->Data(), "SLS::Data(): no save system is registered");
  return *system->Data();
}

void SLS::Save() {
  if (SaveLoadSystem* system = SaveLoadSystem::Instance()) system->SaveData();
}
