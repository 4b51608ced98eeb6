#include "figures.h"

#include <fstream>
#include <sstream>

namespace bench {
namespace {

constexpr const char* kHeader = "target,family,export,level,mpix,reference,reference_mpix,ratio";

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream stream(line);
    std::string field;
    while (std::getline(stream, field, ',')) fields.push_back(field);
    return fields;
}

}  // namespace

bool WriteFigures(const std::string& path, const std::vector<std::string>& comments,
                  const std::vector<Figure>& figures) {
    std::ofstream out(path);
    out << kHeader << '\n';
    for (const std::string& comment : comments) out << "# " << comment << '\n';
    for (const Figure& f : figures) {
        out << f.target << ',' << f.family << ',' << f.exportName << ',' << f.level << ',' << f.mpix
            << ',' << f.reference << ',' << f.referenceMpix << ',' << f.ratio << '\n';
    }
    return bool(out);
}

std::vector<Figure> ReadFigures(const std::string& path) {
    std::vector<Figure> figures;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#' || line == kHeader) continue;
        const std::vector<std::string> f = Fields(line);
        if (f.size() != 8) continue;
        try {
            figures.push_back(
                {f[0], f[1], f[2], f[3], std::stod(f[4]), f[5], std::stod(f[6]), std::stod(f[7])});
        } catch (const std::exception&) {
            continue;  // a number that does not parse: not a figure
        }
    }
    return figures;
}

}  // namespace bench
