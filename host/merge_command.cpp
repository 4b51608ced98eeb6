// pixhost merge MODE LOWER.png UPPER.png MASK.png -o OUT.png [--opacity 0..256]
// Merges UPPER into LOWER under MASK (its grey, see masks.h) with one Merge export and writes
// the result. The upper layer's alpha plays no part: the mask is its coverage.
#include <string>

#include "arguments.h"
#include "command.h"
#include "help_text.h"
#include "masks.h"
#include "merge_kernel.h"
#include "pixel_limit.h"
#include "png_file.h"
#include "row_blend.h"
#include "same_size.h"

namespace pixhost {

namespace {

std::string MergeUsage() {
    return "MODE LOWER.png UPPER.png MASK.png -o OUT.png [--opacity 0.." +
           std::to_string(kFullOpacity) + "] [--max-pixels N]";
}

std::string MergeHelp() {
    return Paragraph(
               "Merges UPPER.png into LOWER.png under MASK.png with the merge export for MODE, "
               "and writes the result to OUT.png. The three images have one size.") +
           ArgumentHelp("MODE", "one of " + ModeNames(MergeFamilies())) +
           ArgumentHelp("MASK.png", "a grey image: white merges fully, black not at all") +
           ArgumentHelp("-o OUT.png", "the result, written whole or not at all") +
           ArgumentHelp("--opacity W", "the upper layer's weight 0..256 (default 256)") +
           MaxPixelsHelp();
}

void RunMerge(Arguments given) {
    const ParsedArguments arguments(given,
                                    {{"-o", "OUT.png"}, {"--opacity", "0..256"}, kMaxPixelsOption});
    const std::vector<std::string> positional =
        arguments.Positional({"MODE", "LOWER.png", "UPPER.png", "MASK.png"});
    const std::string& output = arguments.Required("-o");
    const int opacity = ParseInteger(arguments.Optional("--opacity", std::to_string(kFullOpacity)),
                                     0, kFullOpacity, "--opacity");
    const ExportEntry& entry = ExportForMode(MergeFamilies(), positional[0], "merge");

    const uint64_t maxPixels = MaxPixels(arguments);
    const Image lower = ReadPng(positional[1], maxPixels);
    const Image upper = ReadPng(positional[2], maxPixels);
    const Image mask = ReadPng(positional[3], maxPixels);
    CheckSameSizes({{positional[1], lower}, {positional[2], upper}, {positional[3], mask}});

    const KernelLibrary library;
    WritePng(output, MergeKernel(library, entry).Merge(lower, upper, GreyOf(mask), opacity));
}

}  // namespace

const Command kMergeCommand{"merge", MergeUsage, MergeHelp, RunMerge};

}  // namespace pixhost
