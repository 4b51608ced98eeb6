/* quillon: row kernels for compositing 32-bit pixels (B, G, R, A in memory order).
 *
 * Every export runs on the caller's thread and keeps no address after it returns; no export
 * shares state with another call, so any of them may run on several threads at once on rows
 * that do not overlap. Counts of 0 or less do nothing. Weights are 0..256, where 256 is full
 * strength. */
#ifndef QUILLON_H
#define QUILLON_H

#include <stdint.h>

#if defined(_WIN32) && (defined(__i386__) || defined(_M_IX86))
#define QUILLON_STDCALL __stdcall
#define QUILLON_CDECL __cdecl
#else
#define QUILLON_STDCALL
#define QUILLON_CDECL
#endif

#if defined(_WIN32)
#define QUILLON_API /* exported through the .def file */
#else
#define QUILLON_API __attribute__((visibility("default")))
#endif

#include "quillon_exports.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The argument lists, one per signature of the export list. */
typedef void(QUILLON_STDCALL* QuillonRowBlend)(uint32_t* destination, const uint32_t* source,
                                               int32_t count, const int32_t* opacityTable);
typedef void(QUILLON_STDCALL* QuillonRowBlendOneWeight)(uint32_t* destination,
                                                        const uint32_t* source, int32_t count,
                                                        int32_t weight);
typedef int32_t(QUILLON_STDCALL* QuillonMerge)(const uint32_t* lower, const uint32_t* upper,
                                               int32_t count, const uint8_t* mask, uint32_t* out,
                                               int32_t opacity);
typedef void(QUILLON_CDECL* QuillonBrushPaint)(int32_t count, uint32_t* destination,
                                               const uint32_t* source, const int32_t* mask,
                                               int32_t strength);
typedef int32_t(QUILLON_STDCALL* QuillonProcessorFeature)(void);
typedef void*(QUILLON_STDCALL* QuillonMemoryClear)(void* destination, int32_t fill, uint32_t count);

#define QUILLON_DECLARE_RowBlend(name)                                                   \
    QUILLON_API void QUILLON_STDCALL name(uint32_t* destination, const uint32_t* source, \
                                          int32_t count, const int32_t* opacityTable)
#define QUILLON_DECLARE_RowBlendOneWeight(name)                                          \
    QUILLON_API void QUILLON_STDCALL name(uint32_t* destination, const uint32_t* source, \
                                          int32_t count, int32_t weight)
#define QUILLON_DECLARE_Merge(name)                                                             \
    QUILLON_API int32_t QUILLON_STDCALL name(const uint32_t* lower, const uint32_t* upper,      \
                                             int32_t count, const uint8_t* mask, uint32_t* out, \
                                             int32_t opacity)
#define QUILLON_DECLARE_BrushPaint(name)                                             \
    QUILLON_API void QUILLON_CDECL name(int32_t count, uint32_t* destination,        \
                                        const uint32_t* source, const int32_t* mask, \
                                        int32_t strength)
#define QUILLON_DECLARE_ProcessorFeature(name) QUILLON_API int32_t QUILLON_STDCALL name(void)
#define QUILLON_DECLARE_MemoryClear(name) \
    QUILLON_API void* QUILLON_STDCALL name(void* destination, int32_t fill, uint32_t count)

#define QUILLON_DECLARE(signature, name, family, mode) QUILLON_DECLARE_##signature(name);
QUILLON_EXPORTS(QUILLON_DECLARE)
#undef QUILLON_DECLARE

#ifdef __cplusplus
}
#endif

#endif
