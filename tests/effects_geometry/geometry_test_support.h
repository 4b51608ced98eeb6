// What the geometric filter tests share: running a filter as the host does (by its listed
// name, through Execute or ProcessFilter), fixture images whose pixels tell where they came
// from, fixed generator draws and allocations that fail.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "callback_recorder.h"
#include "host_image.h"
#include "pixel.h"

namespace geometry_test {

using plugin::MakePixel;
using plugin::Pixel32;
using plugin_test::HostImage;

constexpr Pixel32 kBackground = 0x00FFFFFF;  // transparent white

std::string FilterName(int32_t filter);

// Execute: no progress reports.
void RunFilter(int32_t filter, HostImage& image, const std::vector<int32_t>& values = {});

// ProcessFilter with the recording callback, answering nonzero at call cancelAtCall (-1 never);
// returns the percentages reported.
std::vector<int32_t> RunReporting(int32_t filter, HostImage& image,
                                  const std::vector<int32_t>& values, int32_t cancelAtCall = -1);

// Sets every pixel to pixelAt(x, y).
void Fill(HostImage& image, const std::function<Pixel32(int32_t x, int32_t y)>& pixelAt);

// Opaque pixels that name their position: blue x, green y, red 3x + 5y (each mod 256).
Pixel32 PositionPixel(int32_t x, int32_t y);

// Pixels of a fixed pseudo-random sequence, alpha included.
void FillNoise(HostImage& image, uint32_t seed);

// Row y of the image, left to right.
std::vector<Pixel32> Row(HostImage& image, int32_t y);

// While alive, the plug-in's generator answers these draws in order, then 0 for ever.
class ScriptedDraws {
  public:
    explicit ScriptedDraws(std::vector<int32_t> draws);
    ~ScriptedDraws();
    ScriptedDraws(const ScriptedDraws&) = delete;
    ScriptedDraws& operator=(const ScriptedDraws&) = delete;
    int32_t Taken() const;  // draws answered so far
};

// While alive, the first `successes` allocations of the plug-in succeed and every later one
// fails.
class FailingAllocations {
  public:
    explicit FailingAllocations(int32_t successes);
    ~FailingAllocations();
    FailingAllocations(const FailingAllocations&) = delete;
    FailingAllocations& operator=(const FailingAllocations&) = delete;
};

}  // namespace geometry_test
