#include "test_catalogue.h"

#include <stdexcept>

#include "allocation.h"
#include "floating_point_state.h"
#include "progress.h"

namespace framework_test {

Log filterLog;

namespace {

using plugin::Pixel32;
using plugin::Surface;

int32_t Paint(Surface& surface, int32_t value) {
    ++filterLog.runs;
    surface.SetPixel(0, 0, static_cast<Pixel32>(value));
    return 0;
}

int32_t PaintRows(Surface& surface) {
    ++filterLog.runs;
    plugin::SurfaceSize size;
    surface.GetSize(&size);
    for (int32_t y = 0; y < size.height; ++y) {
        if (plugin::ReportProgress(0, plugin::Percent(y, size.height)) != 0) {
            return filterLog.lastResult = -1;
        }
        surface.SetPixel(0, y, static_cast<Pixel32>(y));
    }
    return filterLog.lastResult = 0;
}

int32_t Throw(Surface& surface) {
    ++filterLog.runs;
    surface.SetPixel(0, 0, 7);
    throw std::runtime_error("filter failed");
}

int32_t Buffered(Surface& surface) {
    ++filterLog.runs;
    plugin::SurfaceSize size;
    surface.GetSize(&size);
    plugin::WorkingBuffer<Pixel32> pixels(std::size_t(size.width) * size.height);
    const plugin::PixelRect whole{0, 0, size.width - 1, size.height - 1};
    surface.ReadRect(whole, pixels.data());
    for (Pixel32& pixel : pixels) pixel = ~pixel;
    surface.WriteRect(whole, pixels.data());
    return 0;
}

int32_t FloatState(Surface&) {
    ++filterLog.runs;
    filterLog.x87 = plugin::X87ControlWord();
    filterLog.sse = plugin::SseControlStatus();
    return 0;
}

int32_t Hidden(Surface&) {
    ++filterLog.runs;
    return 0;
}

constexpr plugin::ParamDescriptor kPaintParams[] = {{"value", -5, 5, 1}};
constexpr plugin::ParamDescriptor kHiddenParams[] = {{"first", 1, 2, 3}, {"second", 4, 5, 6}};

using plugin::NoArguments;
using plugin::Run;

constexpr std::tuple<int32_t> FirstValue(const int32_t* p) {
    return {p[0]};
}

constexpr plugin::FilterEntry kSlots[] = {
    {"Paint", kPaintParams, 1, Run<Paint, FirstValue>},
    {"PaintRows", {}, 0, Run<PaintRows, NoArguments>},
    {"Throw", {}, 0, Run<Throw, NoArguments>},
    {"Buffered", {}, 0, Run<Buffered, NoArguments>},
    {"FloatState", {}, 0, Run<FloatState, NoArguments>},
    {"Hidden", kHiddenParams, 0, Run<Hidden, NoArguments>},
};

// filter:parameter:value, so a test sees which index the name selected.
void FormatValue(int32_t filterIndex, int32_t paramIndex, int32_t value, char* text) {
    std::snprintf(text, plugin::kParamTextBytes, "%d:%d:%d", filterIndex, paramIndex, value);
}

constexpr plugin::Catalogue kWithHidden{kSlots, kVisible, FormatValue};
constexpr plugin::Catalogue kWithoutHidden{std::span(kSlots).first(kVisible), kVisible,
                                           FormatValue};
const plugin::Catalogue* current = &kWithHidden;

}  // namespace

void UseHiddenSlot(bool hidden) {
    current = hidden ? &kWithHidden : &kWithoutHidden;
}

}  // namespace framework_test

const plugin::Catalogue& plugin::PluginCatalogue() {
    return *framework_test::current;
}
