#include "command.h"

namespace pixhost {

namespace {
const Command* const kCommands[] = {
    &kBlendCommand,
    &kGalleryCommand,
};
}  // namespace

std::span<const Command* const> Commands() {
    return kCommands;
}

}  // namespace pixhost
