#include <SDL.h>

namespace sg {
bool SdlAvailable() { return SDL_WasInit(0) == 0; }
}  // namespace sg
