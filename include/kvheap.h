/* KVHeap: the host's heap library, as far as the plug-ins meet it. Tile buffers of a
 * SurfaceRecord come from this heap; the plug-ins import only KVFree, to give back the tile
 * buffers of an image they created themselves. This stand-in also counts live blocks, so tests
 * can see that exactly the listed buffers were given back. */
#ifndef KVHEAP_H
#define KVHEAP_H

#include <stdint.h>

#if defined(_WIN32) && (defined(__i386__) || defined(_M_IX86))
#define KVHEAP_STDCALL __stdcall
#else
#define KVHEAP_STDCALL
#endif

#if defined(_WIN32)
#define KVHEAP_API /* exported through the .def file */
#else
#define KVHEAP_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* A block of at least bytes bytes, or null when none can be had. */
KVHEAP_API void* KVHEAP_STDCALL KVAlloc(uint32_t bytes);

/* Gives a block of KVAlloc back; null is ignored. */
KVHEAP_API void KVHEAP_STDCALL KVFree(void* block);

/* The number of blocks handed out and not yet given back. */
KVHEAP_API int32_t KVHEAP_STDCALL KVLiveBlockCount(void);

#ifdef __cplusplus
}
#endif

#endif
