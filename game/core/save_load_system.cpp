#include "game/core/save_load_system.h"

#include <string>
#include <vector>

#include "engine/content/json_fields.h"
#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/device/preference_store.h"

void RequestSave() {
  if (SaveLoadSystem* system = SaveLoadSystem::Instance()) system->Save();
}

namespace {

/// Puts a stored number that no play can reach (a level or a balance below zero) back to its
/// default, as for a member that could not be read, and names it among the problems.
void ResetIfNegative(StoredValue<int>& value, const char* path, std::vector<std::string>& problems) {
  if (value.Value() >= 0) return;
  problems.push_back(std::string(path) + ": " + std::to_string(value.Value()) + " is below 0");
  // The tree is not the system's yet, so the setter's save request writes nothing.
  value.SetValue(0);
}

}  // namespace

void SaveLoadSystem::OnCreate() {
  instance.Register(this);
  engine::PreferenceStore* store = engine::PreferenceStore::Current();
  auto tree = std::make_unique<SaveLoadData>();
  std::vector<std::string> problems;
  std::string text;
  if (store && store->HasKey(DataKey) && !store->HasString(DataKey)) {
    // A number where the text should be: nothing to read, but it is kept like any unreadable text.
    text = std::to_string(store->GetInt(DataKey, 0));
    problems.push_back("the key \"" + std::string(DataKey) + "\" holds the number " + text + " instead of a save text");
  } else if (store) {
    text = store->GetString(DataKey, "");
  }
  if (!text.empty() && problems.empty()) {
    // Whatever cannot be read keeps its default; the text itself is kept for a later look.
    engine::ReadReport report = engine::ReadJsonText(text, *tree);
    problems = std::move(report.problems);
    ResetIfNegative(tree->Game.Level, "Game.Level.Value", problems);
    ResetIfNegative(tree->Game.Coins, "Game.Coins.Value", problems);
  }
  if (!problems.empty()) {
    std::string lines;
    for (const std::string& problem : problems) lines += "\n  " + problem;
    engine::Log::Warning(
        "SaveLoadSystem: the stored save text could not be read in full; unreadable parts "
        "start from their defaults and the text is kept aside before the next save:" +
            lines,
        &Owner());
    unreadableText = text;
  }
  data = std::move(tree);
  Owner().GetRuntime().PreserveAcrossLoads(Owner());
  // The connections are members: they end with this component.
  engine::Runtime& runtime = Owner().GetRuntime();
  pauseConnection = runtime.OnApplicationPause.Subscribe([this](bool paused) {
    if (paused) FlushPendingWrite("the app is paused");
  });
  focusConnection = runtime.OnApplicationFocus.Subscribe([this](bool focused) {
    if (!focused) FlushPendingWrite("the focus went elsewhere");
  });
  quitConnection = runtime.OnApplicationQuit.Subscribe([this] { FlushPendingWrite("the app is ending"); });
}

void SaveLoadSystem::FlushPendingWrite(const char* why) {
  if (!needSave) return;
  engine::Log::Info(std::string("SaveLoadSystem: the save waiting for its cool-down is written now: ") + why);
  // The cool-down routine goes on and finds nothing left to write.
  WriteToStore();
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
