// HazardHintLine: a trigger volume across the track where a level first brings a new kind of hazard.
// The runner's entry types the volume's line on the screen; it stays a few seconds, once per run.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/physics/collider.h"
#include "game/tutorial/tutorial_type_text.h"

class HazardHintLine : public engine::Component {
 public:
  /// What the line says.
  std::string lineText;
  /// The typed label that shows it (hidden until the runner comes).
  engine::Ref<Varnel::UI::Tutorial_TypeText> line;
  /// Scaled seconds the line stays, from the entry on (typing included).
  float showSeconds = 3.5f;

  /// The runner has entered the volume in this run.
  bool WasShown() const { return shown; }

  template <class F>
  void DeclareFields(F& f) {
    f("lineText", lineText);
    f("line", line);
    f("showSeconds", showSeconds);
  }

 protected:
  void OnFirstFrame() override;
  void OnTriggerContact(engine::Collider& other) override;

 private:
  engine::Routine HideLater();

  bool shown = false;
};
