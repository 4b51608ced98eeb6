// The screen tone filter reads its bands and patterns from Filter/tone_def.txt beside the
// executable of its host. Without that file it leaves the image as it was and its interface
// cannot say why, so pixhost looks for the file first and says what is missing.
#pragma once

#include <string_view>

#include "plugin_library.h"

namespace pixhost {

// Throws HostError when the filter is the screen tone filter and its definition file is not
// there; does nothing for every other filter.
void RequireToneDefinition(std::string_view plugin, const PluginFilter& filter);

}  // namespace pixhost
