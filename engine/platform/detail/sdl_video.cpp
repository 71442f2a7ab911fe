/*
 * Counts the users of SDL's video subsystem in state shared by the whole process, so that only the
 * first Acquire starts it and only the last Release stops it. Each successful Acquire needs one
 * Release; a failed one does not count. There is no locking.
 */
#include "engine/platform/detail/sdl_video.h"

#include <SDL2/SDL.h>

namespace engine {
namespace {
int users = 0;
std::string running;
}  // namespace

Status SdlVideo::Acquire(const std::string& driver) {
  if (users > 0) {
    if (driver != running)
      return Status::Fail("SDL video already runs the '" + (running.empty() ? std::string("default") : running) +
                          "' driver");
    ++users;
    return Status::Ok();
  }
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) return Status::Fail(std::string("SDL: ") + SDL_GetError());
  if (SDL_VideoInit(driver.empty() ? nullptr : driver.c_str()) != 0) {
    // Copied before the clean-up, because later SDL calls can replace the message.
    const std::string error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    return Status::Fail("SDL video" + (driver.empty() ? std::string() : " (" + driver + ")") + ": " + error);
  }
  running = driver;
  users = 1;
  return Status::Ok();
}

void SdlVideo::Release() {
  if (users == 0 || --users > 0) return;
  SDL_VideoQuit();
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
  running.clear();
}

}  // namespace engine
