// The page of the plug-ins' filters, made from what each plug-in answers a host.
#pragma once

#include <string>

namespace reference {

// Opens both plug-ins by path; throws std::runtime_error when one cannot be opened or its
// filters and the descriptions here no longer match.
std::string FiltersPage(const std::string& tamarindPath, const std::string& rozadivPath);

}  // namespace reference
