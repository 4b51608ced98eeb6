// Splits a command's arguments into positional values and options that take a value
// ("-o OUT.png", "--opacity 128" or "--opacity=128"), checking them before any work starts.
// A negative number ("-5") is a positional value, not an option.
#pragma once

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "command.h"

namespace pixhost {

struct OptionSpec {
    std::string_view name;         // as written: "-o", "--family"
    std::string_view placeholder;  // what the value is, for messages: "OUT.png"; empty for a
                                   // flag, which takes no value ("--json")
};

class ParsedArguments {
  public:
    // Throws HostError on an unknown option, an option without its value, a flag with one, or
    // an option given twice.
    ParsedArguments(Arguments arguments, std::initializer_list<OptionSpec> options);

    // The positional values, which must be exactly as many as the names given.
    std::vector<std::string> Positional(std::initializer_list<std::string_view> names) const;
    // The positional values, at least as many as the names given.
    std::vector<std::string> PositionalAtLeast(std::initializer_list<std::string_view> names) const;

    // The value of an option, or a HostError naming it when it is missing.
    const std::string& Required(std::string_view option) const;
    // The value of an option, or the fallback.
    std::string Optional(std::string_view option, std::string_view fallback) const;
    bool Has(std::string_view option) const { return values_.contains(std::string(option)); }

  private:
    std::vector<std::string> positional_;
    std::map<std::string, std::string> values_;
    std::vector<OptionSpec> options_;
};

// True when the words differ at most in the case of ASCII letters.
bool SameIgnoringCase(std::string_view a, std::string_view b);

// A whole decimal number that fits an int, or nothing.
std::optional<int> ParseWholeNumber(std::string_view text);

// A whole decimal number within [minimum, maximum]; otherwise a HostError that names what.
int ParseInteger(std::string_view text, int minimum, int maximum, std::string_view what);

}  // namespace pixhost
