#pragma once
// SDL key codes to the engine's KeyCode (layout-aware, as the game's key names are).

#include <SDL2/SDL_keycode.h>

#include "engine/input/key_code.h"

namespace engine {
KeyCode KeyFromSdl(SDL_Keycode key);
}
