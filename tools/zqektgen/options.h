// The grammar of one command as its registration gives it: its own options
// (from the options string) and its arguments (from the synopsis). The
// parser, the help, the man page and the completion scripts all read it.
#pragma once
#include "command.h"

#include <string>
#include <vector>

namespace zqtool {

struct OptionSpec {
    std::string name;         // "--dir"
    bool takesValue = false;  // "--dir I" / "--dir=I"
    std::string valueName;    // "I|O", from the synopsis ("VALUE" when it shows none)
};

struct ArgumentSpec {
    std::string name;       // "STATION"
    bool optional = false;  // [STATION]
    bool many = false;      // ARGS...
};

struct Grammar {
    std::vector<OptionSpec> options;
    std::vector<ArgumentSpec> arguments;
    // The fewest and most arguments; most < 0 for no bound.
    size_t fewest() const;
    long most() const;
};

Grammar grammarOf(const Command& command);

// The options every command takes, with what they do.
struct CommonOption {
    const char* names;  // "-q,--quiet"
    const char* value;  // "DIR", or "" for a flag
    const char* help;
};
const std::vector<CommonOption>& commonOptions();

// The program's version (the project's).
const char* programVersion();

}  // namespace zqtool
