// Tutorial_TypeText: a line typed into its label one character at a time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/enum_names.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/tutorial/tutorial_item.h"

namespace Varnel::UI {

class Tutorial_TypeText : public TutorialItem {
 public:
  /// How `time` is read: the seconds of each character, or of the whole line.
  enum class TimeType : uint8_t { TimeForEachChar, FullTime };

  /// The label typed into; the line is the label's text when the item is played (unless the label
  /// still shows part of the line typed before, which is then typed again whole).
  engine::Ref<engine::Text> text;
  /// Scaled seconds per character, or for the whole line (timeType).
  float time = 0.04f;
  TimeType timeType = TimeType::TimeForEachChar;

  /// Seconds one character takes for a line of `characters` characters.
  float StepSeconds(int characters) const;
  /// The line being typed (or typed last).
  const std::string& Line() const { return line; }

  template <class F>
  void DeclareFields(F& f) {
    f("text", text);
    f("time", time);
    f("timeType", timeType);
  }

 protected:
  engine::Routine Animation() override;

 private:
  std::string line;
  // What this item last put into the label: a label that still shows it was cut short mid-line.
  std::string typedSoFar;
};

/// Byte lengths of the first 1, 2, ... characters of a UTF-8 text (a character is never cut).
std::vector<size_t> CharacterEnds(const std::string& utf8);

ENGINE_ENUM_NAMES(Tutorial_TypeText::TimeType, TimeForEachChar, FullTime)

}  // namespace Varnel::UI
