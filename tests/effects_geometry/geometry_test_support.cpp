#include "geometry_test_support.h"

#include <cstdlib>

#include "allocation.h"
#include "plugin_api.h"
#include "random.h"

namespace geometry_test {

std::string FilterName(int32_t filter) {
    char name[PLUGIN_NAME_BYTES] = {};
    EnumFilter(name, filter);
    return name;
}

void RunFilter(int32_t filter, HostImage& image, const std::vector<int32_t>& values) {
    Execute(FilterName(filter).c_str(), image.Record(), static_cast<int32_t>(values.size()),
            values.data());
}

std::vector<int32_t> RunReporting(int32_t filter, HostImage& image,
                                  const std::vector<int32_t>& values, int32_t cancelAtCall) {
    plugin_test::callbackLog = {};
    plugin_test::callbackLog.cancelAtCall = cancelAtCall;
    ProcessFilter(FilterName(filter).c_str(), image.Record(), static_cast<int32_t>(values.size()),
                  values.data(), plugin_test::RecordingCallback);
    return plugin_test::ReportedPercents();
}

void Fill(HostImage& image, const std::function<Pixel32(int32_t x, int32_t y)>& pixelAt) {
    const SurfaceBitmapHeader& header = image.Record()->header;
    for (int32_t y = 0; y < header.height; ++y) {
        for (int32_t x = 0; x < header.width; ++x) image.At(x, y) = pixelAt(x, y);
    }
}

Pixel32 PositionPixel(int32_t x, int32_t y) {
    return MakePixel(x, y, 3 * x + 5 * y, 255);
}

void FillNoise(HostImage& image, uint32_t seed) {
    uint32_t state = seed;
    Fill(image, [&](int32_t, int32_t) {
        state = state * 1664525u + 1013904223u;
        return state;
    });
}

std::vector<Pixel32> Row(HostImage& image, int32_t y) {
    std::vector<Pixel32> row;
    for (int32_t x = 0; x < image.Record()->header.width; ++x) row.push_back(image.At(x, y));
    return row;
}

namespace {
std::vector<int32_t> script;
std::size_t taken = 0;

int32_t NextScripted() {
    return taken < script.size() ? script[taken++] : (++taken, 0);
}

int32_t allocationsLeft = 0;

void* FailWhenUsedUp(std::size_t bytes) {
    if (allocationsLeft == 0) return nullptr;
    --allocationsLeft;
    return std::malloc(bytes == 0 ? 1 : bytes);
}
}  // namespace

ScriptedDraws::ScriptedDraws(std::vector<int32_t> draws) {
    script = std::move(draws);
    taken = 0;
    plugin::SetRandomSourceForTesting(NextScripted);
}

ScriptedDraws::~ScriptedDraws() {
    plugin::SetRandomSourceForTesting(nullptr);
}

int32_t ScriptedDraws::Taken() const {
    return static_cast<int32_t>(taken);
}

FailingAllocations::FailingAllocations(int32_t successes) {
    allocationsLeft = successes;
    plugin::SetAllocatorForTesting(FailWhenUsedUp);
}

FailingAllocations::~FailingAllocations() {
    plugin::SetAllocatorForTesting(nullptr);
}

}  // namespace geometry_test
