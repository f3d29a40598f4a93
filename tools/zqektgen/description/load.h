// Loads a description file: parse errors and description faults come back
// as one message that names the file, the JSON path and the fault.
#pragma once
#include "model.h"

#include <string>

namespace zqdesc {

// True and the project, or false and the message.
bool loadProject(const std::string& file, ProjectDesc* project, std::string* message);

}  // namespace zqdesc
