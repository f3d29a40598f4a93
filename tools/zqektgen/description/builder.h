// Writes a described project: every file into a temporary projects root
// beside the real one, then one rename puts the project in place, so that
// a failed build leaves the old project (or none) and no half-written files.
#pragma once
#include "model.h"

#include <stdexcept>
#include <string>

namespace zqdesc {

class BuildError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct BuildSummary {
    std::string projectDir;
    size_t stations = 0, instances = 0, elements = 0, tags = 0;
};

// Builds the project under the projects root root (created when missing).
// The instance lists are handed to the image writers and left empty.
BuildSummary buildProject(ProjectDesc& project, const std::string& root);

}  // namespace zqdesc
