#include "command.h"

namespace pixhost {

namespace {
const Command* const kCommands[] = {
    &kBlendCommand, &kMergeCommand, &kPaintCommand, &kListCommand, &kRunCommand, &kGalleryCommand,
};
}  // namespace

std::span<const Command* const> Commands() {
    return kCommands;
}

}  // namespace pixhost
