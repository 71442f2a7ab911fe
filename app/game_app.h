// The longstride executable's two jobs: play (headless for now, or in a window once the platform
// backend is there) and check the content.
#pragma once

#include <filesystem>

#include "app/options.h"

/// Plays from the stored level until the run's bounds (or an interrupt) end it; returns the exit code.
int RunGame(const Options& options, const std::filesystem::path& executableDir);
/// Validates every scene of the build; prints each fault and returns non-zero when there is one.
int RunCheck(const Options& options, const std::filesystem::path& executableDir);
/// Bakes the bonus tiles of options.bakeLevel into its file; prints the rows or the fault.
int RunBakeTiles(const Options& options, const std::filesystem::path& executableDir);
/// The content folder of a run: --content, else the install's share folder, beside the executable,
/// or (for the binary in the build folder) the source tree's.
engine::Result<std::filesystem::path> FindContentFolder(const Options& options,
                                                        const std::filesystem::path& executableDir);
/// Draws the level options.mapLevel from above into options.mapOut; prints the file or the fault.
int RunMap(const Options& options, const std::filesystem::path& executableDir);
