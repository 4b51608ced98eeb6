#include "display_formats.h"

#include "catalogue.h"
#include "filter_index.h"

namespace tamarind {

void FormatValue(int32_t filterIndex, int32_t paramIndex, int32_t value, char* text) {
    const bool rotation = filterIndex == kRotateVertical || filterIndex == kRotateHorizontal;
    if (rotation && paramIndex != 0) {
        plugin::FormatText(text, "%3.1lf", value * 0.001 * 100.0);
    } else if (filterIndex == kScreenTone && paramIndex == 0) {
        plugin::FormatText(text, "%s", value == 1 ? "on" : "off");
    } else {
        plugin::FormatText(text, "%3d", value);
    }
}

}  // namespace tamarind
