// Where the game finds its content and keeps its data: beside an installed binary, in the build
// tree, or where the command line says; saves in the user's XDG data folder.
#pragma once

#include <filesystem>
#include <vector>

#include "engine/core/result.h"

/// The places a build knows for its content, besides --content.
struct ContentSearch {
  std::filesystem::path executableDir;       ///< folder of the running executable (absolute)
  std::filesystem::path installedContent;    ///< content relative to an installed executable's folder
  std::filesystem::path builtExecutableDir;  ///< where this build wrote the executable
  std::filesystem::path sourceContent;       ///< the source tree's content, for builds run in place
};

/// The search of the executable this tree built: ../share/longstride beside an installed binary, the
/// source content when it runs from the build folder.
ContentSearch ThisBuildsContentSearch(const std::filesystem::path& executableDir);

/// The folders tried in order when --content is not given: the installed share folder, a content
/// folder beside the executable, and the source tree's content only for the executable in the build
/// folder (a copied or installed binary must not quietly read the build machine's tree).
std::vector<std::filesystem::path> ContentCandidates(const ContentSearch& search);

/// contentOption when not empty (it must hold a build list), else the first candidate that has one;
/// the failure says what was tried and what to pass.
engine::Result<std::filesystem::path> FindContentFolder(const std::filesystem::path& contentOption,
                                                        const ContentSearch& search);

/// The data folder before it is created: dataDirOption, else $XDG_DATA_HOME/longstride, else
/// $HOME/.local/share/longstride. Null or empty variables count as unset, and a relative
/// XDG_DATA_HOME is ignored, as the XDG base directory rules ask; fails when neither gives a folder.
engine::Result<std::filesystem::path> DataFolderPath(const std::filesystem::path& dataDirOption,
                                                     const char* xdgDataHome, const char* home);
