/*
 * Registers the settings panel and the start-screen switcher as components that scene files can
 * use.
 */
#include "game/ui/settings_components.h"

#include "engine/content/component_registry.h"
#include "game/ui/settings_ui.h"
#include "game/ui/start_screen_ui.h"

void RegisterSettingsComponents() {
  ENGINE_REGISTER_COMPONENT(SettingsUI);
  ENGINE_REGISTER_COMPONENT(StartScreenUI);
}
