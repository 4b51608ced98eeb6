// Help texts, in lines that fit a terminal of 80 columns.
#pragma once

#include <string>
#include <string_view>

namespace pixhost {

// The words broken into lines of at most 78 characters; every line after the first starts with
// `indent` spaces, so that a long list lines up. Each line ends with a newline.
std::string Wrapped(std::string_view words, size_t firstColumn, size_t indent);

// A paragraph, then an empty line.
std::string Paragraph(std::string_view words);

// "  --opacity W     the layer's weight ...": the argument, then its meaning at column 18 (or on
// the next line when the argument is longer).
std::string ArgumentHelp(std::string_view argument, std::string_view meaning);

// The --max-pixels line that every command reading PNG files shares.
std::string MaxPixelsHelp();

}  // namespace pixhost
