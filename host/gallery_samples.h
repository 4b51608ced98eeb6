// The sample layers every gallery section works on, made in code so that the gallery needs no
// files: an opaque backdrop (colour and grey gradients, fine lines), a layer over it whose
// alpha has hard and soft edges, a ramp and single-pixel detail, a mask of brush dabs, and the
// image the filters run on.
#pragma once

#include <cstdint>
#include <vector>

#include "image.h"

namespace pixhost {

constexpr int kSampleSide = 320;

struct SampleLayers {
    Image backdrop;  // the destination: lower layer
    Image layer;     // the source: the layer composited onto it
    // Grey bytes, rows top first: a 3 x 3 grid of round dabs, hard to soft from the top row
    // down, peak 255, 192 and 128 from the left; 0 between them.
    std::vector<uint8_t> mask;
    // The backdrop's colours on a disc with a soft edge and a pure white ring, transparent
    // outside, so that edge, shadow and colour-key filters have something to work on.
    Image filterSample;
};

SampleLayers MakeSampleLayers();

}  // namespace pixhost
