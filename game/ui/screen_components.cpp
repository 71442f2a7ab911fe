/*
 * Adds the screen classes to the component registry so that scene files can use them. The calls
 * keep no state here and do not refer to one another. Each class is passed to the macro as a type,
 * namespace included where it has one, so a new entry also needs its header among the includes.
 */
#include "game/ui/screen_components.h"

#include "engine/content/component_registry.h"
#include "game/ui/canvas_group_ui.h"
#include "game/ui/custom_progress_bar_ui.h"
#include "game/ui/level_ui.h"
#include "game/ui/loading_screen.h"
#include "game/ui/lose_ui.h"
#include "game/ui/lvl_progress_bar.h"
#include "game/ui/menu_ui.h"
#include "game/ui/progress_bar.h"
#include "game/ui/stage.h"
#include "game/ui/stage_demo_form.h"
#include "game/ui/stage_progress.h"
#include "game/ui/stars_ui.h"
#include "game/ui/start_form.h"
#include "game/ui/ui_scale_animation.h"
#include "game/ui/win_ui.h"

void RegisterScreenComponents() {
  ENGINE_REGISTER_COMPONENT(CustomProgressBarUI);
  ENGINE_REGISTER_COMPONENT(LvlProgressBar);
  ENGINE_REGISTER_COMPONENT(Varnel::UI::ProgressBar);
  ENGINE_REGISTER_COMPONENT(Varnel::UI::LevelUI);
  ENGINE_REGISTER_COMPONENT(Varnel::UI::StarsUI);
  ENGINE_REGISTER_COMPONENT(StageProgress);
  ENGINE_REGISTER_COMPONENT(Stage);
  ENGINE_REGISTER_COMPONENT(StartForm);
  ENGINE_REGISTER_COMPONENT(StageDemoForm);
  ENGINE_REGISTER_COMPONENT(LoadingScreen);
  ENGINE_REGISTER_COMPONENT(CanvasGroupUI);
  ENGINE_REGISTER_COMPONENT(WinUI);
  ENGINE_REGISTER_COMPONENT(LoseUI);
  ENGINE_REGISTER_COMPONENT(MenuUI);
  ENGINE_REGISTER_COMPONENT(UiScaleAnimation);
}
