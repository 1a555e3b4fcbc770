// Mesa unloads its driver when the last GL context closes; the leak checker then cannot
// name the library its allocations came from. Keeping it loaded lets tests/lsan.supp
// match Mesa's own leaks by library name.
#include <dlfcn.h>

#include <initializer_list>

namespace {
const bool kKept = [] {
    for (const char* lib : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "libEGL_mesa.so.0", "libGLX_mesa.so.0"})
        dlopen(lib, RTLD_NOW | RTLD_NODELETE);
    return true;
}();
}  // namespace

// The same rule as tests/lsan.supp, so that a plain sanitizer run of this program applies it.
extern "C" const char* __lsan_default_suppressions() { return "leak:swrast_dri.so\n"; }
