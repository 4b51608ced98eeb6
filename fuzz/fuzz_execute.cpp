// Execute and ProcessFilter of one plug-in on arbitrary runs, as a host could call them: any
// filter index (the unlisted slot included), 0..8 parameter values over the whole int32 range,
// images of 0..64 x 0..64 pixels with tile buffers, a progress callback that stops at any
// call, and an allocation that fails at any point. Whatever the run, the export returns 0,
// the record comes back with modified set and every host object in place, no pixel outside the
// dirty rectangle changes, Execute never reaches a callback, and nothing is left allocated.
// Built once per plug-in (both define the same exports): fuzz_execute_tamarind and
// fuzz_execute_rozadiv.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "allocation.h"
#include "catalogue.h"
#include "execute_work_scales.h"
#include "host_image.h"
#include "kvheap.h"
#include "platform.h"
#include "plugin_api.h"
#include "random.h"

namespace {

constexpr int32_t kMaxSide = 64;
constexpr int32_t kMaxValues = 8;
// A scaling parameter may take a value v on an image of a pixels while a * (|v| + 1)^2 stays
// within this: up to 1023 on 1 x 1, up to 15 on 64 x 64.
constexpr int64_t kWorkBudget = int64_t{1} << 20;
// Far beyond anything a filter can use: such values must be refused cheaply at any size.
constexpr int64_t kRefusedMagnitude = int64_t{1} << 24;

const char kUnlistedName[] = "?";

int32_t callbackCalls = 0;
int32_t cancelAtCall = -1;  // -1: never
int32_t allocationsLeft = -1;

int32_t PLUGIN_STDCALL Progress(int32_t, int32_t percent) {
    if (percent < 0 || percent > 99) std::abort();
    return ++callbackCalls == cancelAtCall ? 1 : 0;
}

void* FailingAllocator(std::size_t bytes) {
    if (allocationsLeft == 0) return nullptr;
    if (allocationsLeft > 0) --allocationsLeft;
    return std::malloc(bytes == 0 ? 1 : bytes);
}

bool ScalesWork(int32_t filter, int32_t param) {
    for (const fuzz_execute::WorkScale& scale : fuzz_execute::WorkScales()) {
        if (scale.filter == filter && scale.param == param) return true;
    }
    return false;
}

// Keeps a work-scaling value within the budget of the image's area, folding it when not.
int32_t Affordable(int32_t value, int64_t area) {
    const int64_t magnitude = std::abs(int64_t{value});
    if (magnitude >= kRefusedMagnitude) return value;
    const int64_t limit =
        static_cast<int64_t>(std::sqrt(double(kWorkBudget) / double(std::max<int64_t>(area, 1))));
    if (magnitude + 1 <= limit) return value;
    const int64_t folded = magnitude % limit;
    return static_cast<int32_t>(value < 0 ? -folded : folded);
}

int32_t DrawValue(FuzzedDataProvider& input, const plugin::ParamDescriptor* descriptor) {
    const int32_t minimum = descriptor != nullptr ? descriptor->minimum : 0;
    const int32_t maximum = descriptor != nullptr ? descriptor->maximum : 255;
    switch (input.ConsumeIntegralInRange<int>(0, 2)) {
        case 0:
            return input.ConsumeIntegralInRange<int32_t>(minimum, maximum);
        case 1:
            return input.ConsumeIntegralInRange<int32_t>(minimum - 16, maximum + 16);
        default:
            return input.ConsumeIntegral<int32_t>();
    }
}

struct Run {
    int32_t filter;
    const char* name;
    std::vector<int32_t> values;
};

Run DrawRun(FuzzedDataProvider& input, int64_t area) {
    const plugin::Catalogue& catalogue = plugin::PluginCatalogue();
    Run run;
    // One past the visible slots: a name listed nowhere, which selects the unlisted slot when
    // the plug-in has one.
    run.filter = input.ConsumeIntegralInRange<int32_t>(0, catalogue.visibleCount);
    run.name =
        run.filter < catalogue.visibleCount ? catalogue.slots[run.filter].name : kUnlistedName;
    const plugin::FilterEntry* entry =
        std::size_t(run.filter) < catalogue.slots.size() ? &catalogue.slots[run.filter] : nullptr;
    const int32_t count = input.ConsumeIntegralInRange<int32_t>(0, kMaxValues);
    for (int32_t i = 0; i < count; ++i) {
        const bool described = entry != nullptr && std::size_t(i) < entry->params.size();
        int32_t value = DrawValue(input, described ? &entry->params[i] : nullptr);
        if (ScalesWork(run.filter, i)) value = Affordable(value, area);
        run.values.push_back(value);
    }
    return run;
}

void FillPixels(FuzzedDataProvider& input, plugin_test::HostImage& image, int32_t width,
                int32_t height) {
    uint32_t state = input.ConsumeIntegral<uint32_t>();
    const bool flat = input.ConsumeBool();  // runs of one colour reach other branches
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            if (!flat || x == 0) state = state * 1103515245u + 12345u + (state >> 16);
            image.At(x, y) = state;
        }
    }
}

// Every pixel that differs from the lent one lies in the dirty rectangle, which stays inside
// the image (or empty).
void CheckDirtyRectangle(const SurfaceRecord& record, const std::vector<uint32_t>& before,
                         const std::vector<uint32_t>& after, int32_t width, int32_t height) {
    const bool empty = record.dirtyRight < record.dirtyLeft || record.dirtyBottom < record.dirtyTop;
    if (!empty && (record.dirtyLeft < 0 || record.dirtyTop < 0 || record.dirtyRight >= width ||
                   record.dirtyBottom >= height)) {
        std::abort();
    }
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const std::size_t i = std::size_t(y) * width + x;
            if (before[i] == after[i]) continue;
            if (empty || x < record.dirtyLeft || x > record.dirtyRight || y < record.dirtyTop ||
                y > record.dirtyBottom) {
                std::abort();
            }
        }
    }
}

}  // namespace

// A host's heap answers null when it has no block that large, and the plug-ins rely on that
// (the allocation fails, the filter leaves the image as it was); so does the fuzzed one.
extern "C" const char* __asan_default_options() {
    return "allocator_may_return_null=1";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The tone filter finds its definition and patterns in the demo's Filter folder.
    platform::SetHostExecutableFolderForTesting(QUILLON_ASSETS_FOLDER);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const int32_t width = input.ConsumeIntegralInRange<int32_t>(0, kMaxSide);
    const int32_t height = input.ConsumeIntegralInRange<int32_t>(0, kMaxSide);
    const int32_t tileBuffers = input.ConsumeIntegralInRange<int32_t>(0, 3);
    const bool useProgress = input.ConsumeBool();
    cancelAtCall = input.ConsumeIntegralInRange<int32_t>(-1, 80);
    const int32_t failAllocation = input.ConsumeIntegralInRange<int32_t>(-1, 12);
    const Run run = DrawRun(input, int64_t{width} * height);

    const int32_t liveBlocks = KVLiveBlockCount();
    {
        plugin_test::HostImage image(width, height, 0, tileBuffers);
        FillPixels(input, image, width, height);
        const std::vector<uint32_t> before = image.Pixels();

        plugin::SeedRandom(input.ConsumeIntegral<uint32_t>());
        allocationsLeft = failAllocation;
        plugin::SetAllocatorForTesting(FailingAllocator);
        callbackCalls = 0;
        const int32_t count = static_cast<int32_t>(run.values.size());
        const int32_t result =
            useProgress
                ? ProcessFilter(run.name, image.Record(), count, run.values.data(), Progress)
                : Execute(run.name, image.Record(), count, run.values.data());
        plugin::SetAllocatorForTesting(nullptr);

        if (result != 0 || image.Record()->modified != 1 || !image.HostObjectsIntact()) {
            std::abort();
        }
        if (!useProgress && callbackCalls != 0) std::abort();
        if (useProgress && cancelAtCall > 0 && callbackCalls > cancelAtCall) std::abort();
        const SurfaceRecord& lent = image.Lent();
        const SurfaceRecord& back = *image.Record();
        if (std::memcmp(&lent.header, &back.header, sizeof lent.header) != 0 ||
            std::memcmp(lent.reserved, back.reserved, sizeof lent.reserved) != 0 ||
            lent.stride != back.stride) {
            std::abort();
        }
        CheckDirtyRectangle(back, before, image.Pixels(), width, height);
    }
    // The tile buffers are the host's, and the tone filter's patterns went with their surfaces.
    if (KVLiveBlockCount() != liveBlocks || platform::LiveDibCount() != 0) std::abort();
    return 0;
}
