// Every export of the kernel library, called through the address the library exports under
// its plain name, with the pointer type (and so the calling convention) the public header
// declares for it.
#pragma once

#include <string>
#include <vector>

#include "figures.h"
#include "loaded_module.h"
#include "selection.h"
#include "stopwatch.h"

namespace hosted {

// One figure per export that processes pixels and that `only` keeps, on rows of
// `count` pixels; an export the library does not have is reported on stderr and left out.
std::vector<Figure> TimeKernels(const LoadedModule& library, int count, const BatchPlan& plan,
                                const Selection& only);

}  // namespace hosted
