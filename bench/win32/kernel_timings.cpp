#include "kernel_timings.h"

#include <cstdio>
#include <functional>
#include <random>

#include "kernel_rows.h"
#include "quillon.h"
#include "row_inputs.h"

namespace hosted {
namespace {

constexpr int32_t kBrushStrength = 256;
constexpr int32_t kMergeOpacity = 200;
constexpr int kMaskDensityPercent = 75;

// The rows of every call: blended in place again and again, as the native benchmarks do, so
// the timed loop holds nothing but the call.
struct Rows {
    explicit Rows(int32_t count) : inputs(count), out(count), mergeMask(count), coverage(count) {
        std::mt19937 random(20261230u);
        for (uint8_t& byte : mergeMask) {
            byte = quillon::testing::RandomMaskByte(random, kMaskDensityPercent);
        }
        for (int32_t& value : coverage) value = int32_t(random() % 257);
    }
    bench::RowInputs inputs;
    std::vector<uint32_t> out;
    std::vector<uint8_t> mergeMask;
    std::vector<int32_t> coverage;  // brush coverage 0..256
};

using Call = std::function<void()>;

Call CallOf(QuillonRowBlend kernel, Rows& rows, int32_t count) {
    return [=, &rows] {
        kernel(rows.inputs.destination.data(), rows.inputs.source.data(), count,
               rows.inputs.table.data());
    };
}
Call CallOf(QuillonRowBlendOneWeight kernel, Rows& rows, int32_t count) {
    return [=, &rows] {
        kernel(rows.inputs.destination.data(), rows.inputs.source.data(), count, 160);
    };
}
Call CallOf(QuillonMerge kernel, Rows& rows, int32_t count) {
    return [=, &rows] {
        kernel(rows.inputs.destination.data(), rows.inputs.source.data(), count,
               rows.mergeMask.data(), rows.out.data(), kMergeOpacity);
    };
}
Call CallOf(QuillonBrushPaint kernel, Rows& rows, int32_t count) {
    return [=, &rows] {
        kernel(count, rows.inputs.destination.data(), rows.inputs.source.data(),
               rows.coverage.data(), kBrushStrength);
    };
}
// The fill of a row's bytes.
Call CallOf(QuillonMemoryClear kernel, Rows& rows, int32_t count) {
    return [=, &rows] { kernel(rows.out.data(), 0x5A, uint32_t(count) * 4); };
}
// Processor identification has no pixels.
Call CallOf(QuillonProcessorFeature, Rows&, int32_t) {
    return nullptr;
}

}  // namespace

std::vector<Figure> TimeKernels(const LoadedModule& library, int count, const BatchPlan& plan) {
    Rows rows(count);
    std::vector<Figure> figures;
    const auto time = [&](const char* name, const void* address, const Call& call) {
        if (address == nullptr) {
            std::fprintf(stderr, "%s: no export %s\n", library.Path().c_str(), name);
            return;
        }
        if (!call) return;
        const double seconds = BestSecondsPerCall(call, plan);
        figures.push_back({"kernel", name, count, double(count) / seconds / 1e6});
    };
#define HOSTED_TIME_EXPORT(signature, name, family, mode)               \
    {                                                                   \
        const auto kernel = library.Find<Quillon##signature>(#name);    \
        time(#name, reinterpret_cast<const void*>(kernel),              \
             kernel != nullptr ? CallOf(kernel, rows, count) : Call{}); \
    }
    QUILLON_EXPORTS(HOSTED_TIME_EXPORT)
#undef HOSTED_TIME_EXPORT
    return figures;
}

}  // namespace hosted
