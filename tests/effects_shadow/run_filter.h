// Runs one of tamarind's filters on a host image through ProcessFilter, recording progress.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "callback_recorder.h"
#include "host_image.h"
#include "plugin_api.h"

namespace shadow_test {

// The name the host sees for a listed filter.
inline std::string FilterName(int32_t filter) {
    char name[PLUGIN_NAME_BYTES] = {};
    EnumFilter(name, filter);
    return name;
}

inline void RunFilter(int32_t filter, plugin_test::HostImage& host,
                      std::initializer_list<int32_t> values) {
    const std::vector<int32_t> list(values);
    plugin_test::callbackLog.reports.clear();
    ProcessFilter(FilterName(filter).c_str(), host.Record(), int32_t(list.size()),
                  list.data(), plugin_test::RecordingCallback);
}

// A host image whose alphas are given row by row (top first); every colour is colour.
inline void SetAlphas(plugin_test::HostImage& host, const std::vector<std::vector<int>>& alphas,
                      uint32_t colour = 0x00102030) {
    for (std::size_t y = 0; y < alphas.size(); ++y) {
        for (std::size_t x = 0; x < alphas[y].size(); ++x) {
            host.At(int32_t(x), int32_t(y)) = colour | uint32_t(alphas[y][x]) << 24;
        }
    }
}

inline std::vector<std::vector<int>> Alphas(const plugin_test::HostImage& host) {
    const SurfaceRecord& record = host.Lent();
    std::vector<std::vector<int>> alphas(record.header.height);
    const std::vector<uint32_t> pixels = host.Pixels();
    for (int32_t y = 0; y < record.header.height; ++y) {
        for (int32_t x = 0; x < record.header.width; ++x) {
            alphas[y].push_back(int(pixels[std::size_t(y) * record.header.width + x] >> 24));
        }
    }
    return alphas;
}

}  // namespace shadow_test
