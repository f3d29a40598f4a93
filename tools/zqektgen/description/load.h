// Loads a description file: parse errors and description faults come back
// as one message that names the file, the JSON path and the fault.
#pragma once
#include "model.h"
#include "text.h"

#include <string>

namespace zqdesc {

// True and the project, or false and the message. A sink (model.h) takes
// each station as soon as it is read.
bool loadProject(const std::string& file, ProjectDesc* project, std::string* message);
bool readLoadedProject(const DescriptionText& text, const std::string& file, ProjectDesc* project,
                       std::string* message, const StationSink* sink = nullptr);

}  // namespace zqdesc
