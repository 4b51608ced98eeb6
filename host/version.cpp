#include "version.h"

// The build defines QUILLON_VERSION from the project's one version.
#ifndef QUILLON_VERSION
#error "QUILLON_VERSION must be defined by the build"
#endif

namespace pixhost {

const char* ProjectVersion() {
    return QUILLON_VERSION;
}

}  // namespace pixhost
