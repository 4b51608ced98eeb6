/* A caller linked against the installed libraries instead of opening them: it blends one row
 * and takes a block from the heap stand-in, and exits 0 only when both gave the right answer. */
#include <stdio.h>

#include "kvheap.h"
#include "quillon.h"

int main(void) {
    int32_t opacity[256];
    for (int alpha = 0; alpha < 256; ++alpha) opacity[alpha] = 128;
    uint32_t destination[1] = {0xFF000000u};
    const uint32_t source[1] = {0xFFFFFFFFu};
    MMX_NormalBlend(destination, source, 1, opacity);

    void* block = KVAlloc(64);
    const int32_t live = KVLiveBlockCount();
    KVFree(block);
    if (destination[0] != 0xFF7F7F7Fu || block == NULL || live != 1 || KVLiveBlockCount() != 0) {
        fprintf(stderr, "linked_caller: got %08X, %d live blocks\n", (unsigned)destination[0],
                (int)live);
        return 1;
    }
    return 0;
}
