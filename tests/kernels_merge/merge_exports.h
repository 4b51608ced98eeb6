// The merge exports as the export list names them, so that every test runs on each of them and
// none can be left out.
#pragma once

#include <ostream>
#include <type_traits>
#include <vector>

#include "quillon.h"

namespace quillon::testing {

struct MergeExport {
    const char* name;
    QuillonMerge run;
};
inline void PrintTo(const MergeExport& merge, std::ostream* stream) {
    *stream << merge.name;
}

// Picks out the entries whose function has the merge argument list.
template <class Function>
void AddIfMerge(std::vector<MergeExport>& list, const char* name, Function function) {
    if constexpr (std::is_same_v<Function, QuillonMerge>) list.push_back({name, function});
}

inline std::vector<MergeExport> MergeExports() {
    std::vector<MergeExport> list;
#define QUILLON_COLLECT_MERGE(signature, name, family, mode) AddIfMerge(list, #name, &name);
    QUILLON_EXPORTS(QUILLON_COLLECT_MERGE)
#undef QUILLON_COLLECT_MERGE
    return list;
}

}  // namespace quillon::testing
