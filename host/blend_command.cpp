// pixhost blend MODE DEST.png SRC.png -o OUT.png [--family F] [--opacity 0..256]
// Composites SRC onto DEST with one row-blend export and writes the result.
#include <string>

#include "arguments.h"
#include "command.h"
#include "help_text.h"
#include "host_error.h"
#include "pixel_limit.h"
#include "png_file.h"
#include "row_blend.h"
#include "same_size.h"

namespace pixhost {

namespace {

std::string BlendUsage() {
    return "MODE DEST.png SRC.png -o OUT.png [--family " + FamilyNames(RowBlendFamilies(), "|") +
           "] [--opacity 0.." + std::to_string(kFullOpacity) + "] [--max-pixels N]";
}

const ExportFamily& NamedFamily(const std::string& name) {
    for (const ExportFamily& family : RowBlendFamilies()) {
        if (family.name == name) return family;
    }
    throw UsageError("unknown family '" + name +
                     "' (families: " + FamilyNames(RowBlendFamilies(), ", ") + ")");
}

// The export for the mode: from the named family, or else from the first family that has it.
const ExportEntry& ChooseExport(const std::string& mode, const ParsedArguments& arguments) {
    if (arguments.Has("--family")) {
        const ExportFamily& family = NamedFamily(arguments.Required("--family"));
        if (const ExportEntry* entry = FindExport(family, mode)) return *entry;
        throw UsageError("family " + std::string(family.name) + " has no mode '" + mode +
                         "' (its modes: " + ModeNames({&family, 1}) + ")");
    }
    return ExportForMode(RowBlendFamilies(), mode, "blend");
}

std::string BlendHelp() {
    return Paragraph(
               "Composites SRC.png onto DEST.png, row by row, with the row-blend export for MODE, "
               "and writes the result to OUT.png. Both images have one size.") +
           ArgumentHelp("MODE",
                        "the mode as the exports spell it, in any letter case (Multi and Multiply "
                        "are one mode): " +
                            ModeNames(RowBlendFamilies())) +
           ArgumentHelp("-o OUT.png", "the result, written whole or not at all") +
           ArgumentHelp("--family F", "the export family to take it from (" +
                                          FamilyNames(RowBlendFamilies(), ", ") +
                                          "); by default the first that has the mode") +
           ArgumentHelp("--opacity W",
                        "the layer's weight 0..256, 256 being full strength (default 256)") +
           MaxPixelsHelp();
}

void RunBlend(Arguments given) {
    const ParsedArguments arguments(given, {{"-o", "OUT.png"},
                                            {"--family", "mmx|plain|sse"},
                                            {"--opacity", "0..256"},
                                            kMaxPixelsOption});
    const std::vector<std::string> positional =
        arguments.Positional({"MODE", "DEST.png", "SRC.png"});
    const std::string& output = arguments.Required("-o");
    const int opacity = ParseInteger(arguments.Optional("--opacity", std::to_string(kFullOpacity)),
                                     0, kFullOpacity, "--opacity");
    const ExportEntry& entry = ChooseExport(positional[0], arguments);

    const uint64_t maxPixels = MaxPixels(arguments);
    Image destination = ReadPng(positional[1], maxPixels);
    const Image source = ReadPng(positional[2], maxPixels);
    CheckSameSizes({{positional[1], destination}, {positional[2], source}});

    const KernelLibrary library;
    RowBlendKernel(library, entry).Blend(destination, source, opacity);
    WritePng(output, destination);
}

}  // namespace

const Command kBlendCommand{"blend", BlendUsage, BlendHelp, RunBlend};

}  // namespace pixhost
