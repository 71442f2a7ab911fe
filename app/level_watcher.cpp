#include "app/level_watcher.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/json/json_document.h"
#include "engine/render/render_system.h"
#include "engine/render/screen_canvas.h"

namespace {

void CollectPrefabs(engine::JsonNode node, std::vector<std::string>& placed) {
  if (node.Kind() == engine::JsonKind::Array) {
    for (size_t i = 0; i < node.Size(); ++i) CollectPrefabs(node.At(i), placed);
  } else if (node.Kind() == engine::JsonKind::Object) {
    for (size_t i = 0; i < node.Size(); ++i) {
      const engine::JsonNode value = node.MemberValue(i);
      if (node.MemberName(i) == "prefab" && value.Kind() == engine::JsonKind::String) {
        placed.emplace_back(value.String());
      } else {
        CollectPrefabs(value, placed);
      }
    }
  }
}

std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

std::vector<std::string> SceneFilesOf(const engine::ContentFolder& folder, const std::string& file) {
  std::vector<std::string> files;
  std::set<std::string> seen;
  std::vector<std::string> pending = {file};
  while (!pending.empty()) {
    const std::string next = pending.back();
    pending.pop_back();
    auto normal = folder.Normalize(next);
    if (!normal || !seen.insert(normal.Value()).second) continue;
    files.push_back(normal.Value());
    auto text = folder.ReadText(normal.Value());
    if (!text) continue;
    const engine::JsonDocument document = engine::JsonDocument::Parse(text.Value(), true);
    if (!document.Ok()) continue;
    std::vector<std::string> placed;
    CollectPrefabs(document.Root(), placed);
    // Depth first, in the order the file places them.
    pending.insert(pending.end(), placed.rbegin(), placed.rend());
  }
  return files;
}

LevelWatcher::LevelWatcher(engine::Runtime& runtime, engine::ContentFolder folder, std::vector<std::string> buildFiles,
                           Checker checker, Restarter restarter)
    : runtime_(runtime),
      folder_(std::move(folder)),
      buildFiles_(std::move(buildFiles)),
      checker_(std::move(checker)),
      restarter_(std::move(restarter)) {}

LevelWatcher::Stamps LevelWatcher::StampsOf(const std::vector<std::string>& files) const {
  Stamps stamps;
  for (const std::string& file : files) {
    auto path = folder_.Resolve(file);
    std::error_code error;
    // A file that is gone (a save that replaces it, half-way) reads as a time of its own.
    stamps[file] = path ? std::filesystem::last_write_time(path.Value(), error) : std::filesystem::file_time_type{};
    if (error) stamps[file] = std::filesystem::file_time_type{};
  }
  return stamps;
}

void LevelWatcher::Watch(int buildIndex) {
  watched_ = buildIndex;
  files_ = buildIndex > 0 && buildIndex < static_cast<int>(buildFiles_.size())
               ? SceneFilesOf(folder_, buildFiles_[static_cast<size_t>(buildIndex)])
               : std::vector<std::string>{};
  stamps_ = StampsOf(files_);
  if (!files_.empty())
    engine::Log::Info("--watch: watching " + files_.front() + " and the " + std::to_string(files_.size() - 1) +
                      " prefab file(s) it places");
}

LevelWatcher::~LevelWatcher() {
  if (holding_) folder_.ReleaseTexts();
}

void LevelWatcher::EndOfFrame() {
  engine::SceneManager& scenes = runtime_.Scenes();
  const bool polling = engine::Time::realtimeSinceStartup >= nextPoll_;
  // The restarted level is built from the checked texts; once it is on, or at the next look in any
  // case (a restart that never came must not keep old texts), the files are read anew.
  if (holding_ && (polling || (scenes.SceneCount() >= 2 && scenes.GetSceneAt(1).Handle() != restartedScene_))) {
    folder_.ReleaseTexts();
    holding_ = false;
  }
  if (!polling) return;
  nextPoll_ = engine::Time::realtimeSinceStartup + kPollSeconds;
  // Between a level's unloading and the next one's load no level plays: the files stay watched.
  if (scenes.SceneCount() < 2) return;
  const int playing = scenes.GetSceneAt(1).BuildIndex();
  if (playing != watched_) {
    // Another level came on (won, or jumped to): its files are the ones to watch from now.
    Watch(playing);
    return;
  }
  const Stamps seen = StampsOf(files_);
  if (files_.empty() || seen == stamps_) return;
  const std::string level = files_.front();
  // The texts the check reads are held for the restart: an edit saved while the level loads (a
  // second file of the same save, say) must not slip into a level that was checked without it.
  folder_.HoldTexts(files_);
  holding_ = true;
  const std::string faults = checker_();
  if (StampsOf(files_) != seen) {
    // A file changed while it was checked: the verdict is not about what is on the disk now. The
    // next look checks again.
    folder_.ReleaseTexts();
    holding_ = false;
    return;
  }
  if (!faults.empty()) {
    folder_.ReleaseTexts();
    holding_ = false;
    fault_ = faults;
    // The stamps stay as they were: the next look sees the change again only once a file changes on.
    stamps_ = seen;
    engine::Log::Warning("--watch: the edit of " + level + " is refused; the last good level plays on:\n" + faults);
    return;
  }
  fault_.clear();
  engine::Log::Info("--watch: " + level + " changed; the level restarts with it");
  // The level may place other prefabs now. The stamps are those the check saw: a save since is the
  // next edit.
  Watch(playing);
  for (auto& [file, stamp] : stamps_)
    if (const auto checked = seen.find(file); checked != seen.end()) stamp = checked->second;
  restartedScene_ = scenes.GetSceneAt(1).Handle();
  restarter_();
}

void LevelWatcher::Render() {
  engine::RenderSystem* renderer = runtime_.FindSystem<engine::RenderSystem>();
  if (fault_.empty() || !renderer) return;
  engine::ScreenCanvas& canvas = renderer->Canvas();
  engine::TextStyle style;
  style.size = 14;
  style.color = {1, 0.85f, 0.3f, 1};
  style.wrap = true;
  const std::string text = "--watch: the last good level plays on\n" + fault_;
  const float margin = 8;
  const float width = static_cast<float>(engine::Screen::width) - 2 * margin;
  const float height = canvas.MeasureText(text, style, width - 2 * margin).y + 2 * margin;
  // At the top of the screen, on a dark panel, so that it reads over the track and the menus.
  const engine::Rect panel(margin, static_cast<float>(engine::Screen::height) - margin - height, width, height);
  canvas.DrawRect(panel, {0, 0, 0, 0.78f});
  canvas.DrawText(text, {panel.x + margin, panel.y + margin, width - 2 * margin, height - 2 * margin}, style);
}

std::string CheckInOwnProcess(const std::filesystem::path& executable, const std::filesystem::path& contentDir) {
  const std::string command =
      ShellQuoted(executable.string()) + " check --content " + ShellQuoted(contentDir.string()) + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return "cannot run " + command;
  std::string output;
  char buffer[4096];
  while (size_t read = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, read);
  if (pclose(pipe) == 0) return {};
  // Each fault once (a prefab's fault is found in every scene that places it), without the count.
  std::string faults;
  std::set<std::string> seen;
  size_t start = 0;
  while (start < output.size()) {
    const size_t end = std::min(output.find('\n', start), output.size());
    const std::string line = output.substr(start, end - start);
    start = end + 1;
    if (line.empty() || line.starts_with("longstride check:") || !seen.insert(line).second) continue;
    faults += (faults.empty() ? "" : "\n") + line;
  }
  return faults.empty() ? "the check failed without a word" : faults;
}
