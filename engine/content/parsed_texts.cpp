#include "engine/content/parsed_texts.h"

#include <mutex>
#include <string>
#include <unordered_map>

namespace engine {
namespace {

// Looks texts up by view: a text asked for again is not copied into a key only to find it there.
struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};

template <class T>
using ByText = std::unordered_map<std::string, T, TextHash, std::equal_to<>>;

}  // namespace

std::shared_ptr<const JsonDocument> ParseContentText(std::string_view text) {
  static std::mutex mutex;
  static ByText<std::shared_ptr<const JsonDocument>> parsed;
  const std::lock_guard lock(mutex);
  if (const auto known = parsed.find(text); known != parsed.end()) return known->second;
  auto document = std::make_shared<const JsonDocument>(JsonDocument::Parse(text, true));
  parsed.emplace(std::string(text), document);
  return document;
}

Result<std::shared_ptr<const JsonDocument>> ParseContentTextWith(std::string_view file, std::string_view text,
                                                                 const ParameterValues& values) {
  using Parsed = Result<std::shared_ptr<const JsonDocument>>;
  // Each level start places the same groups with the same values (the frame of a level, its gates);
  // putting the values in and parsing the text again cost more than building what it describes.
  struct Applied {
    std::string source;  // the file's text the document was made from
    std::shared_ptr<const JsonDocument> document;
  };
  static std::mutex mutex;
  static ByText<Applied> applied;
  // Each name and value goes in with its length, so that no two sets of values make the same key.
  std::string key(file);
  for (const auto& [name, value] : values)
    for (const std::string& part : {name, value})
      key.append(1, '\0').append(std::to_string(part.size())).append(1, ':').append(part);
  const std::lock_guard lock(mutex);
  const auto known = applied.find(key);
  if (known != applied.end() && known->second.source == text) return Parsed::Ok(known->second.document);
  Result<std::string> put = ApplyParameters(file, text, values);
  if (!put) return Parsed::Fail(put.Error());
  auto document = std::make_shared<const JsonDocument>(JsonDocument::Parse(put.Value(), true));
  // An edited file takes the place of its earlier text: the earlier one is not asked for again.
  applied.insert_or_assign(std::move(key), Applied{std::string(text), document});
  return Parsed::Ok(std::move(document));
}

}  // namespace engine
