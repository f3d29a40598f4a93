// Loads a description file: parse errors and description faults come back
// as one message that names the file, the JSON path and the fault.
#pragma once
#include "model.h"

#include <cstddef>
#include <string>

namespace zqdesc {

// The most bytes of a description: a regular file or a pipe, read to this
// bound (anything else is refused before it is read).
constexpr std::size_t kDescriptionByteLimit = std::size_t{1} << 30;

// True and the project, or false and the message.
bool loadProject(const std::string& file, ProjectDesc* project, std::string* message);

}  // namespace zqdesc
