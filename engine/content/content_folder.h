// The content folder (scenes, prefabs, build.json): every file is named by a relative path that must
// stay inside the folder, so that no content file can make the game read elsewhere.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"
#include "engine/json/json_document.h"

namespace engine {

class ContentFolder {
 public:
  /// The folder need not exist yet; reading from a missing folder fails per file.
  explicit ContentFolder(std::filesystem::path root) : root_(std::move(root)) {}

  const std::filesystem::path& Root() const { return root_; }

  /// The file a content path names ("prefabs/door.json": relative, '/'-separated). Absolute paths,
  /// paths that climb out with "..", and symbolic links that lead outside the folder are refused.
  Result<std::filesystem::path> Resolve(std::string_view relative) const;
  /// The same path in its normal form ("a/./b/../c.json" -> "a/c.json"), or the reason it is refused.
  Result<std::string> Normalize(std::string_view relative) const;
  /// The whole text of a file of the folder, or why it cannot be read. A text read before comes from
  /// memory while its file is the same file with the same size and times (a text is kept once its
  /// file has stood unchanged for a few seconds, so that no write can hide behind the same times).
  Result<std::string> ReadText(std::string_view relative) const;

  /// A file's text and its document (ParseContentText), shared rather than copied.
  struct ParsedFile {
    std::shared_ptr<const std::string> text;
    std::shared_ptr<const JsonDocument> document;
  };
  /// ReadText's text with its document: a text kept from before comes with the document made of it
  /// the first time, without being copied or looked up by its whole text again.
  Result<ParsedFile> ReadParsed(std::string_view relative) const;

  /// Reads `files` (content paths) now and, until the next HoldTexts or ReleaseTexts of this folder,
  /// serves every read of them from those texts, whatever is written to the files after: a level that
  /// was checked is built from the very texts that were checked, though an edit lands while it loads.
  /// A file that cannot be read now is read from the disk as ever.
  void HoldTexts(const std::vector<std::string>& files) const;
  /// Reads of the held files go to the disk again.
  void ReleaseTexts() const;

 private:
  std::filesystem::path root_;
};

}  // namespace engine
