// A family of exports is a naming rule over the export list, not a list of its own: an export
// belongs to a family when its argument list is one the family takes and its name reads
// prefix + Mode + suffix, optionally followed by a variant "_WORD" (MMX_NormalBlend_ARGB is
// mode Normal_ARGB of the MMX family). Mode is one CamelCase word of letters and digits.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "export_list.h"

namespace pixhost {

struct ExportFamily {
    std::string_view name;  // as the command line spells it: "mmx"
    std::string_view prefix;
    std::string_view suffix;
    bool (*takes)(Signature signature);
};

// The export's mode within the family ("Normal_ARGB"), or empty when it is not a member.
std::string ModeOf(const ExportFamily& family, const ExportEntry& entry);

// The member of the family for a mode, or null. Modes compare regardless of case, and a mode's
// two names (Multi and Multiply) find each other.
const ExportEntry* FindExport(const ExportFamily& family, std::string_view mode);

// The first family of the list that has the mode, or null.
const ExportFamily* FirstFamilyWith(std::span<const ExportFamily> families, std::string_view mode);

// The member of the first family that has the mode; otherwise a HostError that says
// "unknown <kind> mode" and lists the modes.
const ExportEntry& ExportForMode(std::span<const ExportFamily> families, std::string_view mode,
                                 std::string_view kind);

// "mmx|plain", and the members' modes "Normal, Multi, ...", for usage lines and messages.
std::string FamilyNames(std::span<const ExportFamily> families, std::string_view separator);
std::string ModeNames(std::span<const ExportFamily> families);

}  // namespace pixhost
