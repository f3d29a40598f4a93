// What the program says about itself: the usage, each command's help, the
// man page and the shell completion scripts, all from the registered
// commands and their grammar, so that they cannot drift apart.
#pragma once
#include "command.h"

#include <iosfwd>
#include <string>

namespace zqtool {

void printUsage(std::ostream& os);
void printCommandHelp(const Command& command, std::ostream& os);

// The man page zqektgen(1) as roff.
void writeManPage(std::ostream& os);
// The completion script for "bash" or "zsh"; false for another shell.
bool writeCompletion(const std::string& shell, std::ostream& os);

}  // namespace zqtool
