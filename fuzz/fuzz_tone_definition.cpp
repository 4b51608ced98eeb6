// The tone definition parser on arbitrary bytes: it must never read outside the file, and what
// it accepts must hold what the filter relies on (1..255 bands, names that stay inside the
// Filter folder, every luminance mapped to a band that exists).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tone_definition.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    const auto bands = tamarind::ParseToneDefinition(file);
    if (!bands) return 0;
    const std::size_t count = bands->patternNames.size();
    if (count < 1 || count > std::size_t(tamarind::kMaxToneBands)) std::abort();
    for (const std::string& name : bands->patternNames) {
        if (!tamarind::IsSafePatternName(name) || name.size() > tamarind::kMaxToneLineBytes) {
            std::abort();
        }
    }
    for (int value = 0; value < 256; ++value) {
        if (bands->bandOf[value] >= count) std::abort();
        if (bands->level[value] < 0 || bands->level[value] > 255) std::abort();
    }
    return 0;
}
