/*
 * Fills the shared GL function pointers from the current context and remembers whether the last
 * attempt found them all.
 */
#include "platform/render/GlFunctions.h"

#include <SDL2/SDL_video.h>

namespace hush::gl {

namespace {
bool g_loaded = false;
}

bool Load(std::string& error) {
    bool ok = true;
// Only the first missing name goes into error, but the remaining pointers are still looked up;
// error is left untouched on success.
#define HUSH_GL_LOAD(name, NAME)                                                                     \
    name = reinterpret_cast<PFNGL##NAME##PROC>(SDL_GL_GetProcAddress("gl" #name));                   \
    if (!name && ok) {                                                                               \
        ok = false;                                                                                  \
        error = "OpenGL function gl" #name " is not available (an OpenGL 3.3 core context is needed)"; \
    }
    HUSH_GL_FUNCTIONS(HUSH_GL_LOAD)
#undef HUSH_GL_LOAD
    g_loaded = ok;
    return ok;
}

bool Loaded() { return g_loaded; }

}  // namespace hush::gl
