// The sample layers every gallery section works on, made in code so that the gallery needs no
// files: an opaque backdrop (colour and grey gradients, fine lines) and a layer over it whose
// alpha has hard and soft edges, a ramp and single-pixel detail.
#pragma once

#include "image.h"

namespace pixhost {

constexpr int kSampleSide = 320;

struct SampleLayers {
    Image backdrop;  // the destination: lower layer
    Image layer;     // the source: the layer composited onto it
};

SampleLayers MakeSampleLayers();

}  // namespace pixhost
