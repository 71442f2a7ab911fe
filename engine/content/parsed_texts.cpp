#include "engine/content/parsed_texts.h"

#include <mutex>
#include <string>
#include <unordered_map>

namespace engine {

std::shared_ptr<const JsonDocument> ParseContentText(std::string_view text) {
  static std::mutex mutex;
  static std::unordered_map<std::string, std::shared_ptr<const JsonDocument>> parsed;
  const std::lock_guard lock(mutex);
  std::string key(text);
  if (const auto known = parsed.find(key); known != parsed.end()) return known->second;
  auto document = std::make_shared<const JsonDocument>(JsonDocument::Parse(text, true));
  parsed.emplace(std::move(key), document);
  return document;
}

}  // namespace engine
