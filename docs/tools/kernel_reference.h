// The page of quillon's exports, made from the export list.
#pragma once

#include <string>

namespace reference {

// Throws std::runtime_error when an export has no text here, or a text belongs to no export.
std::string KernelExportsPage();

}  // namespace reference
