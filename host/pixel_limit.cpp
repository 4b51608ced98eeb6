#include "pixel_limit.h"

#include <charconv>
#include <string>

#include "host_error.h"
#include "png_file.h"

namespace pixhost {

uint64_t MaxPixels(const ParsedArguments& arguments) {
    if (!arguments.Has(kMaxPixelsOption.name)) return kDefaultMaxPixels;
    const std::string& text = arguments.Required(kMaxPixelsOption.name);
    uint64_t limit = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, limit);
    if (text.empty() || error != std::errc() || stop != end || limit == 0) {
        throw UsageError("bad --max-pixels '" + text + "' (a whole number of pixels, at least 1)");
    }
    return limit;
}

}  // namespace pixhost
