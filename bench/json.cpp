// Reading the shipped content files (every scene and prefab, comments allowed) into documents and
// walking every value, and writing a save-sized record back in the classic layout.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/json/json_document.h"
#include "engine/json/json_writer.h"

namespace {

using namespace engine;

// Every file is read into memory before the timed loop starts, so disk access stays out of the
// measurement. Binary mode keeps the sizes equal to the bytes on disk.
std::vector<std::string> ContentTexts() {
  std::vector<std::string> texts;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(LONGSTRIDE_CONTENT_DIR)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    texts.push_back(text.str());
  }
  return texts;
}

// Counts the node itself plus everything below it, so an object whose one member is an array of
// two numbers gives 1 + 1 + 2 = 4.
size_t Walk(JsonNode node) {
  size_t count = 1;
  for (size_t i = 0; i < node.Size(); ++i)
    count += Walk(node.Kind() == JsonKind::Object ? node.MemberValue(i) : node.At(i));
  return count;
}

void ParseContent(benchmark::State& state) {
  const std::vector<std::string> texts = ContentTexts();
  size_t bytes = 0;
  for (const std::string& text : texts) bytes += text.size();
  for (auto _ : state) {
    size_t values = 0;
    // The temporary document lives until the end of this full expression, so it outlasts the walk
    // over its nodes.
    for (const std::string& text : texts) values += Walk(JsonDocument::Parse(text, true).Root());
    benchmark::DoNotOptimize(values);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(ParseContent);

void WriteClassicRecord(benchmark::State& state) {
  // Parsed once outside the loop, so that only the writing is timed.
  const JsonDocument save = JsonDocument::Parse(
      R"({"Game": {"Level": {"Value": 3}, "Coins": {"Value": 37}}, "Settings": {"Volume": {"Value": 0.8},
          "Name": {"Value": "Runner"}}, "TutorialData": {"Passed": {"Value": [1, 2, 3]}, "Tracks": [[0.5, 1.25]]}})");
  for (auto _ : state) {
    // A new writer for each pass keeps the output of one pass from adding to the next.
    JsonWriter writer(JsonFormat::Classic(2));
    writer.Value(save.Root());
    benchmark::DoNotOptimize(writer.Text().data());
  }
}
BENCHMARK(WriteClassicRecord);

}  // namespace

BENCHMARK_MAIN();
