#include "filter_reference.h"

#include <dlfcn.h>
#include <iconv.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "filter_english_names.h"
#include "plugin_api.h"

namespace reference {
namespace {

// What each filter does and what each of its parameters means, in the plug-in's order.
struct FilterText {
    const char* summary;
    std::vector<const char*> parameters;
};

const std::vector<FilterText> kTamarind = {
    {"Turns the image like a card about its horizontal centre line and shows it in perspective: "
     "it shrinks by the cosine of the angle, flips past 90 degrees, and one edge is drawn "
     "narrower than the other.",
     {"angle of the turn, in degrees",
      "perspective distortion, in per mille (shown as a percentage)"}},
    {"As the vertical rotation, about the vertical centre line.",
     {"angle of the turn, in degrees",
      "perspective distortion, in per mille (shown as a percentage)"}},
    {"Makes every pixel whose blue, green and red each lie within the range of the key colour "
     "fully transparent; its colour bytes stay, every other pixel is untouched.",
     {"red of the key colour", "green of the key colour", "blue of the key colour",
      "how far each channel may differ from the key"}},
    {"Wraps the width of the image around the front half of a vertical cylinder: the middle of "
     "each row is magnified, its ends squeezed.",
     {}},
    {"Wraps the image onto a disc as if painted on a ball; outside the disc it becomes "
     "transparent white.",
     {}},
    {"Prepares an image for tiling: in a band along each edge every pixel is blended toward the "
     "mirrored pixel of the opposite edge, strongly at the edge, weakly inside. Alpha is kept.",
     {"width of the band, in pixels"}},
    {"Casts a soft black shadow of the opaque content onto the transparent pixels, offset in a "
     "direction by a distance; pixels at least as opaque as the shadow stay as they are.",
     {"direction of the shadow, in degrees", "distance of the shadow, in pixels",
      "density of the shadow (its alpha)", "width of the soft edge, in pixels"}},
    {"Shifts every column sideways and every row up or down by offsets from tables of random "
     "sine waves (a new pattern every run).",
     {"base period of the waves, in pixels", "listed for the host, unused by this filter"}},
    {"Shifts each column diagonally by an offset from a table of random sine waves (a new "
     "pattern every run).",
     {"base period of the waves, in pixels", "largest offset, in pixels"}},
    {"Screen tone: replaces every pixel by the pixel of a tiled pattern chosen by its "
     "luminance, with the bands and patterns read from Filter/tone_def.txt beside the host "
     "executable; dithering spreads the error to the neighbours. Without a valid definition the "
     "image is left as it is.",
     {"1 turns error diffusion on (shown on / off)",
      "listed for the host; it does not change the result"}},
    {"Makes pixels with alpha below the threshold fully transparent, then peels one pixel off "
     "the visible region per pass. Colour bytes never change.",
     {"alpha threshold", "number of passes (pixels moved)"}},
    {"Makes pixels with alpha above the threshold fully opaque, then grows the visible region "
     "by one pixel per pass. Colour bytes never change.",
     {"alpha threshold", "number of passes (pixels moved)"}},
};

const std::vector<FilterText> kRozadiv = {
    {"Order filter over each 3 × 3 block: the nine pixels are ranked by B + G + R and the one "
     "at the chosen position is taken, keeping the centre's alpha (4 is the median).",
     {"position in the ranking, 0 (darkest) to 8 (brightest)"}},
    {"Mean of each 3 × 3 block.", {}},
    {"Weighted average over a square window.",
     {"width of the window, in pixels (an even width acts as the next odd one)"}},
    {"Softens only the alpha channel of pixels that are not fully transparent.", {}},
    {"Lets darker colours spread over a disc into lighter surroundings.",
     {"how far a pixel moves toward a darker neighbour, in 256ths",
      "diameter of the disc, in pixels (below 2 nothing changes)"}},
};

// The short English name that pixhost gives the filter (its own table, so both always agree).
std::string EnglishName(const std::string& plugin, int index) {
    for (const pixhost::FilterEnglishName& entry : pixhost::kFilterEnglishNames) {
        if (plugin == entry.plugin && index == entry.index) return entry.name;
    }
    throw std::runtime_error(plugin + " filter " + std::to_string(index) + " has no English name");
}

std::string Utf8FromCp932(const char* bytes) {
    iconv_t converter = iconv_open("UTF-8", "CP932");
    if (converter == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no CP932 iconv");
    std::string in(bytes), out(in.size() * 3 + 1, '\0');
    char* inPointer = in.data();
    char* outPointer = out.data();
    std::size_t inLeft = in.size(), outLeft = out.size();
    const std::size_t converted = iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft);
    iconv_close(converter);
    if (converted == std::size_t(-1)) throw std::runtime_error("a name is not cp932: " + in);
    out.resize(out.size() - outLeft);
    return out;
}

template <typename Function>
Function Export(void* library, const char* name) {
    void* address = dlsym(library, name);
    if (address == nullptr) throw std::runtime_error(std::string("no export ") + name);
    Function function;
    std::memcpy(&function, &address, sizeof function);
    return function;
}

std::string PluginSection(const std::string& plugin, const std::string& path,
                          const std::vector<FilterText>& texts) {
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) throw std::runtime_error("cannot open " + path);
    const auto enumFilter = Export<PluginEnumFilter>(library, "EnumFilter");
    const auto enumParams = Export<PluginEnumParams>(library, "EnumParams");
    const auto paramToString = Export<PluginParamToString>(library, "ParamToString");

    std::string section = "\n## " + plugin + "\n";
    char name[PLUGIN_NAME_BYTES], param[PLUGIN_NAME_BYTES], shown[32];
    int index = 0;
    for (; enumFilter(name, index) == 0; ++index) {
        if (index >= int(texts.size()))
            throw std::runtime_error(plugin + " lists a filter with no description here");
        const FilterText& text = texts[index];
        char number[16];
        std::snprintf(number, sizeof number, "%02d", index);
        section += "\n### " + std::to_string(index) + ": " + Utf8FromCp932(name) + "\n\n";
        section += "English name: " + EnglishName(plugin, index) + "\n\n" + text.summary + "\n\n";
        int32_t low, high, initial, p = 0;
        for (; enumParams(name, param, &low, &high, &initial, p) == 0; ++p) {
            if (p == 0)
                section += "| # | Parameter | Range | Default | Meaning |\n|---|---|---|---|---|\n";
            if (p >= int(text.parameters.size()))
                throw std::runtime_error(plugin + " filter " + std::to_string(index) +
                                         " has a parameter with no description here");
            paramToString(name, p, shown, initial);
            section += "| " + std::to_string(p) + " | " + Utf8FromCp932(param) + " | " +
                       std::to_string(low) + ".." + std::to_string(high) + " | " +
                       std::to_string(initial) + " (shown \"" + shown + "\") | " +
                       text.parameters[p] + " |\n";
        }
        if (p != int(text.parameters.size()))
            throw std::runtime_error(plugin + " filter " + std::to_string(index) +
                                     " lost parameters described here");
        if (p == 0) section += "No parameters.\n";
        section += "\n![" + plugin + " " + std::to_string(index) + "](images/filter_" + plugin +
                   "_" + number + ".png)\n";
    }
    dlclose(library);
    if (index != int(texts.size()))
        throw std::runtime_error(plugin + " lists fewer filters than are described here");
    return section;
}

}  // namespace

std::string FiltersPage(const std::string& tamarindPath, const std::string& rozadivPath) {
    return "# The filters\n\n"
           "<!-- Generated from the plug-ins' catalogues by docs/tools; do not edit. Regenerate "
           "with `cmake --build build --target reference_docs`. -->\n\n"
           "Every filter as EnumFilter and EnumParams list it, with the display texts of "
           "ParamToString; a host passes the name's code page 932 bytes (shown here in UTF-8). "
           "A run with fewer values than parameters leaves the image as it is. The pictures "
           "are the gallery's (`./run demo`): each filter with its default values on the "
           "sample image below.\n\n![the sample image](images/filter_sample.png)\n" +
           PluginSection("tamarind", tamarindPath, kTamarind) +
           PluginSection("Rozadiv", rozadivPath, kRozadiv);
}

}  // namespace reference
