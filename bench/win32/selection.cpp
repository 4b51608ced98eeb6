#include "selection.h"

#include <algorithm>
#include <sstream>

namespace hosted {

Selection::Selection(const std::string& commaSeparated) {
    std::stringstream stream(commaSeparated);
    std::string text;
    while (std::getline(stream, text, ',')) {
        if (!text.empty()) texts_.push_back(text);
    }
}

bool Selection::Keeps(const std::string& name) const {
    return texts_.empty() ||
           std::any_of(texts_.begin(), texts_.end(), [&](const std::string& text) {
               return name.find(text) != std::string::npos;
           });
}

}  // namespace hosted
