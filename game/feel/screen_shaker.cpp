/*
 * Forwards to the CinemaScreenShaker singleton, using its default coefficient.
 */
#include "game/feel/screen_shaker.h"

#include "game/feel/cinema_screen_shaker.h"

void ScreenShaker::ShakeIt() {
  if (CinemaScreenShaker* shaker = CinemaScreenShaker::Instance())
    shaker->ShakeIt(CinemaScreenShaker::defaultConstCoeff);
}
