// The program behind main: finds the command, answers help and --version, and turns every
// failure into one line on stderr and the failure's exit status.
#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <string_view>

#include "command.h"
#include "host_error.h"
#include "version.h"

namespace pixhost {

namespace {

bool AsksForHelp(std::string_view argument) {
    return argument == "--help" || argument == "-h";
}

std::string UsageLine(const Command& command) {
    return "usage: pixhost " + std::string(command.name) + " " + command.usage() + "\n";
}

void PrintOverview() {
    std::string text =
        "pixhost runs the quillon kernels and the tamarind and Rozadiv filters on PNGs.\n\n";
    for (const Command* command : Commands()) text += UsageLine(*command);
    text +=
        "usage: pixhost help [COMMAND]\n"
        "usage: pixhost --version\n\n"
        "'pixhost help COMMAND' or 'pixhost COMMAND --help' explains a command.\n"
        "Exit status: 0 done; 1 an input, a library or the output failed; 2 the command\n"
        "line is wrong; 130 Ctrl-C cancelled a filter. A failure prints one line on stderr\n"
        "and writes no output.\n";
    std::fputs(text.c_str(), stdout);
}

void PrintHelp(const Command& command) {
    const std::string text = UsageLine(command) + "\n" + command.help();
    std::fputs(text.c_str(), stdout);
}

std::string CommandNames() {
    std::string names;
    for (const Command* command : Commands()) {
        if (!names.empty()) names += ", ";
        names += command->name;
    }
    return names;
}

const Command& FindCommand(std::string_view name) {
    for (const Command* command : Commands()) {
        if (command->name == name) return *command;
    }
    throw UsageError("unknown command '" + std::string(name) + "' (commands: " + CommandNames() +
                     ")");
}

// pixhost help [COMMAND]; help and --version are explained by the overview.
void Help(Arguments arguments) {
    if (arguments.empty() || arguments[0] == "help" || arguments[0] == "--version") {
        return PrintOverview();
    }
    if (arguments.size() > 1) {
        throw UsageError("unexpected argument '" + std::string(arguments[1]) + "'");
    }
    PrintHelp(FindCommand(arguments[0]));
}

int Fail(const char* message, ExitStatus status) {
    std::fprintf(stderr, "pixhost: %s\n", message);
    return status;
}

void Dispatch(Arguments arguments) {
    if (arguments.empty()) {
        throw UsageError("missing command (commands: " + CommandNames() +
                         "; 'pixhost help' shows their arguments)");
    }
    if (arguments[0] == "help" || AsksForHelp(arguments[0])) return Help(arguments.subspan(1));
    if (arguments[0] == "--version") {
        if (arguments.size() == 2 && AsksForHelp(arguments[1])) return PrintOverview();
        if (arguments.size() > 1) {
            throw UsageError("unexpected argument '" + std::string(arguments[1]) + "'");
        }
        std::printf("pixhost %s\n", ProjectVersion());
        return;
    }
    const Command& command = FindCommand(arguments[0]);
    for (const std::string_view argument : arguments.subspan(1)) {
        if (AsksForHelp(argument)) return PrintHelp(command);
    }
    command.run(arguments.subspan(1));
}

}  // namespace

int Main(Arguments arguments) {
    try {
        Dispatch(arguments);
        return kExitDone;
    } catch (const HostError& error) {
        return Fail(error.what(), error.status());
    } catch (const std::bad_alloc&) {
        return Fail("out of memory", kExitFailed);
    } catch (const std::exception& error) {
        return Fail(error.what(), kExitFailed);
    }
}

}  // namespace pixhost
