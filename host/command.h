// A pixhost command: its name on the command line, a one-line usage, the explanation that
// "pixhost help NAME" prints and the function that runs it. Every command lives in its own
// file and joins the program through the command table.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace pixhost {

using Arguments = std::span<const std::string_view>;

struct Command {
    std::string_view name;
    std::string (*usage)();  // the arguments, as they follow "pixhost NAME"
    std::string (*help)();   // what it does and what its arguments mean, in short lines
    void (*run)(Arguments arguments);
};

extern const Command kBlendCommand;
extern const Command kMergeCommand;
extern const Command kPaintCommand;
extern const Command kListCommand;
extern const Command kRunCommand;
extern const Command kGalleryCommand;

// Every command, in the order the usage text lists them.
std::span<const Command* const> Commands();

// The whole program on its arguments (those after the program's name): the exit status (see
// ExitStatus). Every failure ends as one line on stderr.
int Main(Arguments arguments);

}  // namespace pixhost
