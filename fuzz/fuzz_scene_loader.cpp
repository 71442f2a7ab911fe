// Fuzzes the scene loader: any text as a scene file, with a few prefabs (one placing another, two
// placing each other) in a scratch content folder. A load must end in objects or in messages (and
// then leave no object behind), never in a crash; a loaded scene's dump is loaded again.
#include <unistd.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/scene_file.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace {

using namespace engine;

enum class Mode { Off, Slow, Fast };
ENGINE_ENUM_NAMES(Mode, Off, Slow, Fast)

struct Step {
  float at = 0;
  std::vector<int> values;
  template <class F>
  void DeclareFields(F& f) {
    f("at", at);
    f("values", values);
  }
};

class Mover : public Component {
 public:
  float speed = 1;
  int lane = 0;
  uint8_t level = 0;
  bool loop = false;
  std::string label;
  Mode mode = Mode::Slow;
  Vector3 offset{0, 0, 0};
  Quaternion turn{1, 0, 0, 0};
  Color tint;
  std::vector<Step> steps;
  template <class F>
  void DeclareFields(F& f) {
    f("speed", speed);
    f("lane", lane);
    f("level", level);
    f("loop", loop);
    f("label", label);
    f("mode", mode);
    f("offset", offset);
    f("turn", turn);
    f("tint", tint);
    f("steps", steps);
  }
};

class Linker : public Component {
 public:
  Ref<SceneObject> target;
  Ref<Mover> mover;
  std::vector<Ref<Transform>> points;
  template <class F>
  void DeclareFields(F& f) {
    f("target", target);
    f("mover", mover);
    f("points", points);
    f.Property(
        "count", [this] { return count_; }, [this](int v) { count_ = v; });
  }

 protected:
  void OnFrame() override {
    // Touch what the references point at, as game code would.
    if (mover) mover->speed += 1;
    for (const Ref<Transform>& point : points)
      if (point) point->SetLocalPosition(point->LocalPosition());
  }

 private:
  int count_ = 0;
};

class Marker : public Component {};

void Write(const std::filesystem::path& file, std::string_view text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

const ContentFolder& Folder() {
  static const ContentFolder folder = [] {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("longstride-fuzz-" + std::to_string(getpid()));
    Write(root / "prefabs/gate.json", R"({"name": "Gate", "components": {"Linker": {"target": "Visual", "mover": "."},
        "Mover": {"speed": 2}}, "children": [{"name": "Visual", "components": {"Marker": {}}}]})");
    Write(root / "prefabs/variant.json", R"({"prefab": "prefabs/gate.json", "components": {"Mover": {"lane": 1}}})");
    Write(root / "prefabs/a.json", R"({"name": "A", "children": [{"prefab": "prefabs/b.json"}]})");
    Write(root / "prefabs/b.json", R"({"name": "B", "children": [{"prefab": "prefabs/a.json"}]})");
    Write(root / "prefabs/broken.json", R"({"name": )");
    return ContentFolder(root);
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Log::SetEcho(false);
  ENGINE_REGISTER_COMPONENT(Mover);
  ENGINE_REGISTER_COMPONENT(Linker);
  ENGINE_REGISTER_COMPONENT(Marker);
  Folder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Runtime runtime;
  Scene& scene = runtime.Scenes().CreateScene("Fuzz");
  const std::vector<std::string> errors = LoadSceneText(scene, Folder(), "fuzz.json", text);
  for (const std::string& error : errors)
    if (error.empty()) std::abort();                                  // every fault has its message
  if (!errors.empty() && !scene.RootObjects().empty()) std::abort();  // a rejected file leaves nothing
  runtime.Frame(1.0f / 60.0f);
  if (errors.empty()) {
    // Names with slashes or shared by siblings can make a dumped path name another object, so the
    // dump is loaded for robustness only.
    const std::string dump = DumpScene(scene);
    Scene& again = runtime.Scenes().CreateScene("Again");
    (void)LoadSceneText(again, Folder(), "dump.json", dump);
  }
  return 0;
}
