#pragma once

#include <cstdint>

namespace tamarind {

// ParamToString's text: the rotations show the per-mille distortion as a percentage with one
// decimal, the tone shows its dither switch as "on"/"off", everything else "%3d". The parameter
// index is not checked against the descriptors.
void FormatValue(int32_t filterIndex, int32_t paramIndex, int32_t value, char* text);

}  // namespace tamarind
