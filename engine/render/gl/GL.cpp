/*
 * Defines one function pointer for each entry of MB_GL_FUNCTIONS and looks it up through the
 * caller's getProc.
 */
#include "internal/GL.h"

#include <string>

namespace engine::gl {

#define MB_GL_DEFINE(type, name) type name = nullptr;
MB_GL_FUNCTIONS(MB_GL_DEFINE)
#undef MB_GL_DEFINE

bool Load(void* (*getProc)(const char*), const char** missing) {
#define MB_GL_LOAD(type, name)                                      \
    name = reinterpret_cast<type>(getProc("gl" #name));             \
    if (!name) {                                                    \
        if (missing) *missing = "gl" #name;                         \
        return false;                                               \
    }
    // Returns at the first name not found; pointers before it are already set.
    MB_GL_FUNCTIONS(MB_GL_LOAD)
#undef MB_GL_LOAD
    return true;
}

}  // namespace engine::gl
