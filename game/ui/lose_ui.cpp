/*
 * Ties the restart to hiding: a click runs Hide, which starts the fade-out and asks for the
 * restart without waiting for the fade to end.
 */
#include "game/ui/lose_ui.h"

#include "game/core/game_c.h"

void LoseUI::Show() {
  CanvasGroupUI::Show();
  if (engine::Button* b = button.Get()) b->interactable = true;
}

void LoseUI::Hide() {
  CanvasGroupUI::Hide();
  // Disabled at once, so a second click during the fade cannot restart again.
  if (engine::Button* b = button.Get()) b->interactable = false;
  if (GameC* game = GameC::Instance()) game->RestartLevel();
}

void LoseUI::OnFirstFrame() {
  engine::Button* b = button.Get();
  if (!b) return;
  clickConnection = b->onClick.Subscribe([this] { Hide(); });
}

void LoseUI::OnDestroy() { clickConnection.Reset(); }
