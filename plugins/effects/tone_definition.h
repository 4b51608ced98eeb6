// The tone definition, "tone_def.txt": line 1 skips six bytes, then the band count N (1..255);
// lines 2 .. N + 1 are "E,name", E the band's exclusive luminance end (below 0 or above 256 taken
// as 256), name the pattern file relative to the Filter folder, up to the first white space.
//
// The file is outside input. A line longer than 259 bytes, a band count out of range, a line
// that does not parse, a file that ends before its last band, and a name that could reach
// outside the Filter folder (absolute, with a drive or stream colon, or with a ".." component
// under either slash) refuse the whole definition.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tamarind {

constexpr int32_t kMaxToneBands = 255;
constexpr std::size_t kMaxToneLineBytes = 259;  // before the line end
// Larger files are not read at all: 256 lines of 259 bytes are far less.
constexpr std::size_t kMaxToneDefinitionBytes = std::size_t{1} << 20;

struct ToneBands {
    std::vector<std::string> patternNames;  // one per band, in file order
    std::array<uint8_t, 256> bandOf{};      // luminance -> band; uncovered values take band 0
    std::array<int32_t, 256> level{};       // luminance -> representative level; uncovered 0
};

// The bands of a definition file's bytes, or nothing when the definition is refused.
std::optional<ToneBands> ParseToneDefinition(std::string_view file);

// True when a pattern name stays inside the Filter folder: relative, no colon, no "..".
bool IsSafePatternName(std::string_view name);

}  // namespace tamarind
