/*
 * Turns build.json into a checked list of scene paths and puts that list to work. ReadBuildList
 * reads, parses and normalizes it, and the other functions all start from its result:
 * MakeBuildEntries pairs each path with a builder for the scene manager, ReadContentAhead warms
 * the shared caches, and CheckBuild builds each scene in a scratch runtime to collect faults. When
 * the list cannot be read, MakeBuildEntries passes the error on, CheckBuild returns it as its one
 * message, and ReadContentAhead skips the scenes' parameter texts without a word.
 */
#include "engine/content/build_list.h"

#include <filesystem>

#include "engine/content/parsed_texts.h"
#include "engine/content/scene_file.h"
#include "engine/content/scene_needs.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

namespace engine {
namespace {

// Build-list problems, as "build.json: field "scenes[2]": ..." lines.
class BuildListReader final : public detail::FieldReader {
 public:
  explicit BuildListReader(std::vector<std::string>& problems)
      : FieldReader(Options{true, false, true}), problems_(problems) {}

 protected:
  // An empty path drops the field part, which gives "build.json: message".
  void Report(const std::string& path, const std::string& message) override {
    problems_.push_back(std::string(kBuildListFile) + (path.empty() ? "" : ": field \"" + path + "\"") + ": " +
                        message);
  }

 private:
  std::vector<std::string>& problems_;
};

struct BuildListFile {
  std::vector<std::string> scenes;
  template <class F>
  void DeclareFields(F& f) {
    f("scenes", scenes);
  }
};

}  // namespace

Result<std::vector<std::string>> ReadBuildList(const ContentFolder& folder) {
  using Files = Result<std::vector<std::string>>;
  const Result<std::string> text = folder.ReadText(kBuildListFile);
  if (!text) return Files::Fail(std::string(kBuildListFile) + ": cannot read the build list: " + text.Error());
  const JsonDocument document = JsonDocument::Parse(text.Value(), true);
  if (!document.Ok()) return Files::Fail(std::string(kBuildListFile) + ": not JSON: " + document.Error());

  std::vector<std::string> problems;
  BuildListReader reader(problems);
  BuildListFile list;
  // Tested before ReadValue so that a missing array comes first in `problems`: only the front
  // message is returned to the caller.
  if (document.Root().Member("scenes").IsMissing()) reader.Problem("expected an object with a \"scenes\" array");
  detail::ReadValue(document.Root(), list, reader);
  // Waits for a clean read, because after a failed one the list may be empty for a reason already
  // reported.
  if (problems.empty() && list.scenes.empty()) reader.Problem("expected at least one scene (the main scene)");
  // Ends at the first bad path, as later messages would not be returned. The two pushes put the
  // entry into the reported path, so a bad third entry shows as field "scenes[2]", and the two
  // pops take it off again before the next round.
  for (size_t i = 0; i < list.scenes.size() && problems.empty(); ++i) {
    Result<std::string> normal = folder.Normalize(list.scenes[i]);
    reader.PushMember("scenes");
    reader.PushIndex(i);
    if (normal) {
      list.scenes[i] = normal.Value();
    } else {
      // Writing the path as a JSON string escapes quotes and control characters in it, so the
      // message stays readable.
      JsonWriter quoted;
      quoted.String(list.scenes[i]);
      reader.Problem(normal.Error() + ", found " + quoted.Text());
    }
    reader.Pop();
    reader.Pop();
  }
  if (!problems.empty()) return Files::Fail(problems.front());
  return Files::Ok(std::move(list.scenes));
}

Result<std::vector<SceneManager::BuildEntry>> MakeBuildEntries(const ContentFolder& folder,
                                                               const ComponentRegistry& registry) {
  using Entries = Result<std::vector<SceneManager::BuildEntry>>;
  Result<std::vector<std::string>> files = ReadBuildList(folder);
  if (!files) return Entries::Fail(files.Error());
  std::vector<SceneManager::BuildEntry> entries;
  // The entry's name is the file's stem: "levels/level_1.json" becomes "level_1". The order of the
  // list is kept, so the main scene stays at index 0.
  for (const std::string& file : files.Value())
    entries.push_back({std::filesystem::path(file).stem().string(), SceneFileBuilder(folder, file, registry)});
  return Entries::Ok(std::move(entries));
}

void ReadContentAhead(const ContentFolder& folder) {
  std::error_code error;
  // If the root cannot be opened, `error` is set at once and the body never runs. A `continue`
  // below still goes through increment(error), which sets the code anew, so trouble with one entry
  // does not end the walk.
  for (std::filesystem::recursive_directory_iterator it(folder.Root(), error), end; !error && it != end;
       it.increment(error)) {
    if (!it->is_regular_file(error) || it->path().extension() != ".json") continue;
    // generic_string() gives forward slashes on every platform, the way build.json writes its
    // paths.
    const std::string relative = std::filesystem::relative(it->path(), folder.Root(), error).generic_string();
    if (error) continue;
    (void)folder.ReadParsed(relative);
  }
  // The texts the scenes of the build make with their parameters put in, for the same reason.
  if (const Result<std::vector<std::string>> scenes = ReadBuildList(folder))
    for (const std::string& scene : scenes.Value()) ApplyParametersAhead(folder, scene);
}

std::vector<std::string> CheckBuild(const std::filesystem::path& contentDir, const ComponentRegistry& registry) {
  const ContentFolder folder(contentDir);
  Result<std::vector<std::string>> files = ReadBuildList(folder);
  if (!files) return {files.Error()};
  std::vector<std::string> errors;
  Runtime runtime;
  {
    // Never closed while objects live: the content is built and read, but no component wakes.
    Runtime::CreationBatch batch(runtime);
    // One scene is added per file, even a rejected one, so index i means the same in `scenes` and
    // in `files`.
    std::vector<const Scene*> scenes;
    for (const std::string& file : files.Value()) {
      Scene& scene = runtime.Scenes().CreateScene(std::filesystem::path(file).stem().string());
      scenes.push_back(&scene);
      for (std::string& error : CheckSceneFile(scene, folder, file, registry)) errors.push_back(std::move(error));
    }
    // As the game runs them: the main scene alone, each level beside it. A scene rejected above
    // left no objects, so it shows no needs of its own.
    for (size_t i = 0; i < scenes.size(); ++i) {
      // Needs are checked in a second pass, once all scenes are built. For i = 2 the main scene
      // stands beside the level; for i = 0 nothing does.
      std::vector<const Scene*> beside;
      if (i > 0) beside.push_back(scenes.front());
      for (std::string& unmet : UnmetNeeds(*scenes[i], files.Value()[i], beside, registry))
        errors.push_back(std::move(unmet));
    }
    // Must stay inside this block: the batch ends at the closing brace, and the objects have to be
    // destroyed before that.
    for (const auto& object : runtime.Objects()) runtime.Destroy(*object);
  }
  return errors;
}

}  // namespace engine
