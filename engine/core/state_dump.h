// The final state of a run as JSON (--dump-state): every live scene object with its scene, path,
// active flags and world position, the frame, the game clock, the time scale and the save data. The
// text depends only on that state (fixed order, shortest exact float text), so two runs that end
// alike give the same bytes, and a replay can be compared with its recording run.
//
//   {
//     "frame": 600,
//     "time": 10,
//     "timeScale": 1,
//     "objects": [
//       {"scene": "main", "path": "Canvas/Level", "active": true, "activeInHierarchy": true, "position": [0, 0, 0]},
//       ...
//     ],
//     "saveData": {...},
//     "audio": {...}
//   }
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"
#include "engine/core/runtime.h"

namespace engine {

/// A further member of the dump, after the save data: its name and its value as JSON text (a device's
/// state, such as the sounds played), written as given, one level indented.
struct StateDumpSection {
  std::string name;
  std::string json;
};

/// The dump of a runtime. Objects go scene by scene (loaded scenes in load order, then the preserved
/// scene), each tree depth-first in creation and child order. `saveText` is the game's save text: it
/// is embedded as JSON (its member order kept); empty gives null, and text that is not JSON is kept as
/// a string under "saveText" instead.
std::string StateDumpText(Runtime& runtime, std::string_view saveText,
                          const std::vector<StateDumpSection>& sections = {});
/// Writes the dump to a file; the message names the file.
Status WriteStateDump(Runtime& runtime, const std::string& path, std::string_view saveText,
                      const std::vector<StateDumpSection>& sections = {});

}  // namespace engine
