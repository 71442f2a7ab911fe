// TutorialController: hides its tutorial items at its first frame and shows none; it follows the
// level events of the game flow and records the tutorial as passed in the save data when a level ends.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/tutorial/tutorial_item.h"

namespace Varnel::UI {

class TutorialController : public engine::Component {
 public:
  /// The items this controller hides.
  std::vector<engine::Ref<TutorialItem>> tutorialItems;
  /// The number recorded as passed at a level end.
  int currentTutorialNumber = 0;

  template <class F>
  void DeclareFields(F& f) {
    f("tutorialItems", tutorialItems);
    f("currentTutorialNumber", currentTutorialNumber);
  }

 protected:
  /// Subscribes to the level start and end of GameC (which must be registered), then hides the items.
  void OnFirstFrame() override;
  void OnDestroy() override;

 private:
  /// Level start: leaves the event; shows nothing.
  void ShowTutorial(int levelNumber);
  /// Level end: leaves the event, appends currentTutorialNumber to the passed list and saves at once.
  void Pass(bool playerWin);

  engine::Connection levelStartConnection;
  engine::Connection levelEndConnection;
};

}  // namespace Varnel::UI
