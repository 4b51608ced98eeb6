/* The filter plug-in interface that tamarind and Rozadiv export and a host calls.
 *
 * A host lists the filters with EnumFilter (index 0, 1, ... until -1), lists each filter's
 * parameters with EnumParams the same way, formats slider values with ParamToString and runs a
 * filter with ProcessFilter, lending its image as a SurfaceRecord for the length of the call.
 * Names are NUL-terminated code page 932 byte strings, compared byte for byte. Every export
 * runs on the caller's thread; one filter runs at a time per plug-in. */
#ifndef PLUGIN_API_H
#define PLUGIN_API_H

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32) && (defined(__i386__) || defined(_M_IX86))
#define PLUGIN_STDCALL __stdcall
#else
#define PLUGIN_STDCALL
#endif

#if defined(_WIN32)
#define PLUGIN_API /* exported through the .def file */
#else
#define PLUGIN_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The standard 40-byte bitmap information header of a 32-bit uncompressed DIB. */
typedef struct SurfaceBitmapHeader {
    uint32_t size; /* 40 */
    int32_t width;
    int32_t height;       /* positive: the DIB is stored bottom-up */
    uint16_t planes;      /* 1 */
    uint16_t bitCount;    /* 32 */
    uint32_t compression; /* 0, uncompressed */
    uint32_t imageSize;
    int32_t horizontalResolution;
    int32_t verticalResolution;
    uint32_t coloursUsed;
    uint32_t coloursImportant;
} SurfaceBitmapHeader;

/* The host's image record. The host owns it and everything it points to; a plug-in writes
 * pixels through the row table, widens the dirty rectangle and sets modified. Handles and
 * addresses are pointer-sized: 96 bytes on 32-bit Windows, 128 bytes on x86-64. */
typedef struct SurfaceRecord {
    void* bitmap; /* DIB section handle; 0 means no image */
    SurfaceBitmapHeader header;
    void* bits; /* DIB pixel memory; 0 means no image */
    int32_t dirtyLeft;
    int32_t dirtyTop;
    int32_t dirtyRight;
    int32_t dirtyBottom; /* {width, height, -1, -1} is empty */
    int32_t stride;      /* bytes per DIB row */
    int32_t tilesAcross; /* 16 x 16-pixel tiles */
    int32_t tilesDown;
    uint8_t* tileFlags;
    int32_t tileCount; /* live host-heap buffers at the start of tiles */
    void** tiles;
    uint8_t modified; /* 1 once a plug-in has run over the image */
    uint8_t reserved[3];
    uint32_t** rows; /* rows[y]: first pixel of row y, y = 0 is the top row */
} SurfaceRecord;

#ifdef __cplusplus
#define PLUGIN_STATIC_ASSERT(condition) static_assert(condition, #condition)
#else
#define PLUGIN_STATIC_ASSERT(condition) _Static_assert(condition, #condition)
#endif

PLUGIN_STATIC_ASSERT(sizeof(SurfaceBitmapHeader) == 40);
#if UINTPTR_MAX == 0xFFFFFFFFu
/* The layout the host fixes. */
PLUGIN_STATIC_ASSERT(sizeof(SurfaceRecord) == 96);
PLUGIN_STATIC_ASSERT(offsetof(SurfaceRecord, header) == 4);
PLUGIN_STATIC_ASSERT(offsetof(SurfaceRecord, header.width) == 8);
PLUGIN_STATIC_ASSERT(offsetof(SurfaceRecord, header.height) == 12);
PLUGIN_STATIC_ASSERT(offsetof(SurfaceRecord, bits) == 44);
PLUGIN_STATIC_ASSERT(offsetof(SurfaceRecord, dirtyLeft) == 48);
PLUGIN_STATIC_ASSERT(offsetof(SurfaceRecord, dirtyBottom) == 60);
PLUGIN_STATIC_ASSERT(offsetof(SurfaceRecord, stride) == 64);
PLUGIN_STATIC_ASSERT(offsetof(SurfaceRecord, tilesAcross) == 68);
PLUGIN_STATIC_ASSERT(offsetof(SurfaceRecord, tilesDown) == 72);
PLUGIN_STATIC_ASSERT(offsetof(SurfaceRecord, tileFlags) == 76);
PLUGIN_STATIC_ASSERT(offsetof(SurfaceRecord, tileCount) == 80);
PLUGIN_STATIC_ASSERT(offsetof(SurfaceRecord, tiles) == 84);
PLUGIN_STATIC_ASSERT(offsetof(SurfaceRecord, modified) == 88);
PLUGIN_STATIC_ASSERT(offsetof(SurfaceRecord, reserved) == 89);
PLUGIN_STATIC_ASSERT(offsetof(SurfaceRecord, rows) == 92);
#elif UINTPTR_MAX == 0xFFFFFFFFFFFFFFFFu
/* The same fields in the same order with 8-byte handles and addresses. */
PLUGIN_STATIC_ASSERT(sizeof(SurfaceRecord) == 128);
PLUGIN_STATIC_ASSERT(offsetof(SurfaceRecord, header) == 8);
PLUGIN_STATIC_ASSERT(offsetof(SurfaceRecord, bits) == 48);
PLUGIN_STATIC_ASSERT(offsetof(SurfaceRecord, dirtyLeft) == 56);
PLUGIN_STATIC_ASSERT(offsetof(SurfaceRecord, stride) == 72);
PLUGIN_STATIC_ASSERT(offsetof(SurfaceRecord, tilesAcross) == 76);
PLUGIN_STATIC_ASSERT(offsetof(SurfaceRecord, tilesDown) == 80);
PLUGIN_STATIC_ASSERT(offsetof(SurfaceRecord, tileFlags) == 88);
PLUGIN_STATIC_ASSERT(offsetof(SurfaceRecord, tileCount) == 96);
PLUGIN_STATIC_ASSERT(offsetof(SurfaceRecord, tiles) == 104);
PLUGIN_STATIC_ASSERT(offsetof(SurfaceRecord, modified) == 112);
PLUGIN_STATIC_ASSERT(offsetof(SurfaceRecord, rows) == 120);
#endif

/* The host's progress callback: first argument always 0, second a percentage 0..99. A nonzero
 * answer asks the running filter to stop. */
typedef int32_t(PLUGIN_STDCALL* ProgressCallback)(int32_t zero, int32_t percent);

/* Name buffers are 64 bytes. */
#define PLUGIN_NAME_BYTES 64

/* The five exports, as pointer types for a host that loads the plug-in at run time. */
typedef int32_t(PLUGIN_STDCALL* PluginEnumFilter)(char* name, int32_t index);
typedef int32_t(PLUGIN_STDCALL* PluginEnumParams)(const char* filterName, char* paramName,
                                                  int32_t* minimum, int32_t* maximum,
                                                  int32_t* defaultValue, int32_t paramIndex);
typedef int32_t(PLUGIN_STDCALL* PluginParamToString)(const char* filterName, int32_t paramIndex,
                                                     char* text, int32_t value);
typedef int32_t(PLUGIN_STDCALL* PluginExecute)(const char* filterName, SurfaceRecord* record,
                                               int32_t count, const int32_t* values);
typedef int32_t(PLUGIN_STDCALL* PluginProcessFilter)(const char* filterName, SurfaceRecord* record,
                                                     int32_t count, const int32_t* values,
                                                     ProgressCallback callback);

/* 0 and the name of visible filter index (with its NUL); -1 and nothing written otherwise. */
PLUGIN_API int32_t PLUGIN_STDCALL EnumFilter(char* name, int32_t index);

/* 0 and the descriptor of parameter paramIndex of the named filter; -1 and nothing written
 * when the filter has no such parameter. */
PLUGIN_API int32_t PLUGIN_STDCALL EnumParams(const char* filterName, char* paramName,
                                             int32_t* minimum, int32_t* maximum,
                                             int32_t* defaultValue, int32_t paramIndex);

/* Always 0; text receives the display text of value (at most 32 bytes with the NUL). */
PLUGIN_API int32_t PLUGIN_STDCALL ParamToString(const char* filterName, int32_t paramIndex,
                                                char* text, int32_t value);

/* Always 0. Runs the filter on the lent record without progress reports, then sets
 * record->modified to 1 whatever happened. */
PLUGIN_API int32_t PLUGIN_STDCALL Execute(const char* filterName, SurfaceRecord* record,
                                          int32_t count, const int32_t* values);

/* Always 0. Execute with callback receiving the progress reports for the length of the run. */
PLUGIN_API int32_t PLUGIN_STDCALL ProcessFilter(const char* filterName, SurfaceRecord* record,
                                                int32_t count, const int32_t* values,
                                                ProgressCallback callback);

#ifdef __cplusplus
}
#endif

#endif
