/* A Win32 caller that declares the kernel exports itself, as a host built by another compiler
 * does: __stdcall entry points (decorated _MMX_NormalBlend@16 in its objects) and __cdecl brush
 * kernels, bound at link time through an import library. It uses no C runtime, so the same
 * source links with MinGW and with lld-link /nodefaultlib, and its exit status is a bit set
 * of the calls whose pixels were wrong (0 when all are right). */
#include <stdint.h>

__declspec(dllimport) void __stdcall MMX_NormalBlend(uint32_t* destination, const uint32_t* source,
                                                     int32_t count, const int32_t* opacityTable);
__declspec(dllimport) int32_t
    __stdcall MergeNormal(const uint32_t* lower, const uint32_t* upper, int32_t count,
                          const uint8_t* mask, uint32_t* out, int32_t opacity);
__declspec(dllimport) void __cdecl NormalBrushPaintSSE2(int32_t count, uint32_t* destination,
                                                        const uint32_t* source, const int32_t* mask,
                                                        int32_t strength);
__declspec(dllimport) void* __stdcall Clear(void* destination, int32_t fill, uint32_t count);

enum { kCount = 4 };
static const uint32_t kLower[kCount] = {0xFF000000u, 0xFF204060u, 0x00FFFFFFu, 0x80102030u};
static const uint32_t kSource[kCount] = {0xFFFFFFFFu, 0xFF604020u, 0x00000000u, 0x40302010u};

static int Differs(const uint32_t* actual, const uint32_t* expected) {
    for (int i = 0; i < kCount; ++i)
        if (actual[i] != expected[i]) return 1;
    return 0;
}

static void CopyLower(uint32_t* row) {
    for (int i = 0; i < kCount; ++i) row[i] = kLower[i];
}

int main(void) {
    int wrong = 0;
    uint32_t row[kCount];

    int32_t opacity[256];
    for (int alpha = 0; alpha < 256; ++alpha) opacity[alpha] = 128;
    CopyLower(row);
    MMX_NormalBlend(row, kSource, kCount, opacity);
    static const uint32_t blended[kCount] = {0xFF7F7F7Fu, 0xFF404040u, 0x007F7F7Fu, 0x60202020u};
    wrong |= Differs(row, blended) << 0;

    uint32_t merged[kCount];
    static const uint8_t coverage[kCount] = {255, 128, 64, 0};
    static const uint32_t mergedExpected[kCount] = {0xFFC7C7C7u, 0xFF394046u, 0x33000000u,
                                                    0x80102030u};
    if (MergeNormal(kLower, kSource, kCount, coverage, merged, 200) != 0) wrong |= 1 << 1;
    wrong |= Differs(merged, mergedExpected) << 1;

    static const int32_t brushMask[kCount] = {256, 128, 64, 0};
    static const uint32_t painted[kCount] = {0xFFFFFFFFu, 0xFF404040u, 0x40040404u, 0x80102030u};
    CopyLower(row);
    NormalBrushPaintSSE2(kCount, row, kSource, brushMask, 256);
    wrong |= Differs(row, painted) << 2;

    uint32_t cleared[3] = {1, 2, 3};
    if (Clear(cleared, 0x155, 8) != cleared || cleared[0] != 0x55555555u ||
        cleared[1] != 0x55555555u || cleared[2] != 3)
        wrong |= 1 << 3;
    return wrong;
}
