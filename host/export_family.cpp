#include "export_family.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "host_error.h"

namespace pixhost {

namespace {

bool IsWord(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](unsigned char c) { return std::isalnum(c) != 0; });
}

bool IsVariant(std::string_view text) {
    return text.empty() || (text[0] == '_' && IsWord(text.substr(1)));
}

std::string Lowercase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// One mode, two names: the MMX and merge exports say Multi where the others say Multiply.
std::string CanonicalMode(std::string_view mode) {
    std::string lower = Lowercase(mode);
    const size_t wordEnd = std::min(lower.find('_'), lower.size());
    if (lower.compare(0, wordEnd, "multiply") == 0) lower.replace(0, wordEnd, "multi");
    return lower;
}

}  // namespace

std::string ModeOf(const ExportFamily& family, const ExportEntry& entry) {
    const std::string_view name = entry.name;
    if (!family.takes(entry.signature) || !name.starts_with(family.prefix)) return {};
    const std::string_view rest = name.substr(family.prefix.size());
    for (size_t at = rest.find(family.suffix, 1); at != std::string_view::npos;
         at = rest.find(family.suffix, at + 1)) {
        const std::string_view word = rest.substr(0, at);
        const std::string_view variant = rest.substr(at + family.suffix.size());
        if (IsWord(word) && IsVariant(variant)) return std::string(word) + std::string(variant);
    }
    return {};
}

const ExportEntry* FindExport(const ExportFamily& family, std::string_view mode) {
    const std::string wanted = CanonicalMode(mode);
    for (const ExportEntry& entry : ExportList()) {
        const std::string member = ModeOf(family, entry);
        if (!member.empty() && CanonicalMode(member) == wanted) return &entry;
    }
    return nullptr;
}

const ExportFamily* FirstFamilyWith(std::span<const ExportFamily> families, std::string_view mode) {
    for (const ExportFamily& family : families) {
        if (FindExport(family, mode) != nullptr) return &family;
    }
    return nullptr;
}

const ExportEntry& ExportForMode(std::span<const ExportFamily> families, std::string_view mode,
                                 std::string_view kind) {
    if (const ExportFamily* family = FirstFamilyWith(families, mode)) {
        return *FindExport(*family, mode);
    }
    throw UsageError("unknown " + std::string(kind) + " mode '" + std::string(mode) +
                     "' (modes: " + ModeNames(families) + ")");
}

std::string FamilyNames(std::span<const ExportFamily> families, std::string_view separator) {
    std::string names;
    for (const ExportFamily& family : families) {
        if (!names.empty()) names += separator;
        names += family.name;
    }
    return names;
}

std::string ModeNames(std::span<const ExportFamily> families) {
    std::vector<std::string> modes;
    for (const ExportFamily& family : families) {
        for (const ExportEntry& entry : ExportList()) {
            std::string mode = ModeOf(family, entry);
            if (!mode.empty() && std::find(modes.begin(), modes.end(), mode) == modes.end()) {
                modes.push_back(std::move(mode));
            }
        }
    }
    std::string names;
    for (const std::string& mode : modes) {
        if (!names.empty()) names += ", ";
        names += mode;
    }
    return names;
}

}  // namespace pixhost
