/* A small host for quillon and its filter plug-ins, in plain C.
 *
 *   quillon_example_host [KERNEL_LIBRARY [PLUGIN [FILTER_INDEX]]]
 *
 * It opens the kernel library and one plug-in at run time, as a painting application does,
 * blends two rows with one kernel, lists the plug-in's filters with their parameters, and runs
 * one filter (with its default values) on a small image that it makes, counting the progress
 * reports. Filter and parameter names are code page 932 bytes and are printed as they are. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "plugin_api.h"
#include "quillon.h"

/* An export's address as a generic function pointer, cast to its declared type at each use. */
typedef void (*AnyFunction)(void);

#ifdef _WIN32
#include <windows.h>
typedef HMODULE Library;
static Library OpenLibrary(const char* path) {
    return LoadLibraryA(path);
}
static AnyFunction FindExport(Library library, const char* name) {
    return (AnyFunction)GetProcAddress(library, name);
}
/* Why the last OpenLibrary failed (126: the module or a DLL it imports was not found). */
static const char* LoadFailure(void) {
    static char text[32];
    snprintf(text, sizeof text, "Windows error %lu", (unsigned long)GetLastError());
    return text;
}
#define DEFAULT_KERNEL_LIBRARY "quillon.dll"
#define DEFAULT_PLUGIN "Rozadiv.dll"
#else
#include <dlfcn.h>
typedef void* Library;
static Library OpenLibrary(const char* path) {
    return dlopen(path, RTLD_NOW | RTLD_LOCAL);
}
static AnyFunction FindExport(Library library, const char* name) {
    AnyFunction function;
    void* address = dlsym(library, name);
    memcpy(&function, &address, sizeof function); /* POSIX: a symbol's address is callable */
    return function;
}
/* Why the last OpenLibrary failed: the loader's own words, naming the file it could not find. */
static const char* LoadFailure(void) {
    const char* text = dlerror();
    return text != NULL ? text : "unknown reason";
}
#endif
#ifndef DEFAULT_KERNEL_LIBRARY
#define DEFAULT_KERNEL_LIBRARY "libquillon.so.1"
#endif
#ifndef DEFAULT_PLUGIN
#define DEFAULT_PLUGIN "Rozadiv.so"
#endif

enum { kWidth = 16, kHeight = 12, kRowLength = 4 };

static int Fail(const char* what, const char* name) {
    fprintf(stderr, "quillon_example_host: %s %s\n", what, name);
    return 1;
}

static int FailToLoad(const char* what, const char* path) {
    fprintf(stderr, "quillon_example_host: cannot load %s %s (%s)\n", what, path, LoadFailure());
    return 1;
}

/* Blends a source row onto a destination row at half strength for every source alpha. */
static int BlendRows(Library kernels) {
    QuillonRowBlend blend = (QuillonRowBlend)FindExport(kernels, "MMX_NormalBlend");
    if (blend == NULL) return Fail("missing export", "MMX_NormalBlend");
    int32_t opacity[256];
    for (int alpha = 0; alpha < 256; ++alpha) opacity[alpha] = 128;
    uint32_t destination[kRowLength] = {0xFF000000u, 0xFF204060u, 0x00FFFFFFu, 0x80102030u};
    const uint32_t source[kRowLength] = {0xFFFFFFFFu, 0xFF604020u, 0x00000000u, 0x40302010u};
    blend(destination, source, kRowLength, opacity);
    printf("MMX_NormalBlend at weight 128:");
    for (int i = 0; i < kRowLength; ++i) printf(" %08X", (unsigned)destination[i]);
    printf("\n");
    return 0;
}

static void ListFilters(PluginEnumFilter enumFilter, PluginEnumParams enumParams,
                        PluginParamToString paramToString) {
    char filter[PLUGIN_NAME_BYTES], param[PLUGIN_NAME_BYTES], shown[32];
    for (int32_t f = 0; enumFilter(filter, f) == 0; ++f) {
        printf("filter %d: %s\n", (int)f, filter);
        int32_t low, high, initial;
        for (int32_t p = 0; enumParams(filter, param, &low, &high, &initial, p) == 0; ++p) {
            paramToString(filter, p, shown, initial);
            printf("  %s: %d..%d, default %d shown \"%s\"\n", param, (int)low, (int)high,
                   (int)initial, shown);
        }
    }
}

static int reports, lastPercent = -1;
static int32_t PLUGIN_STDCALL CountProgress(int32_t zero, int32_t percent) {
    (void)zero;
    ++reports;
    lastPercent = percent;
    return 0; /* nonzero would cancel the run */
}

/* A bottom-up 32-bit image lent to the plug-in as its record, with an empty tile grid. */
static uint32_t bits[kWidth * kHeight];
static uint32_t* rows[kHeight];
static uint8_t tileFlags[1];
static void* tiles[1];

static void LendImage(SurfaceRecord* record) {
    memset(record, 0, sizeof *record);
    for (int y = 0; y < kHeight; ++y) {
        rows[y] = bits + (kHeight - 1 - y) * kWidth;
        for (int x = 0; x < kWidth; ++x)
            rows[y][x] = 0xFF000000u | (uint32_t)(x * 16) << 16 | (uint32_t)(y * 20) << 8 |
                         (uint32_t)((x + y) % 3 == 0 ? 255 : 0);
    }
    record->bitmap = record; /* only tested for being nonzero on a lent image */
    record->header.size = sizeof record->header;
    record->header.width = kWidth;
    record->header.height = kHeight;
    record->header.planes = 1;
    record->header.bitCount = 32;
    record->bits = bits;
    record->dirtyLeft = kWidth;
    record->dirtyTop = kHeight;
    record->dirtyRight = record->dirtyBottom = -1;
    record->stride = kWidth * 4;
    record->tilesAcross = record->tilesDown = 1;
    record->tileFlags = tileFlags;
    record->tiles = tiles;
    record->rows = rows;
}

static uint32_t Checksum(void) { /* FNV-1a over the pixels, top row first */
    uint32_t hash = 2166136261u;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) hash = (hash ^ rows[y][x]) * 16777619u;
    return hash;
}

static int RunFilter(PluginEnumFilter enumFilter, PluginEnumParams enumParams,
                     PluginProcessFilter processFilter, int32_t index) {
    char filter[PLUGIN_NAME_BYTES], param[PLUGIN_NAME_BYTES];
    if (enumFilter(filter, index) != 0) return Fail("no filter at index", "given");
    int32_t values[16], count = 0, low, high;
    while (count < 16 && enumParams(filter, param, &low, &high, &values[count], count) == 0)
        ++count;
    SurfaceRecord record;
    LendImage(&record);
    processFilter(filter, &record, count, values, CountProgress);
    printf(
        "ran filter %d on %d x %d: modified %d, dirty {%d, %d, %d, %d}, %d progress reports "
        "(last %d%%), checksum %08X\n",
        (int)index, kWidth, kHeight, record.modified, (int)record.dirtyLeft, (int)record.dirtyTop,
        (int)record.dirtyRight, (int)record.dirtyBottom, reports, lastPercent,
        (unsigned)Checksum());
    return 0;
}

int main(int argc, char** argv) {
    const char* kernelPath = argc > 1 ? argv[1] : DEFAULT_KERNEL_LIBRARY;
    const char* pluginPath = argc > 2 ? argv[2] : DEFAULT_PLUGIN;
    const int32_t filterIndex = argc > 3 ? (int32_t)atoi(argv[3]) : 0;

    Library kernels = OpenLibrary(kernelPath);
    if (kernels == NULL) return FailToLoad("the kernel library", kernelPath);
    if (BlendRows(kernels) != 0) return 1;

    Library plugin = OpenLibrary(pluginPath);
    if (plugin == NULL) return FailToLoad("the plug-in", pluginPath);
    PluginEnumFilter enumFilter = (PluginEnumFilter)FindExport(plugin, "EnumFilter");
    PluginEnumParams enumParams = (PluginEnumParams)FindExport(plugin, "EnumParams");
    PluginParamToString paramToString = (PluginParamToString)FindExport(plugin, "ParamToString");
    PluginProcessFilter processFilter = (PluginProcessFilter)FindExport(plugin, "ProcessFilter");
    if (!enumFilter || !enumParams || !paramToString || !processFilter)
        return Fail("not a filter plug-in:", pluginPath);
    ListFilters(enumFilter, enumParams, paramToString);
    return RunFilter(enumFilter, enumParams, processFilter, filterIndex);
}
