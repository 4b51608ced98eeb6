// Every kernel export may run on many threads at once on distinct rows: eight threads share
// the rows of one export, and every row comes out as it does when one thread does them all.
// In the ThreadSanitizer tree this also shows that no kernel touches state another call uses.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "kernel_rows.h"
#include "level_guard.h"
#include "quillon.h"
#include "simd_level.h"

namespace {

using quillon::testing::EdgeBiasedRows;

constexpr int32_t kThreads = 8;
constexpr int32_t kRows = 64;    // per export, shared out among the threads
constexpr int32_t kCount = 131;  // whole vector steps and a tail
constexpr int32_t kGuard = 3;    // pixels past the count, never written

// The rows of one export's calls: row i of every buffer belongs to call i alone; the opacity
// table is read by all.
struct Rows {
    explicit Rows(uint32_t seed) : table(quillon::testing::HostOpacityTable(200)) {
        EdgeBiasedRows random(seed, EdgeBiasedRows::kSseSuiteStyle);
        for (int32_t i = 0; i < kRows; ++i) {
            destination.push_back(random.Row(kCount + kGuard));
            source.push_back(random.Row(kCount + kGuard));
            out.push_back(random.Row(kCount + kGuard));
            std::vector<uint8_t> bytes(kCount + kGuard);
            std::vector<int32_t> coverage(kCount + kGuard);
            for (int32_t x = 0; x < kCount + kGuard; ++x) {
                bytes[x] = uint8_t(random.Byte());
                coverage[x] = random.Below(257);
            }
            maskBytes.push_back(bytes);
            coverageMask.push_back(coverage);
        }
        returned.assign(kRows, 0);
    }

    bool operator==(const Rows&) const = default;

    std::vector<int32_t> table;
    std::vector<std::vector<uint32_t>> destination, source, out;
    std::vector<std::vector<uint8_t>> maskBytes;
    std::vector<std::vector<int32_t>> coverageMask;
    std::vector<uint64_t> returned;
};

// One call on row i, for each argument list of the export list.
void Call(QuillonRowBlend kernel, Rows& rows, int32_t i) {
    kernel(rows.destination[i].data(), rows.source[i].data(), kCount, rows.table.data());
}
void Call(QuillonRowBlendOneWeight kernel, Rows& rows, int32_t i) {
    kernel(rows.destination[i].data(), rows.source[i].data(), kCount, 37 + i);
}
void Call(QuillonMerge kernel, Rows& rows, int32_t i) {
    rows.returned[i] = uint32_t(kernel(rows.destination[i].data(), rows.source[i].data(), kCount,
                                       rows.maskBytes[i].data(), rows.out[i].data(), 3 * i));
}
void Call(QuillonBrushPaint kernel, Rows& rows, int32_t i) {
    kernel(kCount, rows.destination[i].data(), rows.source[i].data(), rows.coverageMask[i].data(),
           4 * i);
}
void Call(QuillonProcessorFeature kernel, Rows& rows, int32_t i) {
    rows.returned[i] = uint32_t(kernel());
}
void Call(QuillonMemoryClear kernel, Rows& rows, int32_t i) {
    void* start = rows.destination[i].data();
    void* end = kernel(start, 7 * i, uint32_t(4 * kCount - i));
    rows.returned[i] = uint64_t(static_cast<uint8_t*>(end) - static_cast<uint8_t*>(start));
}

using RowCall = void (*)(Rows& rows, int32_t i);

struct KernelExport {
    const char* name;
    RowCall call;
};

void PrintTo(const KernelExport& kernel, std::ostream* out) {
    *out << kernel.name;
}

#define KERNEL_EXPORT(signature, name, family, mode) \
    {#name, [](Rows& rows, int32_t i) { Call(name, rows, i); }},
const KernelExport kExports[] = {QUILLON_EXPORTS(KERNEL_EXPORT)};
#undef KERNEL_EXPORT

class KernelOnThreads : public ::testing::TestWithParam<KernelExport> {};

TEST_P(KernelOnThreads, RowsOnEightThreadsComeOutAsOnOne) {
    for (const quillon::SimdLevel level : quillon::SupportedSimdLevels()) {
        SCOPED_TRACE(quillon::SimdLevelName(level));
        const quillon::testing::LevelGuard forced(level);
        const RowCall call = GetParam().call;
        Rows alone(11);
        for (int32_t i = 0; i < kRows; ++i) call(alone, i);

        Rows shared(11);
        std::vector<std::thread> threads;
        for (int32_t t = 0; t < kThreads; ++t) {
            threads.emplace_back([&shared, call, t] {
                for (int32_t i = t; i < kRows; i += kThreads) call(shared, i);
            });
        }
        for (std::thread& thread : threads) thread.join();
        EXPECT_TRUE(shared == alone);
    }
}

INSTANTIATE_TEST_SUITE_P(Exports, KernelOnThreads, ::testing::ValuesIn(kExports),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
