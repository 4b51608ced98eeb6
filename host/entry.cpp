// The program behind main: finds the command and turns every failure into one line on stderr
// and a non-zero exit status.
#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <string_view>

#include "command.h"
#include "host_error.h"

namespace {

void PrintUsage(std::FILE* stream) {
    for (const pixhost::Command* command : pixhost::Commands()) {
        const std::string usage = command->usage();
        std::fprintf(stream, "usage: pixhost %.*s %s\n", int(command->name.size()),
                     command->name.data(), usage.c_str());
    }
}

std::string CommandNames() {
    std::string names;
    for (const pixhost::Command* command : pixhost::Commands()) {
        if (!names.empty()) names += ", ";
        names += command->name;
    }
    return names;
}

const pixhost::Command& FindCommand(std::string_view name) {
    for (const pixhost::Command* command : pixhost::Commands()) {
        if (command->name == name) return *command;
    }
    throw pixhost::HostError("unknown command '" + std::string(name) +
                             "' (commands: " + CommandNames() + ")");
}

int Fail(const char* message) {
    std::fprintf(stderr, "pixhost: %s\n", message);
    return 1;
}

}  // namespace

int pixhost::Main(Arguments arguments) {
    try {
        if (arguments.empty()) {
            throw pixhost::HostError("missing command (commands: " + CommandNames() +
                                     "; 'pixhost help' shows their arguments)");
        }
        if (arguments[0] == "help" || arguments[0] == "--help" || arguments[0] == "-h") {
            PrintUsage(stdout);
            return 0;
        }
        FindCommand(arguments[0]).run(arguments.subspan(1));
        return 0;
    } catch (const pixhost::HostError& error) {
        return Fail(error.what());
    } catch (const std::bad_alloc&) {
        return Fail("out of memory");
    } catch (const std::exception& error) {
        return Fail(error.what());
    }
}
