#include "kernel_library.h"

#include "library_folder.h"

namespace pixhost {

KernelLibrary::KernelLibrary() : SharedLibrary(LibraryFolder() / "libquillon.so", "quillon") {}

}  // namespace pixhost
