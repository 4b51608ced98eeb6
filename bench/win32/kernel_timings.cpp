#include "kernel_timings.h"

#include <algorithm>
#include <cstdint>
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

// A row that starts at a set offset within a 4 KiB page. The allocators differ (a 32-bit
// Windows heap gives 8-byte alignment, glibc 16, and each places successive blocks its own
// way), and two things follow from where rows lie: a 16-byte access at an 8-byte offset splits
// a cache line every fourth time, and a load whose address matches a pending store's in its
// low 12 bits waits for it (a source row 64 bytes behind the destination ran MMX_NormalBlend at
// 2416 Mpix/s instead of 2790). Placing the rows alike on both targets compares the code, not
// the allocators.
template <typename T>
class PlacedRow {
  public:
    static constexpr std::size_t kPage = 4096;
    PlacedRow(const std::vector<T>& values, std::size_t offsetInPage)
        : storage_(values.size() + 2 * kPage / sizeof(T)) {
        const auto address = reinterpret_cast<std::uintptr_t>(storage_.data());
        const std::size_t skip = (kPage + offsetInPage - address % kPage) % kPage;
        data_ = storage_.data() + skip / sizeof(T);
        std::copy(values.begin(), values.end(), data_);
    }
    T* data() { return data_; }

  private:
    std::vector<T> storage_;
    T* data_;
};

// Where each row starts within its page: every row a kernel reads lies 0.5 to 2.5 KiB ahead
// of every row it writes, so that its loads meet only stores still to come.
namespace page_offset {
constexpr std::size_t kOut = 0;
constexpr std::size_t kDestination = 1024;
constexpr std::size_t kSource = 1536;
constexpr std::size_t kMask = 2048;
constexpr std::size_t kCoverage = 2560;
}  // namespace page_offset

std::vector<uint8_t> MergeMask(int32_t count, std::mt19937& random) {
    std::vector<uint8_t> mask(count);
    for (uint8_t& byte : mask) byte = quillon::testing::RandomMaskByte(random, kMaskDensityPercent);
    return mask;
}

std::vector<int32_t> BrushCoverage(int32_t count, std::mt19937& random) {
    std::vector<int32_t> coverage(count);
    for (int32_t& value : coverage) value = int32_t(random() % 257);
    return coverage;
}

// The rows of every call: blended in place again and again, as the native benchmarks do, so
// the timed loop holds nothing but the call.
struct Rows {
    Rows(const bench::RowInputs& inputs, std::mt19937 random)
        : destination(inputs.destination, page_offset::kDestination),
          source(inputs.source, page_offset::kSource),
          out(inputs.destination, page_offset::kOut),
          table(inputs.table),
          mergeMask(MergeMask(int32_t(inputs.source.size()), random), page_offset::kMask),
          coverage(BrushCoverage(int32_t(inputs.source.size()), random), page_offset::kCoverage) {}
    PlacedRow<uint32_t> destination, source, out;
    std::vector<int32_t> table;
    PlacedRow<uint8_t> mergeMask;
    PlacedRow<int32_t> coverage;  // brush coverage 0..256
};

using Call = std::function<void()>;

Call CallOf(QuillonRowBlend kernel, Rows& rows, int32_t count) {
    return [=, &rows] {
        kernel(rows.destination.data(), rows.source.data(), count, rows.table.data());
    };
}
Call CallOf(QuillonRowBlendOneWeight kernel, Rows& rows, int32_t count) {
    return [=, &rows] { kernel(rows.destination.data(), rows.source.data(), count, 160); };
}
Call CallOf(QuillonMerge kernel, Rows& rows, int32_t count) {
    return [=, &rows] {
        kernel(rows.destination.data(), rows.source.data(), count, rows.mergeMask.data(),
               rows.out.data(), kMergeOpacity);
    };
}
Call CallOf(QuillonBrushPaint kernel, Rows& rows, int32_t count) {
    return [=, &rows] {
        kernel(count, rows.destination.data(), rows.source.data(), rows.coverage.data(),
               kBrushStrength);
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

std::vector<Figure> TimeKernels(const LoadedModule& library, int count, const BatchPlan& plan,
                                const Selection& only) {
    Rows rows(bench::RowInputs(count), std::mt19937(20261230u));
    std::vector<Figure> figures;
    const auto time = [&](const char* name, const void* address, const Call& call) {
        if (address == nullptr) {
            std::fprintf(stderr, "%s: no export %s\n", library.Path().c_str(), name);
            return;
        }
        if (!call || !only.Keeps(name)) return;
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
