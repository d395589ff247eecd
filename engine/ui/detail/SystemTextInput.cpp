/*
 * Starts or stops SDL text input, but only while SDL's video subsystem is up.
 */
#include "engine/ui/detail/SystemTextInput.h"

#include <SDL.h>

namespace eng::detail {

void setSystemTextInput(bool on, bool headless) {
    if (headless || SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return;
    }
    if (on) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

}  // namespace eng::detail
