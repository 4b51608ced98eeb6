// pixhost gallery -o DIR
// Runs every gallery section on the sample layers and writes DIR/index.html.
#include <string>
#include <system_error>
#include <vector>

#include "arguments.h"
#include "command.h"
#include "gallery.h"
#include "help_text.h"
#include "host_error.h"

namespace pixhost {

namespace {

std::string GalleryUsage() {
    return "-o DIR";
}

void MakeFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) throw HostError("cannot create " + folder.string() + ": " + error.message());
    if (!std::filesystem::is_directory(folder)) {
        throw HostError("cannot create " + folder.string() + ": not a folder");
    }
}

std::string GalleryHelp() {
    return Paragraph(
               "Runs every kernel export and every filter on the built-in sample images and "
               "writes one PNG per result to DIR, with DIR/index.html showing them all with "
               "their captions.") +
           ArgumentHelp("-o DIR", "the folder, made when it is missing");
}

void RunGallery(Arguments given) {
    const ParsedArguments arguments(given, {{"-o", "DIR"}});
    arguments.Positional({});
    const std::filesystem::path folder = arguments.Required("-o");

    const KernelLibrary library;
    MakeFolder(folder);
    const SampleLayers samples = MakeSampleLayers();
    const GalleryContext context{folder, library, samples};
    std::vector<GallerySection> sections;
    for (const GallerySectionMaker make : GallerySectionMakers()) sections.push_back(make(context));
    WriteContactSheet(folder / "index.html", sections);
}

}  // namespace

const Command kGalleryCommand{"gallery", GalleryUsage, GalleryHelp, RunGallery};

}  // namespace pixhost
