// Fuzzes the save-text reader: any text read into a default tree must come back as a report, and the
// tree it leaves must write a text that reads back to the same text without problems.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/json_fields.h"

namespace {

using namespace engine;

// A value reached only through a getter and a setter, so the reader and writer are tried on
// properties as well as on plain fields.
template <class T>
class Stored {
 public:
  Stored() = default;
  explicit Stored(T initial) : value_(std::move(initial)) {}
  template <class F>
  void DeclareFields(F& f) {
    f.Property(
        "Value", [this] { return value_; }, [this](T v) { value_ = std::move(v); });
  }

 private:
  // The braces zero plain numbers; without them a key missing from the input would leave an
  // indeterminate value to be written.
  T value_{};
};

enum class Quality { Low, High };
ENGINE_ENUM_NAMES(Quality, Low, High)

struct Game {
  Stored<int> Level;
  Stored<int> Coins;
  Stored<bool> TutorialShown;
  Stored<int64_t> Played;
  Stored<uint16_t> Stars;
  template <class F>
  void DeclareFields(F& f) {
    f("Level", Level);
    f("Coins", Coins);
    f("TutorialShown", TutorialShown);
    f("Played", Played);
    f("Stars", Stars);
  }
};

struct Settings {
  Stored<bool> SoundEnabled{true};
  Stored<bool> VibrationEnabled{true};
  Stored<float> Volume{0.8f};
  Stored<std::string> Name;
  Stored<Quality> Graphics;
  Stored<Color> Tint;
  Stored<Quaternion> View;
  template <class F>
  void DeclareFields(F& f) {
    f("SoundEnabled", SoundEnabled);
    f("VibrationEnabled", VibrationEnabled);
    f("Volume", Volume);
    f("Name", Name);
    f("Graphics", Graphics);
    f("Tint", Tint);
    f("View", View);
  }
};

// Lists in two forms: Passed is handed over whole through its setter, while Tracks (lists within a
// list) and Marks are filled as plain fields.
struct Tutorial {
  Stored<std::vector<int>> Passed;
  std::vector<std::vector<double>> Tracks;
  std::vector<Vector2> Marks;
  template <class F>
  void DeclareFields(F& f) {
    f("Passed", Passed);
    f("Tracks", Tracks);
    f("Marks", Marks);
  }
};

struct SaveTree {
  Game game;
  Settings settings;
  Tutorial tutorial;
  template <class F>
  void DeclareFields(F& f) {
    f("Game", game);
    f("Settings", settings);
    f("TutorialData", tutorial);
  }
};

}  // namespace

// Two passes: the input fills one tree, whose text fills a fresh one. An abort is how a broken
// rule reaches the fuzzer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  SaveTree tree;
  const ReadReport report = ReadJsonText(text, tree);
  // Text that does not parse must give exactly one problem; parsed text may report any number, and
  // its tree is still checked below.
  if (!report.parsed && report.problems.size() != 1) std::abort();
  const std::string written = ToJsonText(tree);
  SaveTree again;
  const ReadReport back = ReadJsonText(written, again);
  // Compares texts rather than trees, so every number and string has to survive a write and a read
  // unchanged.
  if (!back.Ok() || ToJsonText(again) != written) std::abort();
  return 0;
}
