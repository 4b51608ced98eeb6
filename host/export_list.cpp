#include "export_list.h"

#include "quillon_exports.h"

namespace pixhost {

namespace {

// The family and mode columns name kernel internals; a host needs only the first two.
#define PIXHOST_EXPORT_ENTRY(signature, name, family, mode) \
    ExportEntry{Signature::signature, #name},
constexpr ExportEntry kExports[] = {QUILLON_EXPORTS(PIXHOST_EXPORT_ENTRY)};
#undef PIXHOST_EXPORT_ENTRY

}  // namespace

std::span<const ExportEntry> ExportList() {
    return kExports;
}

}  // namespace pixhost
