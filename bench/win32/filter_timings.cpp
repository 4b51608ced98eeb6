#include "filter_timings.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>

#include "host_image.h"
#include "plugin_api.h"

namespace hosted {
namespace {

// Never cancels.
int32_t PLUGIN_STDCALL KeepGoing(int32_t, int32_t) {
    return 0;
}

// A disc of opaque noisy colour fading to transparent over 32 pixels, one pixel in seven pure
// white: every filter finds edges, partial alpha and colour-key matches to work on.
std::vector<uint32_t> SamplePixels(int side) {
    std::mt19937 random(1024u);
    std::vector<uint32_t> pixels(std::size_t(side) * side);
    const double centre = (side - 1) / 2.0, radius = side * 0.4;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const double dx = x - centre, dy = y - centre;
            const double outside = std::sqrt(dx * dx + dy * dy) - radius;
            const double fade = outside <= 0 ? 1 : outside >= 32 ? 0 : 1 - outside / 32;
            const uint32_t alpha = uint32_t(255 * fade);
            const uint32_t colour = (uint32_t(x * 255 / side) << 16) |
                                    (uint32_t(y * 255 / side) << 8) | (random() & 0x3F);
            pixels[std::size_t(y) * side + x] =
                (x + 3 * y) % 7 == 0 ? 0xFFFFFFFF : alpha << 24 | colour;
        }
    }
    return pixels;
}

struct Filter {
    std::string label;
    std::vector<char> name;  // the bytes the plug-in listed, NUL-terminated
    std::vector<int32_t> defaults;
};

std::vector<int32_t> Defaults(PluginEnumParams enumParams, const char* name) {
    std::vector<int32_t> defaults;
    char paramName[PLUGIN_NAME_BYTES];
    int32_t minimum, maximum, value;
    while (enumParams(name, paramName, &minimum, &maximum, &value, int32_t(defaults.size())) == 0) {
        defaults.push_back(value);
    }
    return defaults;
}

std::vector<Filter> Catalogue(const LoadedModule& plugin, const PluginLabels& labels) {
    const auto enumFilter = plugin.Find<PluginEnumFilter>("EnumFilter");
    const auto enumParams = plugin.Find<PluginEnumParams>("EnumParams");
    std::vector<Filter> filters;
    if (enumFilter == nullptr || enumParams == nullptr) return filters;
    char name[PLUGIN_NAME_BYTES];
    for (int32_t index = 0; enumFilter(name, index) == 0; ++index) {
        const std::size_t i = filters.size();
        std::string label =
            i < labels.listed.size() ? labels.listed[i] : "filter" + std::to_string(i);
        filters.push_back({labels.plugin + "/" + label,
                           std::vector<char>(name, name + std::strlen(name) + 1),
                           Defaults(enumParams, name)});
    }
    return filters;
}

}  // namespace

PluginLabels EffectLabels() {
    return {"tamarind",
            {"rotate-vertical", "rotate-horizontal", "colour-to-transparent", "cylinder-map",
             "sphere-map", "reduce-seams", "drop-shadow", "interference-wave", "wobble",
             "screen-tone", "shrink-alpha-boundary", "expand-alpha-boundary"}};
}

PluginLabels NeighbourhoodLabels() {
    return {"Rozadiv", {"eight-neighbour", "mean", "blur", "alpha-channel-blur", "bleed"}};
}

std::vector<Figure> TimeFilters(const LoadedModule& plugin, const PluginLabels& labels, int side,
                                const BatchPlan& plan, const Selection& only) {
    const auto processFilter = plugin.Find<PluginProcessFilter>("ProcessFilter");
    std::vector<Figure> figures;
    if (processFilter == nullptr) {
        std::fprintf(stderr, "%s: no ProcessFilter\n", plugin.Path().c_str());
        return figures;
    }
    std::vector<Filter> filters = Catalogue(plugin, labels);
    std::erase_if(filters, [&](const Filter& filter) { return !only.Keeps(filter.label); });
    if (filters.empty()) return figures;
    const std::vector<uint32_t> sample = SamplePixels(side);
    plugin_test::HostImage image(side, side);
    // The pixels and the record as lent, before every run.
    const auto restore = [&] {
        for (int y = 0; y < side; ++y) {
            std::memcpy(&image.At(0, y), &sample[std::size_t(y) * side], sizeof(uint32_t) * side);
        }
        std::memcpy(image.Record(), &image.Lent(), sizeof(SurfaceRecord));
    };
    const long pixels = long(side) * side;
    for (const Filter& filter : filters) {
        const auto run = [&] {
            processFilter(filter.name.data(), image.Record(), int32_t(filter.defaults.size()),
                          filter.defaults.data(), KeepGoing);
        };
        const double seconds = BestSecondsPerCall(run, plan, restore);
        figures.push_back({"filter", filter.label, pixels, double(pixels) / seconds / 1e6});
    }
    return figures;
}

}  // namespace hosted
