#include "game/tutorial/tutorial_type_text.h"

namespace Varnel::UI {

std::vector<size_t> CharacterEnds(const std::string& utf8) {
  std::vector<size_t> ends;
  for (size_t i = 1; i <= utf8.size(); ++i) {
    // A character ends where the next byte starts one (or the text ends): not a 10xxxxxx byte.
    if (i == utf8.size() || (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) ends.push_back(i);
  }
  return ends;
}

float Tutorial_TypeText::StepSeconds(int characters) const {
  if (timeType == TimeType::TimeForEachChar) return time;
  return characters > 0 ? time / static_cast<float>(characters) : 0;
}

engine::Routine Tutorial_TypeText::Animation() {
  engine::Text* label = text.Get();
  if (!label) co_return;
  // Played again before the end (or hidden mid-line), the label holds only part of the line.
  if (label->text != typedSoFar || typedSoFar.size() >= line.size()) line = label->text;
  typedSoFar.clear();
  label->text.clear();
  const std::vector<size_t> ends = CharacterEnds(line);
  const float step = StepSeconds(static_cast<int>(ends.size()));
  for (size_t end : ends) {
    co_await engine::WaitSeconds(step);
    typedSoFar = line.substr(0, end);
    if (engine::Text* typed = text.Get()) typed->text = typedSoFar;
  }
}

}  // namespace Varnel::UI
