// FirstRunHint: the first run's lesson in how to play. Before the first touch it plays its tap prompt;
// once the run has started it plays its drag hint until the finger has steered far enough. When the
// player has done both, the save remembers it (TutorialShown) and the hints never come again.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/tutorial/tutorial_item.h"

class FirstRunHint : public engine::Component {
 public:
  /// Played until the first touch ("tap to start").
  engine::Ref<Varnel::UI::TutorialItem> tapPrompt;
  /// Played from the run's start until the player has dragged dragDistance ("hold and drag").
  engine::Ref<Varnel::UI::TutorialItem> dragHint;
  /// Sideways drag that counts as steering, in pixels of the 1080 x 1920 reference screen.
  float dragDistance = 160;

  /// The first touch has come (or the hints were passed before).
  bool HasTapped() const { return tapped; }
  /// The player has steered far enough (or the hints were passed before).
  bool HasDragged() const { return dragged; }

  template <class F>
  void DeclareFields(F& f) {
    f("tapPrompt", tapPrompt);
    f("dragHint", dragHint);
    f("dragDistance", dragDistance);
  }

 protected:
  /// Hides both hints, then plays the tap prompt unless the save says the hints were passed.
  void OnFirstFrame() override;
  void OnDestroy() override;

 private:
  void Touched();
  void Dragged(const engine::Vector2& delta);
  /// Plays the drag hint once the run has started, if the player has not steered already.
  engine::Routine ShowDragHintWhenRunning();
  /// Both done: stops listening and remembers it in the save.
  void Passed();

  bool tapped = false;
  bool dragged = false;
  float sideways = 0;
  engine::Connection touchConnection;
  engine::Connection dragConnection;
};
