// Where a version comes from: a built project (its folder, or its name
// under the projects root) or a description, which is built into a
// temporary projects root first so that both sides are read alike.
#pragma once
#include "snapshot.h"

#include <string>

namespace zqversions {

// ReadError with the reader's message and the path for anything that cannot
// be read whole.
Snapshot openVersion(const std::string& what, const std::string& projectsRoot,
                     Reading how = Reading::Whole);

}  // namespace zqversions
