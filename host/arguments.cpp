#include "arguments.h"

#include <cctype>
#include <charconv>

#include "host_error.h"

namespace pixhost {

namespace {

bool LooksLikeOption(std::string_view argument) {
    return argument.size() > 1 && argument[0] == '-' &&
           !std::isdigit(static_cast<unsigned char>(argument[1]));
}

}  // namespace

ParsedArguments::ParsedArguments(Arguments arguments, std::initializer_list<OptionSpec> options)
    : options_(options) {
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (!LooksLikeOption(argument)) {
            positional_.emplace_back(argument);
            continue;
        }
        const size_t equals = argument.find('=');
        const std::string_view name = argument.substr(0, equals);
        const OptionSpec* known = nullptr;
        for (const OptionSpec& option : options_) {
            if (option.name == name) known = &option;
        }
        if (known == nullptr) throw UsageError("unknown option '" + std::string(name) + "'");
        std::string value;
        if (known->placeholder.empty()) {
            if (equals != std::string_view::npos) {
                throw UsageError("option " + std::string(name) + " takes no value");
            }
        } else if (equals != std::string_view::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            value = arguments[++i];
        } else {
            throw UsageError("option " + std::string(name) + " needs a value (" +
                             std::string(known->placeholder) + ")");
        }
        if (!values_.emplace(std::string(name), std::move(value)).second) {
            throw UsageError("option " + std::string(name) + " given twice");
        }
    }
}

std::vector<std::string> ParsedArguments::Positional(
    std::initializer_list<std::string_view> names) const {
    if (positional_.size() < names.size()) {
        throw UsageError("missing argument " + std::string(names.begin()[positional_.size()]));
    }
    if (positional_.size() > names.size()) {
        throw UsageError("unexpected argument '" + positional_[names.size()] + "'");
    }
    return positional_;
}

const std::string& ParsedArguments::Required(std::string_view option) const {
    const auto found = values_.find(std::string(option));
    if (found != values_.end()) return found->second;
    std::string placeholder;
    for (const OptionSpec& known : options_) {
        if (known.name == option) placeholder = known.placeholder;
    }
    throw UsageError("missing option " + std::string(option) + " " + placeholder);
}

std::vector<std::string> ParsedArguments::PositionalAtLeast(
    std::initializer_list<std::string_view> names) const {
    if (positional_.size() < names.size()) {
        throw UsageError("missing argument " + std::string(names.begin()[positional_.size()]));
    }
    return positional_;
}

std::string ParsedArguments::Optional(std::string_view option, std::string_view fallback) const {
    const auto found = values_.find(std::string(option));
    return found != values_.end() ? found->second : std::string(fallback);
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

std::optional<int> ParseWholeNumber(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

int ParseInteger(std::string_view text, int minimum, int maximum, std::string_view what) {
    const std::optional<int> value = ParseWholeNumber(text);
    if (!value || *value < minimum || *value > maximum) {
        throw UsageError("bad " + std::string(what) + " '" + std::string(text) +
                         "' (a whole number " + std::to_string(minimum) + ".." +
                         std::to_string(maximum) + ")");
    }
    return *value;
}

}  // namespace pixhost
