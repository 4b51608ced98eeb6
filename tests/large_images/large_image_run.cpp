// The opt-in large-image check (./run test --large): one filter of a plug-in, loaded as a host
// loads it, run once on a 20 000 x 20 000 image with cheap values, printing its time and the
// process's peak resident size. One filter per process, so each peak is that filter's own.
//   large_image_run PLUGIN FILTER_INDEX
// Exits 0 after a run, 2 when the plug-in has no filter of that index, 1 on any other failure.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host_image.h"
#include "loaded_plugin.h"
#include "plugin_api.h"

namespace {

constexpr int32_t kSide = 20000;

// The peak resident size so far, in MiB, from the kernel's own count.
long PeakResidentMiB() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr) return -1;
    char line[256];
    long kib = -1;
    while (std::fgets(line, sizeof line, status) != nullptr) {
        if (std::sscanf(line, "VmHWM: %ld kB", &kib) == 1) break;
    }
    std::fclose(status);
    return kib < 0 ? -1 : kib / 1024;
}

// Each parameter's minimum, except where the minimum runs nothing: a bleed needs a size of 2
// (a disc of one offset) to visit every pixel.
std::vector<int32_t> CheapValues(PluginEnumParams enumParams, const char* filter,
                                 bool neighbourhood, int32_t index) {
    std::vector<int32_t> values;
    char name[PLUGIN_NAME_BYTES];
    int32_t minimum = 0, maximum = 0, value = 0;
    while (enumParams(filter, name, &minimum, &maximum, &value, int32_t(values.size())) == 0) {
        values.push_back(minimum);
    }
    constexpr int32_t kBleed = 4;
    if (neighbourhood && index == kBleed && values.size() == 2) values[1] = 2;
    return values;
}

int32_t PLUGIN_STDCALL KeepGoing(int32_t, int32_t) {
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: large_image_run PLUGIN FILTER_INDEX\n");
        return 1;
    }
    const plugin_test::LoadedPlugin plugin(argv[1]);
    const auto enumFilter = plugin.Find<PluginEnumFilter>("EnumFilter");
    const auto enumParams = plugin.Find<PluginEnumParams>("EnumParams");
    const auto processFilter = plugin.Find<PluginProcessFilter>("ProcessFilter");
    if (enumFilter == nullptr || enumParams == nullptr || processFilter == nullptr) {
        std::fprintf(stderr, "%s: not a plug-in\n", argv[1]);
        return 1;
    }
    const int32_t index = std::atoi(argv[2]);
    char name[PLUGIN_NAME_BYTES] = {};
    if (enumFilter(name, index) != 0) return 2;
    const bool neighbourhood = std::strstr(argv[1], "Rozadiv") != nullptr;
    const std::vector<int32_t> values = CheapValues(enumParams, name, neighbourhood, index);

    plugin_test::HostImage image(kSide, kSide);
    uint32_t state = 1;
    for (int32_t y = 0; y < kSide; ++y) {
        for (int32_t x = 0; x < kSide; ++x) image.At(x, y) = state = state * 69069u + 12345u;
    }
    const long imageMiB = PeakResidentMiB();
    const auto start = std::chrono::steady_clock::now();
    processFilter(name, image.Record(), int32_t(values.size()), values.data(), KeepGoing);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const SurfaceRecord& record = *image.Record();
    std::printf("filter %2d: %7.2f s, peak %6ld MiB (image %ld MiB), dirty %d,%d..%d,%d\n", index,
                seconds, PeakResidentMiB(), imageMiB, record.dirtyLeft, record.dirtyTop,
                record.dirtyRight, record.dirtyBottom);
    return image.HostObjectsIntact() ? 0 : 1;
}
