// pixhost: a command-line host for quillon and the filter plug-ins.
#include <string_view>
#include <vector>

#include "command.h"

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argc > 0 ? argv + 1 : argv, argv + argc);
    return pixhost::Main(arguments);
}
