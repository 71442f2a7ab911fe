/*
 * Writes the level number once, at creation; it reads -1 if no level has started yet.
 */
#include "game/ui/lvl_progress_bar.h"

#include <string>

#include "game/ui/level_ui.h"

void LvlProgressBar::Init() {
  CustomProgressBarUI::Init();
  if (engine::Text* label = lvlText.Get()) label->text = std::to_string(Varnel::UI::LevelUI::CurrentLvl);
}
