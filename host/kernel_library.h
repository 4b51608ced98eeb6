// quillon loaded as a host loads it: at run time, from ../lib/libquillon.so beside the pixhost
// executable, with each export found by its name.
#pragma once

#include "shared_library.h"

namespace pixhost {

class KernelLibrary : public SharedLibrary {
  public:
    // Throws HostError when the library cannot be loaded.
    KernelLibrary();
};

}  // namespace pixhost
