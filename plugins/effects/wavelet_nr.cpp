// "Wavelet_NR", the thirteenth slot: no listed name reaches it, and it changes nothing (no
// progress, no pixel, no dirty bound), so the record comes back with only modified set.
#include "filters.h"

namespace tamarind {

int32_t WaveletNoiseReduction(Surface&, int32_t) {
    return 0;
}

}  // namespace tamarind
