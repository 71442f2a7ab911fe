// Fuzzes the JSON reader's places: for any text that reads (comments allowed), every value cut out of
// the text by its offsets reads as the same value, every member name's text reads as its name, and
// the document written again reads back to the same text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/json/json_document.h"
#include "engine/json/json_writer.h"

namespace {

using namespace engine;

std::string Written(JsonNode node) {
  JsonWriter writer(JsonFormat::Classic(0));
  writer.Value(node);
  return writer.Text();
}

void Check(std::string_view text, JsonNode node, int depth) {
  if (node.Begin() >= node.End() || node.End() > text.size()) std::abort();
  // Deep trees are checked near the top only: each level re-reads the text below it.
  if (depth > 6) return;
  const JsonDocument own = JsonDocument::Parse(text.substr(node.Begin(), node.End() - node.Begin()), true);
  if (!own.Ok() || Written(own.Root()) != Written(node)) std::abort();
  for (size_t i = 0; i < node.Size(); ++i) {
    const bool object = node.Kind() == JsonKind::Object;
    const JsonNode child = object ? node.MemberValue(i) : node.At(i);
    if (object) {
      if (child.NameBegin() >= child.NameEnd() || child.NameEnd() > child.Begin()) std::abort();
      const JsonDocument name =
          JsonDocument::Parse(text.substr(child.NameBegin(), child.NameEnd() - child.NameBegin()));
      if (!name.Ok() || name.Root().String() != node.MemberName(i)) std::abort();
    }
    Check(text, child, depth + 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const JsonDocument document = JsonDocument::Parse(text, true);
  if (!document.Ok()) {
    if (document.Error().empty()) std::abort();
    return 0;
  }
  Check(text, document.Root(), 0);
  const std::string written = Written(document.Root());
  const JsonDocument again = JsonDocument::Parse(written);
  if (!again.Ok() || Written(again.Root()) != written) std::abort();
  return 0;
}
