// Text for JSON output: strings quoted with every character JSON requires escaped.
#pragma once

#include <string>
#include <string_view>

namespace pixhost {

// The text as a JSON string literal. Valid UTF-8 passes through; a byte that is not part of a
// valid UTF-8 sequence (a file name in another encoding, say) becomes U+FFFD, so that the
// output is always valid JSON.
std::string JsonQuoted(std::string_view text);

}  // namespace pixhost
