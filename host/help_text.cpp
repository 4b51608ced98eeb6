#include "help_text.h"

namespace pixhost {

namespace {
constexpr size_t kLineWidth = 78;
constexpr size_t kMeaningColumn = 18;
}  // namespace

std::string Wrapped(std::string_view words, size_t firstColumn, size_t indent) {
    std::string text;
    size_t column = firstColumn;
    bool lineStarted = false;
    while (!words.empty()) {
        const size_t space = words.find(' ');
        const std::string_view word = words.substr(0, space);
        words.remove_prefix(space == std::string_view::npos ? words.size() : space + 1);
        if (word.empty()) continue;
        if (lineStarted && column + 1 + word.size() > kLineWidth) {
            text += '\n';
            text.append(indent, ' ');
            column = indent;
            lineStarted = false;
        }
        if (lineStarted) {
            text += ' ';
            ++column;
        }
        text += word;
        column += word.size();
        lineStarted = true;
    }
    return text + "\n";
}

std::string Paragraph(std::string_view words) {
    return Wrapped(words, 0, 0) + "\n";
}

std::string ArgumentHelp(std::string_view argument, std::string_view meaning) {
    std::string text = "  ";
    text += argument;
    if (text.size() + 1 > kMeaningColumn) {
        text += '\n';
        text.append(kMeaningColumn, ' ');
    } else {
        text.resize(kMeaningColumn, ' ');
    }
    return text + Wrapped(meaning, kMeaningColumn, kMeaningColumn);
}

std::string MaxPixelsHelp() {
    return ArgumentHelp("--max-pixels N",
                        "refuse images of more than N pixels (default 268435456, 2^28), as "
                        "read from their headers");
}

}  // namespace pixhost
