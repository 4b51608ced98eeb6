// Writes the generated pages of the host developers' reference:
//   generate_reference OUTPUT_FOLDER TAMARIND_PLUGIN ROZADIV_PLUGIN
// The drift test writes them to a scratch folder and compares them with docs/.
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

#include "filter_reference.h"
#include "kernel_reference.h"

namespace {

void Write(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
    if (!file) throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: generate_reference OUTPUT_FOLDER TAMARIND ROZADIV\n");
        return 2;
    }
    try {
        const std::string folder = argv[1];
        Write(folder + "/kernel_exports.md", reference::KernelExportsPage());
        Write(folder + "/filters.md", reference::FiltersPage(argv[2], argv[3]));
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "generate_reference: %s\n", failure.what());
        return 1;
    }
    return 0;
}
