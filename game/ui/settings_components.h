// Registration of the start screen's between-runs screens (settings panel, start-screen items).
#pragma once

/// SettingsUI and StartScreenUI.
void RegisterSettingsComponents();
