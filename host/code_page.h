// The plug-ins name their filters and parameters in code page 932 bytes; a terminal speaks
// UTF-8. Both directions go through iconv ("CP932").
#pragma once

#include <string>
#include <string_view>

namespace pixhost {

// Throws HostError when the text is not valid in the code page it comes from.
std::string Cp932ToUtf8(std::string_view bytes);
std::string Utf8ToCp932(std::string_view text);

}  // namespace pixhost
