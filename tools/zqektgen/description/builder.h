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
    explicit BuildError(const std::string& what, bool refused = false)
        : std::runtime_error(what), refused(refused) {}
    bool refused;  // the build declined to replace what stands at the project's name
};

struct BuildSummary {
    std::string projectDir;
    size_t stations = 0, instances = 0, elements = 0, tags = 0;
    size_t connections = 0, tuningSets = 0;  // registered and applied by the build
};

// Address part 2 is 16 bits wide, so all elements of one data item lie in
// the 64 KiB it reaches: max(dim1, 1) x max(dim2, 1) elements (1 for an item
// marked not an array) of max(elemSize, 1) bytes span at most this many.
constexpr uint64_t kItemAddressSpan = 65536;
bool dataItemAddressable(const zqekteda::DataItemContents& item);
bool stationItemsAddressable(const StationDesc& station, std::string* fault);
// False and a message naming the first data item beyond the span.
bool dataItemsAddressable(const ProjectDesc& project, std::string* fault);

// A fault of the description itself: it cannot be read, or it describes
// what cannot be written. The message names the file.
class DescriptionFault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the description file (shown: its name in messages of what it
// describes) and builds its project under root, as buildProject does; each
// station is written as soon as it is read and its model released, so the
// build holds about one station per thread. project gets what is kept of it.
BuildSummary buildDescription(const std::string& file, const std::string& shown,
                              const std::string& root, ProjectDesc* project);

// Builds the project under the projects root root (created when missing).
// One build of a project runs at a time; a later one waits for it. Only a
// project folder that an earlier build wrote is replaced (BuildError else).
// The instance lists are handed to the image writers and left empty.
BuildSummary buildProject(ProjectDesc& project, const std::string& root);

}  // namespace zqdesc
