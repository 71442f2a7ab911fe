// Shared fixture pieces: a runtime that runs frames in the headless rhythm (1/60 s each), a
// temporary data folder that is removed afterwards, and where the shipped content lives.
#pragma once

#include <filesystem>
#include <string>

#include "engine/core/runtime.h"

namespace testing_support {

/// 1/60 s, the headless frame.
inline constexpr float kFrame = 1.0f / 60.0f;

/// The game's content folder: $LONGSTRIDE_CONTENT when set (CTest sets it to the source tree's, so a
/// test binary moved elsewhere still finds it), otherwise the one beside this source file.
std::filesystem::path ShippedContentDir();

/// Runs `count` frames of `seconds` each.
void RunFrames(engine::Runtime& runtime, int count, float seconds = kFrame);

/// A fresh folder under the system's temporary folder, removed with its contents on destruction.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace testing_support
