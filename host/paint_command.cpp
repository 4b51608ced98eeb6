// pixhost paint MODE LAYER.png PAINT.png MASK.png -o OUT.png [--strength 0..256]
// Paints PAINT onto LAYER with one brush export, MASK's grey (see masks.h) as the coverage
// with white as full coverage, and writes the painted layer. The paint's alpha plays no part.
#include <string>

#include "arguments.h"
#include "brush_kernel.h"
#include "command.h"
#include "help_text.h"
#include "masks.h"
#include "pixel_limit.h"
#include "png_file.h"
#include "same_size.h"

namespace pixhost {

namespace {

std::string PaintUsage() {
    return "MODE LAYER.png PAINT.png MASK.png -o OUT.png [--strength 0.." +
           std::to_string(kFullStrength) + " (default " + std::to_string(kFullStrength) +
           ")] [--max-pixels N]";
}

std::string PaintHelp() {
    return Paragraph(
               "Paints PAINT.png onto LAYER.png with the brush paint export for MODE, with "
               "MASK.png's grey as the brush's coverage, and writes the painted layer to OUT.png. "
               "The paint's alpha plays no part. The three images have one size.") +
           ArgumentHelp("MODE", "one of " + ModeNames(BrushFamilies())) +
           ArgumentHelp("MASK.png", "a grey image: white is full coverage") +
           ArgumentHelp("-o OUT.png", "the result, written whole or not at all") +
           ArgumentHelp("--strength S", "the brush's strength 0..256 (default 256)") +
           MaxPixelsHelp();
}

void RunPaint(Arguments given) {
    const ParsedArguments arguments(
        given, {{"-o", "OUT.png"}, {"--strength", "0..256"}, kMaxPixelsOption});
    const std::vector<std::string> positional =
        arguments.Positional({"MODE", "LAYER.png", "PAINT.png", "MASK.png"});
    const std::string& output = arguments.Required("-o");
    const int strength =
        ParseInteger(arguments.Optional("--strength", std::to_string(kFullStrength)), 0,
                     kFullStrength, "--strength");
    const ExportEntry& entry = ExportForMode(BrushFamilies(), positional[0], "paint");

    const uint64_t maxPixels = MaxPixels(arguments);
    Image layer = ReadPng(positional[1], maxPixels);
    const Image paint = ReadPng(positional[2], maxPixels);
    const Image mask = ReadPng(positional[3], maxPixels);
    CheckSameSizes({{positional[1], layer}, {positional[2], paint}, {positional[3], mask}});

    const KernelLibrary library;
    BrushKernel(library, entry).Paint(layer, paint, CoverageOf(GreyOf(mask)), strength);
    WritePng(output, layer);
}

}  // namespace

const Command kPaintCommand{"paint", PaintUsage, PaintHelp, RunPaint};

}  // namespace pixhost
