// The bleed's lane arithmetic, written once for every instruction set. Lanes is a level's type
// of kLanes signed 16-bit lanes with its operations; each level's translation unit defines it
// with internal linkage, so every function here is instantiated privately per level and no
// copy built for one level can stand in for another's. Nothing here calls a shared inline
// function for the same reason.
//
// One lane is one pixel, each channel in its own vector: D, the pixel being bled (0..255 per
// channel), and the sample P with its colour sum (0..765), all within signed 16 bits.
//
// The pull D.c + ((P.c - D.c) * a >> 8) is taken as mulhi((P.c - D.c) << 7, 2a): the product
// is (P.c - D.c) * a * 256 and its high half floors it by 65536, which is the floor of
// (P.c - D.c) * a / 256, the arithmetic shift. (P.c - D.c) << 7 stays within +-32640 and 2a
// within 510, so neither operand nor the 32-bit product overflows (checked for every difference
// and opacity in bleed.cpp). A lane whose sample is not darker gets the share 0 and is not
// moved.
#pragma once

#include <cstddef>
#include <cstdint>

#include "bleed_row.h"

namespace rozadiv {

template <typename Lanes>
struct BleedLanes {
    using V = typename Lanes::V;
    static constexpr int32_t kLanes = Lanes::kLanes;

    struct Block {
        V d[4];            // the pixels being bled, per channel
        V p[kPlaneCount];  // their samples: channels, then the colour sum
    };

    // 2a in the lanes whose pixel's colour sum exceeds the sample's, 0 in the others.
    [[gnu::always_inline]] static V Share(V d0, V d1, V d2, V sampleSum, V twiceOpacity) {
        return Lanes::And(twiceOpacity,
                          Lanes::CmpGt(Lanes::Add(Lanes::Add(d0, d1), d2), sampleSum));
    }

    // One channel pulled toward its sample by the share.
    [[gnu::always_inline]] static V Pulled(V d, V sample, V share) {
        return Lanes::Add(d, Lanes::MulHi(Lanes::ShiftLeft7(Lanes::Sub(sample, d)), share));
    }

    static void Pull(Block& block, V twiceOpacity) {
        const V share = Share(block.d[0], block.d[1], block.d[2], block.p[kSumPlane], twiceOpacity);
        for (int c = 0; c < 4; ++c) block.d[c] = Pulled(block.d[c], block.p[c], share);
    }

    static void LoadSamples(Block& block, const BleedPlanes& planes, std::ptrdiff_t at) {
        for (int c = 0; c < kPlaneCount; ++c) block.p[c] = Lanes::Load(planes.plane[c] + at);
    }

    // Lanes whose column lies inside the image take the image's sample; the others keep theirs.
    static void LoadSamplesInside(Block& block, const BleedPlanes& planes, std::ptrdiff_t at,
                                  std::ptrdiff_t firstColumn) {
        // Lane i reads column firstColumn + i: inside for lanes first .. last - 1. The columns
        // a block reads are addressable in the planes, so they fit a pointer difference.
        const std::ptrdiff_t first = firstColumn < 0 ? -firstColumn : 0;
        const std::ptrdiff_t last = planes.width - firstColumn;
        if (first == 0 && last >= kLanes) return LoadSamples(block, planes, at);
        const int16_t firstLane = int16_t(first > kLanes ? kLanes : first);
        const int16_t endLane = int16_t(last < 0 ? 0 : last > kLanes ? kLanes : last);
        const V lane = Lanes::LaneIndex();
        const V inside = Lanes::And(Lanes::CmpGt(lane, Lanes::Set1(int16_t(firstLane - 1))),
                                    Lanes::CmpGt(Lanes::Set1(endLane), lane));
        for (int c = 0; c < kPlaneCount; ++c) {
            block.p[c] = Lanes::Select(inside, Lanes::Load(planes.plane[c] + at), block.p[c]);
        }
    }

    static void StartSamples(Block& block, const uint32_t* inherited, int32_t count) {
        alignas(32) int16_t lanes[kPlaneCount][kLanes] = {};
        for (int32_t i = 0; i < count; ++i) {
            const uint32_t sample = inherited[i];
            int16_t sum = 0;
            for (int c = 0; c < 4; ++c) {
                lanes[c][i] = int16_t((sample >> (8 * c)) & 0xFF);
                if (c < 3) sum = int16_t(sum + lanes[c][i]);
            }
            lanes[kSumPlane][i] = sum;
        }
        for (int c = 0; c < kPlaneCount; ++c) block.p[c] = Lanes::Load(lanes[c]);
    }

    static void StorePixels(const Block& block, int32_t count, uint32_t* out) {
        alignas(32) int16_t lanes[4][kLanes];
        for (int c = 0; c < 4; ++c) Lanes::Store(lanes[c], block.d[c]);
        for (int32_t i = 0; i < count; ++i) {
            uint32_t pixel = 0;
            for (int c = 0; c < 4; ++c) pixel |= uint32_t(uint16_t(lanes[c][i])) << (8 * c);
            out[i] = pixel;
        }
    }

    static void LoadPixels(Block& block, const BleedPlanes& planes, std::ptrdiff_t at) {
        for (int c = 0; c < 4; ++c) block.d[c] = Lanes::Load(planes.plane[c] + at);
    }

    // Pixels x .. x + kLanes - 1 of the job's row, every offset of every lane inside the image:
    // each offset reads its sample before the pull, so no lane inherits one. The offsets are
    // taken as one list of steps from the centre, with no work between the rows of the disc.
    // The four channels stay in registers and each sample is loaded where it is used, from
    // one address and the planes' spacing: on i686 a block of samples and a pointer per plane
    // outgrew the eight vector and seven general registers, and spilled on every step.
    static void BleedWholeDisc(const BleedRowJob& job, int32_t x) {
        const BleedPlanes& planes = *job.planes;
        const std::ptrdiff_t spacing = planes.planeSpacing;
        const int16_t* const centre =
            planes.plane[0] + std::ptrdiff_t(job.y - planes.top) * planes.stride + x;
        V d0 = Lanes::Load(centre), d1 = Lanes::Load(centre + spacing);
        V d2 = Lanes::Load(centre + 2 * spacing), d3 = Lanes::Load(centre + 3 * spacing);
        const V twiceOpacity = Lanes::Set1(int16_t(2 * job.opacity));
        const std::ptrdiff_t* const end = job.discSteps + job.discStepCount;
        for (const std::ptrdiff_t* step = job.discSteps; step != end; ++step) {
            const int16_t* const at = centre + *step;
            const V share = Share(d0, d1, d2, Lanes::Load(at + 4 * spacing), twiceOpacity);
            d0 = Pulled(d0, Lanes::Load(at), share);
            d1 = Pulled(d1, Lanes::Load(at + spacing), share);
            d2 = Pulled(d2, Lanes::Load(at + 2 * spacing), share);
            d3 = Pulled(d3, Lanes::Load(at + 3 * spacing), share);
        }
        Block block;
        block.d[0] = d0;
        block.d[1] = d1;
        block.d[2] = d2;
        block.d[3] = d3;
        StorePixels(block, kLanes, job.out + x);
    }

    // Pixels x .. x + count - 1 of the job's row, whose discs cross the image's edge: the lanes
    // start from their inherited samples and read only the offsets inside.
    static void BleedAcrossEdge(const BleedRowJob& job, int32_t x, int32_t count) {
        const BleedPlanes& planes = *job.planes;
        Block block;
        LoadPixels(block, planes, std::ptrdiff_t(job.y - planes.top) * planes.stride + x);
        uint32_t inherited[kLanes];
        job.inherited(job.inheritedContext, x, job.y, count, inherited);
        StartSamples(block, inherited, count);
        const V twiceOpacity = Lanes::Set1(int16_t(2 * job.opacity));
        for (int32_t k = 0; k < job.discRowCount; ++k) {
            const DiscRow& row = job.discRows[k];
            const int32_t sy = job.y + row.dy;
            // A row outside the image reads nothing: its offsets pull with the samples kept.
            const bool rowInside = sy >= 0 && sy < planes.height;
            const std::ptrdiff_t rowStart = std::ptrdiff_t(sy - planes.top) * planes.stride + x;
            for (int32_t dx = row.dxFirst; dx <= row.dxLast; ++dx) {
                if (rowInside)
                    LoadSamplesInside(block, planes, rowStart + dx, std::ptrdiff_t(x) + dx);
                Pull(block, twiceOpacity);
            }
        }
        StorePixels(block, count, job.out + x);
    }

    static void BleedRow(const BleedRowJob& job) {
        const BleedPlanes& planes = *job.planes;
        const int64_t reach = job.radius - 1;  // the disc's offsets run from -reach to reach
        const bool rowInside = job.y >= reach && job.y + reach < planes.height;
        for (int32_t x = 0; x < planes.width; x += kLanes) {
            const int32_t left = planes.width - x;
            const int32_t count = left < kLanes ? left : kLanes;
            const bool wholeDisc = rowInside && count == kLanes && x >= reach &&
                                   int64_t(x) + kLanes - 1 + reach < planes.width;
            if (wholeDisc) {
                BleedWholeDisc(job, x);
            } else {
                BleedAcrossEdge(job, x, count);
            }
        }
    }
};

}  // namespace rozadiv
