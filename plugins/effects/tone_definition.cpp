#include "tone_definition.h"

#include <algorithm>
#include <limits>

namespace tamarind {
namespace {

constexpr std::size_t kSkippedHeadBytes = 6;

bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

void SkipWhiteSpace(std::string_view& text) {
    while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
}

// "%d": white space, an optional sign, at least one digit. Values beyond the int range
// saturate, so they land where an out-of-range value of their sign goes.
std::optional<int32_t> ReadInteger(std::string_view& text) {
    SkipWhiteSpace(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    int64_t magnitude = 0;
    constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    while (!text.empty() && text.front() >= '0' && text.front() <= '9') {
        magnitude = std::min(magnitude * 10 + (text.front() - '0'), kLimit);
        text.remove_prefix(1);
    }
    const int64_t value = negative ? -magnitude : magnitude;
    return int32_t(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()));
}

// The file's lines, each without its line end ("\n", or "\r\n"); a line is read as a C string,
// so it ends at a NUL byte. A final line without a line end counts.
class LineReader {
  public:
    explicit LineReader(std::string_view file) : rest_(file) {}

    // The next line, or nothing at the end of the file or when the line is too long.
    std::optional<std::string_view> Next() {
        if (rest_.empty()) return std::nullopt;
        const std::size_t end = rest_.find('\n');
        std::string_view line = rest_.substr(0, end);
        rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.size() > kMaxToneLineBytes) return std::nullopt;
        return line.substr(0, line.find('\0'));
    }

  private:
    std::string_view rest_;
};

struct BandLine {
    int32_t end;
    std::string_view name;
};

// "%d,%s": the end, a comma right after it, then the name up to the first white space.
std::optional<BandLine> ParseBandLine(std::string_view line) {
    const std::optional<int32_t> end = ReadInteger(line);
    if (!end || line.empty() || line.front() != ',') return std::nullopt;
    line.remove_prefix(1);
    SkipWhiteSpace(line);
    std::size_t length = 0;
    while (length < line.size() && !IsWhiteSpace(line[length])) ++length;
    if (length == 0) return std::nullopt;
    const int32_t bandEnd = *end < 0 || *end > 256 ? 256 : *end;
    return BandLine{bandEnd, line.substr(0, length)};
}

// Band index covers start .. end - 1. Ends that go back down let a later band take over values
// of an earlier one; band 0 is tested first, so with one band its level is 0.
void CoverBand(ToneBands& bands, int32_t index, int32_t count, int32_t start, int32_t end) {
    for (int32_t value = start; value < end; ++value) {
        bands.bandOf[value] = uint8_t(index);
        if (index == 0) {
            bands.level[value] = 0;
        } else if (index == count - 1) {
            bands.level[value] = 255;
        } else {
            bands.level[value] = (start + end) / 2;
        }
    }
}

}  // namespace

bool IsSafePatternName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
    if (name.find(':') != std::string_view::npos) return false;
    while (true) {
        const std::size_t separator = name.find_first_of("/\\");
        if (name.substr(0, separator) == "..") return false;
        if (separator == std::string_view::npos) return true;
        name.remove_prefix(separator + 1);
    }
}

std::optional<ToneBands> ParseToneDefinition(std::string_view file) {
    LineReader lines(file);
    std::optional<std::string_view> head = lines.Next();
    if (!head || head->size() < kSkippedHeadBytes) return std::nullopt;
    head->remove_prefix(kSkippedHeadBytes);
    const std::optional<int32_t> count = ReadInteger(*head);
    if (!count || *count < 1 || *count > kMaxToneBands) return std::nullopt;

    ToneBands bands;
    int32_t start = 0;
    for (int32_t index = 0; index < *count; ++index) {
        const std::optional<std::string_view> line = lines.Next();
        if (!line) return std::nullopt;
        const std::optional<BandLine> band = ParseBandLine(*line);
        if (!band || !IsSafePatternName(band->name)) return std::nullopt;
        CoverBand(bands, index, *count, start, band->end);
        start = band->end;
        bands.patternNames.emplace_back(band->name);
    }
    return bands;
}

}  // namespace tamarind
