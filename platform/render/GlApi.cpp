// Loading the GL entry points by name.
#include "platform/render/GlApi.h"

namespace engine {

// Expands the function list into one lookup per row, in list order, and stops at the first null. A
// false result therefore leaves the rows before it set and the rest as they were, so none of the
// table should be called.
bool GlApi::Load(void* (*lookup)(const char*), std::string* missing) {
#define EC_GL_LOAD(type, name)                                                                               \
    name = reinterpret_cast<type>(lookup("gl" #name));                                                       \
    if (!name) {                                                                                             \
        if (missing)                                                                                         \
            *missing = "gl" #name;                                                                           \
        return false;                                                                                        \
    }
    EC_GL_FUNCTIONS(EC_GL_LOAD)
#undef EC_GL_LOAD
    return true;
}

} // namespace engine
