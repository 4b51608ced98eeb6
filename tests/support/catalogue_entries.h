// The shape of a plug-in's catalogue as a host should see it. Each plug-in's tests hold their
// own table, with names as the Japanese text they encode (UTF-8 in those sources; the plug-in
// answers code page 932 bytes, which cp932_names.h compares).
#pragma once

#include <cstdint>

namespace plugin_test {

struct ExpectedFilter {
    const char* name;  // UTF-8
    int32_t minimumCount;
    int32_t paramCount;
};

struct ExpectedParam {
    int32_t filter;
    int32_t param;
    const char* name;  // UTF-8
    int32_t minimum, maximum, defaultValue;
};

}  // namespace plugin_test
