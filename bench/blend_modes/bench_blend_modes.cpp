// The exports whose colour is not a plain lane formula (Multiply, Screen, the overlays, the
// burns and dodges, Hardlight, Softlight, Divide, the HLS modes, Deepen and Lighten) of every
// family, at each level, on 4096-pixel rows in L1, beside pixman compositing the same rows
// with MULTIPLY and HSL_HUE (a8r8g8b8 onto a8r8g8b8, no mask). Each iteration starts from the
// same destination row, so that no row drifts toward values that favour one mode.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "pixel_rate.h"
#include "quillon.h"
#include "simd_level.h"

#if defined(QUILLON_BENCH_PIXMAN)
#include <pixman.h>
#endif

namespace {

constexpr int32_t kRowLength = 4096;

struct Rows {
    Rows() : pristine(kRowLength), destination(kRowLength), source(kRowLength), mask(kRowLength) {
        std::mt19937 generator(7);
        for (int32_t i = 0; i < kRowLength; ++i) {
            pristine[i] = generator();
            source[i] = generator();
            mask[i] = int32_t(generator() % 257);
        }
        for (int alpha = 0; alpha < 256; ++alpha) table[alpha] = (alpha * 200 + 127) / 255;
        for (int32_t i = 0; i < kRowLength; ++i) maskBytes.push_back(uint8_t(generator() | 1));
    }
    void Restore() {
        std::memcpy(destination.data(), pristine.data(), sizeof(uint32_t) * kRowLength);
    }

    std::vector<uint32_t> pristine, destination, source;
    std::vector<int32_t> mask;
    std::vector<uint8_t> maskBytes;
    int32_t table[256];
};

Rows& SharedRows() {
    static Rows rows;
    return rows;
}

// One call of an export on the shared rows, whatever its signature.
void Call(QuillonRowBlend kernel, Rows& rows) {
    kernel(rows.destination.data(), rows.source.data(), kRowLength, rows.table);
}
void Call(QuillonBrushPaint kernel, Rows& rows) {
    kernel(kRowLength, rows.destination.data(), rows.source.data(), rows.mask.data(), 256);
}
void Call(QuillonMerge kernel, Rows& rows) {
    kernel(rows.destination.data(), rows.source.data(), kRowLength, rows.maskBytes.data(),
           rows.destination.data(), 200);
}

// Pixman's rate for an operator, measured once before the exports so that every export can be
// given as a ratio to it; 0 without pixman.
double gPixmanMultiply = 0, gPixmanHue = 0;

#if defined(QUILLON_BENCH_PIXMAN)
struct PixmanRows {
    PixmanRows(Rows& rows)
        : destination(pixman_image_create_bits(PIXMAN_a8r8g8b8, kRowLength, 1,
                                               rows.destination.data(), kRowLength * 4)),
          source(pixman_image_create_bits(PIXMAN_a8r8g8b8, kRowLength, 1, rows.source.data(),
                                          kRowLength * 4)) {}
    ~PixmanRows() {
        pixman_image_unref(destination);
        pixman_image_unref(source);
    }
    void Composite(pixman_op_t op) {
        pixman_image_composite32(op, source, nullptr, destination, 0, 0, 0, 0, 0, 0, kRowLength, 1);
    }
    pixman_image_t* destination;
    pixman_image_t* source;
};

void Pixman(benchmark::State& state, pixman_op_t op) {
    Rows& rows = SharedRows();
    PixmanRows images(rows);
    for (auto _ : state) {
        rows.Restore();
        images.Composite(op);
        benchmark::ClobberMemory();
    }
    bench::SetPixelRate(state, kRowLength);
}

// The best of a few timed runs, in pixels a second.
double PixmanRate(pixman_op_t op) {
    Rows& rows = SharedRows();
    PixmanRows images(rows);
    double best = 0;
    for (int run = 0; run < 20; ++run) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 50; ++i) {
            rows.Restore();
            images.Composite(op);
        }
        const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
        best = std::max(best, 50.0 * kRowLength / seconds.count());
    }
    return best;
}
#endif

bool IsHlsMode(std::string_view mode) {
    for (std::string_view hls : {"Hue", "Saturation", "Color", "Value"}) {
        if (mode.ends_with(hls) && !mode.ends_with("ColorBurn") && !mode.ends_with("ColorDodge")) {
            return true;
        }
    }
    return false;
}

bool IsMeasuredMode(std::string_view mode) {
    for (std::string_view measured :
         {"Multi", "Screen", "Overlay", "Burn", "Dodge", "light", "Divide", "Deepen", "Lighten"}) {
        if (mode.find(measured) != std::string_view::npos) return true;
    }
    return IsHlsMode(mode);
}

template <class Kernel>
void RegisterExport(const char* name, const char* mode, Kernel kernel) {
    if (!IsMeasuredMode(mode)) return;
    const double pixman = IsHlsMode(mode) ? gPixmanHue : gPixmanMultiply;
    const char* ratioName = IsHlsMode(mode) ? "x HSL_HUE" : "x MULTIPLY";
    for (const quillon::SimdLevel level : quillon::SupportedSimdLevels()) {
        const std::string label = std::string(name) + "/" + quillon::SimdLevelName(level);
        benchmark::RegisterBenchmark(label.c_str(), [=](benchmark::State& state) {
            quillon::ForceSimdLevelForTesting(level);
            Rows& rows = SharedRows();
            for (auto _ : state) {
                rows.Restore();
                Call(kernel, rows);
                benchmark::ClobberMemory();
            }
            bench::SetPixelRate(state, kRowLength);
            if (pixman > 0) {
                state.counters[ratioName] =
                    benchmark::Counter(double(kRowLength) * double(state.iterations()) / pixman,
                                       benchmark::Counter::kIsRate);
            }
        });
    }
}

void RegisterAll() {
#if defined(QUILLON_BENCH_PIXMAN)
    gPixmanMultiply = PixmanRate(PIXMAN_OP_MULTIPLY);
    gPixmanHue = PixmanRate(PIXMAN_OP_HSL_HUE);
    benchmark::RegisterBenchmark("pixman MULTIPLY", Pixman, PIXMAN_OP_MULTIPLY);
    benchmark::RegisterBenchmark("pixman HSL_HUE", Pixman, PIXMAN_OP_HSL_HUE);
#endif
#define QUILLON_BENCH_RowBlend(name, mode) RegisterExport(#name, #mode, &name);
#define QUILLON_BENCH_BrushPaint(name, mode) RegisterExport(#name, #mode, &name);
#define QUILLON_BENCH_Merge(name, mode) RegisterExport(#name, #mode, &name);
#define QUILLON_BENCH_RowBlendOneWeight(name, mode)
#define QUILLON_BENCH_ProcessorFeature(name, mode)
#define QUILLON_BENCH_MemoryClear(name, mode)
#define QUILLON_BENCH(signature, name, family, mode) QUILLON_BENCH_##signature(name, mode)
    QUILLON_EXPORTS(QUILLON_BENCH)
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RegisterAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
