// The stand-in host heap: the C runtime's heap with a count of live blocks. The count is atomic
// because a host may allocate tiles on another thread than the one running a filter.
#include "kvheap.h"

#include <atomic>
#include <cstdlib>

namespace {
std::atomic<int32_t> liveBlocks{0};
}

extern "C" {

void* KVHEAP_STDCALL KVAlloc(uint32_t bytes) {
    void* block = std::malloc(bytes == 0 ? 1 : bytes);
    if (block != nullptr) ++liveBlocks;
    return block;
}

void KVHEAP_STDCALL KVFree(void* block) {
    if (block == nullptr) return;
    std::free(block);
    --liveBlocks;
}

int32_t KVHEAP_STDCALL KVLiveBlockCount(void) {
    return liveBlocks.load();
}
}
